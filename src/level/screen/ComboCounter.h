#pragma once
// The combo count of the in-level screen. The level model announces every new run length; while
// the leaderboard feature is shown and unlocked each count is queued and shown in turn: the count
// sprite pops in beside the count text (colours, particles and centre effect chosen by the count),
// the count's sound plays once the saved run has been replayed, the display moves above (or below)
// the board and the combo bar below it takes one more segment. A failed drop resets the run and
// hides the display at once. The developer read-out lists the level's runs. Both twins carry one;
// the shaped twin places it against the whole board whatever area is locked. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "level/screen/ComboRules.h"

namespace engine {
class UIParticleSystem;
}

namespace tessavel {

class CircleOutline;
class ComboBar;
class ComboCenterShow;
class GameTopBar;
class LevelGameData;
class NewComboCenterShow;
class OldComboCenterShow;

class ComboCounter : public BaseMonoBehaviour {
public:
    // Scene references (set by the template).
    engine::Ref<engine::RectTransform> _comboRoot;
    engine::Ref<engine::CanvasGroup> _comboRootCanvasGroup;
    engine::Ref<engine::Image> _comboImage;
    engine::Ref<engine::Text> _comboText;
    engine::Ref<CircleOutline> _comboOutline;
    engine::Ref<engine::RectTransform> _comboParticle;
    std::vector<engine::Ref<engine::UIParticleSystem>> _comboTextParticles;
    engine::Ref<engine::Text> _comboDebugText;
    engine::Ref<engine::LayoutElement> _comboFitTopLayoutElement;
    engine::Ref<engine::LayoutElement> _comboFitBottomLayoutElement;
    engine::Ref<engine::RectTransform> _oldBombRoot;
    engine::Ref<engine::RectTransform> _newBombRoot;
    engine::Ref<GameTopBar> _gameTopBar;
    engine::Ref<ComboBar> _comboBar;
    // The shaped twin's: placement ignores a locked area.
    bool _roundPanel = false;
    // Runs after the area-focus check changed the spacers (the panel refits its board area).
    std::function<void()> onSpacersChanged;
    // Runs when the win was waiting for the display and the queue is empty (the win animation).
    std::function<void()> onWinAnim;

    // The panel's entry: the spacers are sized by the panel; here the saved run is replayed.
    void Enter();

    // Event handlers.
    void OnRefreshBomboCount(const int& count);
    void OnResetBomboCount(const EventObject& data);
    void OnComboDebugValue(const int& value);
    void OnShowDebugCombo(const EventObject& data);
    void OnUpdateComboShowPosition(const EventObject& data);
    void OnCheckComboFitShow(const EventObject& data);

    void CheckShowBomb();
    void HideBombCount(std::function<void()> callback);
    void UpdateDebugComboShow();
    bool CanShowAreaComplete() const { return _bomboCountQueue.empty() && !_inBomboCountShow; }

    // The win check's hand-off: the win waits until the queue and any award are done.
    void SetWaitDoWinAnim(bool wait) { _waitDoWinAnim = wait; }
    void SetShowButterFly(bool shown) { _isShowButterFlay = shown; }

    // The bar's: an award holds the display, and lets the queue go on when it ends.
    void SetInComboAnim(bool held) { _inComoboAnim = held; }
    void SetInShow(bool showing) { _inBomboCountShow = showing; }
    bool waitDoWinAnim() const { return _waitDoWinAnim; }
    bool showNewCombo() const { return _showNewCombo; }

    // What tests read.
    const std::deque<int>& queue() const { return _bomboCountQueue; }
    bool inShow() const { return _inBomboCountShow; }
    bool inComboAnim() const { return _inComoboAnim; }
    bool comboInitOver() const { return _comboInitOver; }
    float fitHalfHeight() const { return _comboFitHalfHeight; }
    int shownCount() const { return shownCount_; }
    // Sounds played for counts, in order.
    const std::vector<std::string>& soundsPlayed() const { return soundsPlayed_; }
    ComboCenterShow* centerShow() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool RankOpen() const;
    void KillPopIn();
    void ShowCount(int count);
    LevelGameData* level() const;

    std::deque<int> _bomboCountQueue;
    bool _inBomboCountShow = false;
    engine::Sequence _bomboCountSequence;
    bool _comboInitOver = false;
    bool _showNewCombo = false;
    float _comboFitTopHeight = 200.0f;
    float _comboFitBottomHeight = 110.0f;
    float _comboFitHalfHeight = 100.0f;
    float _newComboTopFitAdd = 20.0f;
    bool _inComoboAnim = false;
    bool _waitDoWinAnim = false;
    bool _isShowButterFlay = false;
    std::vector<int> _comboDebugValueList;
    int _comboDebugTempValue = 0;
    std::vector<engine::Ref<engine::Shadow>> _comboShadows;
    bool shadowsLooked_ = false;
    engine::Ref<OldComboCenterShow> _oldComboCenterShow;
    engine::Ref<NewComboCenterShow> _newComboCenterShow;
    std::shared_ptr<engine::Template> _comboAnimHandle;
    int shownCount_ = 0;
    std::vector<std::string> soundsPlayed_;
};

}  // namespace tessavel

namespace tessavel {
struct GameScreenViews;
// Builds the combo display (count, centre show roots, bar with its award slot, the magnet's and
// the coins' effects) on a twin's root, above the board and the top bar; `round` for the shaped
// twin. The template calls it once the top bar exists.
ComboCounter* AddComboDisplay(engine::Transform* root, const GameScreenViews& views, bool round);
}  // namespace tessavel
