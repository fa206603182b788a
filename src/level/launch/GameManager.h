#pragma once
// Where level play begins. The game manager routes the start of the main scene (home for a new or
// a returning player, or straight into the first main-path level), routes a tap on a picture of any
// level list to its next step (continue, finished picture, restart, unlock, main path, offline,
// difficulty), picks one of the board builders once a loading screen has the level model ready
// ("WaitEnterGame"), and runs the short entry sequence that ends in "LoadingOver". It also keeps the
// input lock that board code raises while pieces move.
//
// A plain process-wide object: its multi-frame routines run on the behaviour bound by Init, which
// lives on the persistent root. The root forwards its enable, disable and frame steps here.
// Main thread only.
//
// The builders are members, a file each: GameManagerGrid.cpp (EnterGame, EnterGameForNormalQuickly,
// EnterGameUseUnitTemplate), GameManagerRound.cpp (EnterGameForRound), GameManagerTukuai.cpp (the
// three tile-swap routines and GenerateTukuai), GameManagerRing.cpp (EnterRingGame, GenerateRing).
// Each hands back to StartEnter once its in-level panel is up; a build that cannot go on ends
// through FailEnter, which takes the player home.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/Singleton.h"
#include "level/launch/LaunchTables.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelRecords.h"

namespace engine {
class Behaviour;
}  // namespace engine

namespace tessavel {

class LevelGameData;

// What "FinishLevelInfo" carries: the finished picture's descriptor. This side always sends 0s.
struct FinishLevelData {
    tessavel::LevelInfoBaseData LevelInfoBaseData;
    std::int64_t TotalTime = 0;
    std::int32_t Index = 0;
};

// What "UnlockCollectionSingleLevelInfo" carries: the collection level whose picture and title the
// unlock panel shows and whose group it sells.
struct UnlockCollectionData {
    tessavel::LevelInfoCollectionsData LevelInfo;
    bool BuyOver = false;
};

class GameManager final : public Singleton<GameManager>, public IInputLock {
public:
    // ---- Start-up and the root's steps (GameManager.cpp) --------------------------------------
    // Binds the behaviour every routine of the manager runs on.
    void Init(engine::Behaviour* behaviour);
    engine::Behaviour* BindBehaviour() const { return _bindGameObject; }
    // The root's enable and disable: the "WaitEnterGame" and "TextureLoadSuccess" handlers.
    void OnEnable();
    void OnDisable();
    // The root's frame step (ManagerSlot::GameManager): counts the input lock down.
    void Update(float deltaTime);
    // Called once when the main scene's canvas starts.
    void StartLogic();

    // The input lock (IInputLock): what is left becomes at least `time`; the level model's
    // IsPlayAnim is set while it runs.
    void PlayAnim(float time) override;
    float LockAnimLeftTime() const { return _lockAnimLeftTime; }

    // ---- Routing (GameManager.cpp) ------------------------------------------------------------
    void ClickLevel(const LevelInfoBaseData& levelInfoBaseData, bool showWelcomeBack, bool ignoreComplete,
                    std::function<void()> callback);
    void StartNewLevel(const LevelInfoBaseData& levelInfoBaseData, std::function<void()> callback);

    // ---- Entry (GameManager.cpp) --------------------------------------------------------------
    // Called by each builder once its in-level panel has been created: starts the entry sequence.
    void StartEnter(bool needShowAd);

    // Shared by the builders. Waits until the level picture is in memory (PreEnterGame; else
    // WaitLoadBigTextureId set and "TextureLoadSuccess" awaited), testing every frame or, with
    // `everyTenth` set, every 0.1 s. `arrived` answers false when the picture does not come within
    // the limit (the damaged picture file is deleted so the next entry downloads it).
    engine::Routine WaitForGameTexture(LevelGameData& level, bool everyTenth, bool& arrived);
    // A build that cannot go on: logged with `why`, then the loading screen's way home (the network
    // tip first when the picture is at fault).
    void FailEnter(std::string_view why, bool pictureAtFault);
    // The last step of every builder: "GameUIPanel" opened with its effect, then StartEnter.
    void OpenGamePanel(bool needShowAd);

    // ---- The eight builders; each returns a routine the caller starts on the bound behaviour ---
    engine::Routine EnterGame(bool needShowAd);
    engine::Routine EnterGameForNormalQuickly(bool needShowAd);
    engine::Routine EnterGameUseUnitTemplate(bool needShowAd);
    engine::Routine EnterGameForRound(bool needShowAd);
    engine::Routine EnterSquareTukuaiGame(bool needShowAd);
    engine::Routine EnterRectangleTukuaiGame(bool needShowAd);
    engine::Routine EnterEquilateralTrangleTukuaiGame(bool needShowAd);
    engine::Routine EnterRingGame(bool needShowAd);

    // 0 below 0, 255 above 255, else v.
    static int ClampToByte(int v);
    // The smallest multiple of 4 not below `number`.
    static int GetLeastMultipleGreaterThan(int number);
    // PieceDirection's values in declaration order: Up 0, Left 90, Down 180, Right 270.
    static const std::array<int, 4>& PieceDirections();

    // Once a "WaitEnterGame" has started a build, further ones are ignored until the loading
    // screen that fired it is destroyed and clears this.
    bool WaitEnterGame = false;
    // Set by the app shell while the app is paused.
    bool InBackground = false;

    // ---- Grid and shaped builders' own helpers (GameManagerGrid.cpp, GameManagerRound.cpp) -----
    // The mask side EnterGame expects of a difficulty (it fits the picture to two thirds of it);
    // 0 for a difficulty it has none for (UnKnow -1, TwentyFive 5, any unknown id).
    static int EnterGameMaskSide(int difficultyId);
    // EnterGame's mask atlas: "Mask/<id>", with "_little" for 3, 4 and 6.
    static std::string EnterGameMaskKey(int difficultyId);
    // The mask key of a shaped piece at a difficulty: "MaskForRound/<folder>/<Id>".
    static std::string MaskKeyForRound(const std::string& id, int difficultyId);
    // Piece creation for one grid cell: its state (a new one in the tray when it had none, turned
    // at random on a turning board), then a tray entry at a random place short of the end or a
    // pooled Piece in PieceTable. `pick(n)` draws from 0 to n - 1. False, with the reason in
    // `error`, when the cell has no template or no piece can be made.
    static bool MakeGridPiece(LevelGameData& level, engine::Vector2 key, const std::function<int(int)>& pick,
                              std::string& error);
    // The same for a shaped piece under its image cell; border pieces start placed home.
    static bool MakeRoundPiece(LevelGameData& level, engine::Vector2 key, const std::function<int(int)>& pick,
                               std::string& error);
    // A zero MaxComboCount becomes XuanxiangCount on block levels, else `inTray`.
    static void FixMaxComboCount(LevelGameData& level, int inTray);

    // ---- Tile and ring builders' own helpers (GameManagerTukuai.cpp, GameManagerRing.cpp) ------
    // Cut tile (ring) `index`: window imageSizeWidth x imageSizeHeight of the picture, its lower-left
    // corner at `startPos` (pixels, y up), through the mask into `colors`, then the tile (ring)
    // object from the pool with its record (index, index) into TukuaiPieceTable (RingPieceTable),
    // and `colors` written into the texture under the decimal index in PieceTextureMap (made by
    // the caller at that size), not yet uploaded. Every array runs row by row from the bottom;
    // `allGamePixels` holds whole rows of gameTextureWidth. Inside the mask (red above 125) the
    // picture shaded by green minus blue at the mask's alpha, outside the picture at alpha 0. The
    // ring cutter also clears the whole of `colors` first. Empty when cut, else what is wrong
    // (sizes, window, record, texture or template), checked before any pixel is touched.
    std::string GenerateTukuai(engine::Vector2Int startPos, int index, int imageSizeWidth, int imageSizeHeight,
                               LevelGameData& levelGameData, std::span<const engine::Color32> maskColors32,
                               std::span<engine::Color32> colors, PieceGameDataMap& pieceDataMap,
                               std::span<const engine::Color32> allGamePixels, int gameTextureWidth);
    std::string GenerateRing(engine::Vector2Int startPos, int index, int imageSizeWidth, int imageSizeHeight,
                             LevelGameData& levelGameData, std::span<const engine::Color32> maskColors32,
                             std::span<engine::Color32> colors, PieceGameDataMap& pieceDataMap,
                             std::span<const engine::Color32> allGamePixels, int gameTextureWidth);

    // Test support: unbound, handlers off, flags and lock at rest.
    void ResetForTests();

    // Assets the in-level screen reads as it opens, added by the screen's registration (once per
    // key). Each build starts loading them when it starts, off the main thread where the store
    // can, and lets them go once the screen has opened and holds its own: the opening frame then
    // decodes none of them.
    static void AddScreenPrefetch(std::string key, engine::AssetType type);
    // The prefetch list; the loads this build holds.
    static const std::vector<std::pair<std::string, engine::AssetType>>& ScreenPrefetches();
    size_t HeldPrefetchCount() const { return prefetched_.size(); }

    // ---- Launch helpers (GameManager.cpp) -----------------------------------------------------
    // The loading screens' way home: the texture cache's level lock lifted, then home, where the
    // level data ends and both loading screens go.
    static void LeaveToHome();
    // Starts a routine on the bound behaviour (an error, and nothing started, before Init).
    engine::RoutineHandle StartOnBound(engine::Routine routine);

private:
    friend class Singleton<GameManager>;
    GameManager() = default;

    void OnWaitEnterGame(bool needShowAd);
    // "willEnterLevel" with the memory figures, then the build routine for the level.
    engine::Routine ChooseBuildAfterReport(bool needShowAd);
    void OnTextureLoadSuccess(const std::string& path);
    engine::Routine HandleNewPlayer();
    engine::Routine HandleExistingPlayer();
    engine::Routine StartEnterGame(bool needShowAd);

    // ---- Launch internals (GameManager.cpp) ---------------------------------------------------
    void OnTextureLoadSuccessEvent(const std::any& data);
    void StartBuild(BuildRoute route, bool needShowAd);
    void SendLevelOpen(const LevelGameData& level);
    void StartScreenPrefetch();
    void EndScreenPrefetch();
    // The same a frame from now, for a screen that has just opened.
    void EndScreenPrefetchNextFrame();

    engine::Behaviour* _bindGameObject = nullptr;
    float _lockAnimLeftTime = 0;
    bool _handlersOn = false;
    // Set by FailEnter: the entry of this build stops at its next step.
    bool _entryFailed = false;
    // A failed entry's way home is scheduled and has not run yet.
    bool _failReturnPending = false;
    std::vector<engine::AssetHandle<engine::Asset>> prefetched_;
};

}  // namespace tessavel
