#pragma once
// The level in play, from its launch to its win or its exit. The session owns the live board model
// (the game-data facade and the board core only borrow it), opens the loading screen that leads into
// a level and the home that follows it, tears the level down, and answers what the board core tells
// it. One level at a time. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "board/core/BoardSession.h"
#include "board/core/BoardTypes.h"
#include "framework/Singleton.h"
#include "gameui/shell/AppUiServices.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class LevelGameData;

class LevelSession final : public Singleton<LevelSession>, public IBoardSession, public ILevelExit {
public:
    static constexpr const char* kLoadingPanel = "LoadingUIPanel";
    static constexpr const char* kActivityLoadingPanel = "ActivityLoadingUIPanel";
    static constexpr const char* kHomePanel = "HelpGameUIPanel";
    static constexpr const char* kFirstLevelGuidePanel = "FirstLevelHandGuideUIPanel";

    // ---- Into a level --------------------------------------------------------------------------
    // Entry of a level by id: refused offline without its picture on disk, or short of memory;
    // otherwise the loading screen opens and, once its effect has run, the old level goes and
    // "StartCheck" hands over.
    void WaitEnterGame(int levelId, LevelType levelType, LevelDifficultyType levelDifficultyType, bool rotate,
                       GameMode gameMode, bool needShowAd, ActivityLevelType activityLevelType);
    // Entry of a main-path level: the same checks, then "ActivityLoadingUIPanel" and
    // "StartActivityCheck".
    void EnterActivityLevel(const LevelInfoActivityData& levelInfo);
    // The built board becomes the level in play; a level still in play is torn down first. The
    // loading screens clear the pools and the game atlas themselves (Clear) before they build.
    void Begin(std::unique_ptr<LevelGameData> model);

    // The level in play, or null.
    LevelGameData* Level() const { return level_.get(); }

    // ---- Out of it -----------------------------------------------------------------------------
    // Tears the level in play down with its pools and the game atlas; harmless without one.
    void Clear();
    // Back to the home screen; the callback runs once it has settled.
    void ExitGame(std::function<void()> callback = {}) override;
    // Leaves the level for home: saved first when canSaveData, torn down once home has replaced it.
    void ForceExitGame(bool canSaveData, std::function<void()> callback = {});

    // ---- What the board tells it ---------------------------------------------------------------
    void ShowFirstLevelGuide(const FirstLevelGuidePositions& positions) override;

    // Test support: the level in play is dropped without its teardown.
    void ResetForTests();

private:
    friend class Singleton<LevelSession>;
    LevelSession();
    ~LevelSession() override;

    // Steps 1 and 2 of both entries: false (with the tip shown) when the level cannot open.
    static bool CanOpenLevel(int levelId);
    // What both entries do once their loading screen is up, before they hand over.
    void LeavePreviousLevel(const std::string& loadingPanel);
    // Drops the model and the facade's loan of it.
    void Drop();

    std::unique_ptr<LevelGameData> level_;
};

}  // namespace tessavel
