#pragma once
// "WaBaoUIPanel", the dig event's screen: the grid of covered cells over the level's stickers, the
// sticker book open at the level being played (its pages turned one level at a time), the level's
// award (a box with its tooltip, or the single award), the book's progress, and the bottom bar with
// the wand counter. Themed by the running loop event's theme; any other theme closes it. Cells
// and stickers are pooled on the screen and never destroyed while it lives. Main thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/rewards/RewardConfig.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "events/dig/PageFlipBook.h"
#include "events/dig/WaBaoScreenRules.h"
#include "events/dig/WaBaoWidgets.h"
#include "framework/EventManager.h"
#include "framework/ui/CountAnim.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class RewardBoxContentTip;
class LocalizationText;

class WaBaoUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "WaBaoUIPanel";
    static constexpr const char* kCellTemplate = "Widgets/WaBaoCellItem";
    static constexpr const char* kTieZhiTemplate = "Widgets/WaBaoTieZhi";
    static constexpr const char* kUpdateTimeInvoke = "UpdateTime";
    static constexpr const char* kCheckTouchInvoke = "CheckTouch";

    // ---- The layout -----------------------------------------------------------------------------
    engine::Ref<engine::Button> _closeBtn, _helpBtn, _bookBtn, _boxBtn, _fireworksBtn;
    engine::Ref<engine::Button> _toLeftPageBtn, _toRightPageBtn;
    engine::Ref<engine::Image> _leftBgImage, _rightBgImage, _leftTopImage, _rightTopImage;
    std::array<engine::Ref<engine::RectTransform>, 4> _titles;  // _title_10000 .. _title_10003
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;
    engine::Ref<engine::RectTransform> _boxTransform, _goldTransform, _propTransform, _awardAlreadyGetTransform;
    engine::Ref<LocalizationText> _goldAwardText, _propAwardText;
    engine::Ref<engine::Image> _propAwardImage;
    engine::Ref<engine::RectTransform> _rewardBoxRoot;
    engine::Ref<RewardBoxContentTip> _rewardBoxContentTip;
    engine::Ref<engine::Image> _bookLeftBgImage, _bookRightBgImage, _bookRightTieZhiBgImage, _imgBookIcon;
    engine::Ref<LocalizationText> _bookProgressText;
    engine::Ref<engine::RectTransform> _bookGuideNode;
    engine::Ref<PageFlipBook> _book;
    engine::Ref<PageFlipBook> _autoFlip;
    engine::Ref<WaBaoBookPage> _leftPage, _rightPage;
    engine::Ref<engine::Image> _bottomBgImage, _bottomCenterImage;
    // The three wand areas, by variant 10000, 10001, 10002.
    struct WandArea {
        engine::Ref<engine::RectTransform> root;
        engine::Ref<engine::Image> bg, icon, rocketBg;
        engine::Ref<CountAnim> count;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::RectTransform> buyIcon;
    };
    std::array<WandArea, 3> _wandAreas;
    engine::Ref<engine::Image> _fireworksProgressImage, _fireworksProgressFullImage, _fireworkImage;
    engine::Ref<engine::RectTransform> _fireworksTip, _fireworksProgressFull;
    engine::Ref<LocalizationText> _fireworksTipText;
    engine::Ref<engine::RectTransform> _wabaoCellRoot, _wabaoCellBgRoot, _poolParent;
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    engine::Ref<engine::RectTransform> _magicWandAnimRoot, _webBombParticleRoot, _singleFlipItemRoot;
    // The point that flies from a tapped cell to the bar, with its trail; the bar's point effect;
    // the firework's bouquet animation and its sparks.
    engine::Ref<engine::RectTransform> _collectFireworkParticle;
    engine::Ref<engine::TrailRenderer> _collectFireworkTrail;
    engine::Ref<engine::GameObject> _fireworkAddProgressParticle;
    engine::Ref<engine::SkeletonGraphic> _fireworkSkeletonGraphic;
    engine::Ref<engine::GameObject> _fireworkSkeletonGraphicParticle;
    // Per rocket slot: the rocket, its trail and its burst.
    std::array<engine::Ref<engine::RectTransform>, 3> _rocketSkeletonGraphic;
    std::array<engine::Ref<engine::TrailRenderer>, 3> _rocketTrail;
    std::array<engine::Ref<engine::GameObject>, 3> _rocketBomb;
    // Where a collected sticker's base lifts off, above the grid.
    engine::Ref<engine::RectTransform> _tieZhiShowRoot;

    // ---- Chosen at start ------------------------------------------------------------------------
    engine::Ref<CountAnim> _magicWandCountAnim;
    engine::Ref<engine::Button> _magicWandBtn;
    engine::Ref<engine::RectTransform> _magicWandBuyIcon;
    engine::Ref<engine::SkeletonGraphic> _magicWandSkeletonGraphic, _boxOpenSkeletonGraphic;
    std::array<engine::Ref<WaBaoCellItem>, 3> _singleFlipCellItems;
    std::array<engine::Ref<engine::GameObject>, 3> _webBombParticles, _cardBreakParticles, _cellFlipParticles;
    engine::Ref<engine::CanvasGroup> _snowCanvasGroup;
    engine::Ref<engine::GameObject> _snow;
    engine::Vector3 _magicWandAnimOffset{0, 0, 0};
    float _magicWandAnimKeepTime = 0, _collectFirewarkParticleWaitTime = 0;
    int _fireworkTipKey = 0;
    int _totalPageCount = 0;
    bool _canAutoGuide = false;
    float _autoCheckLeftTime = 3;
    bool _checkTouch = false;
    bool _clickCell = false;
    engine::Sprite* _blankSprite = nullptr;
    engine::Sprite* _bookPageSprite = nullptr;

    // ---- The grid -------------------------------------------------------------------------------
    std::vector<engine::Ref<WaBaoCellItem>> _cellItems;
    // The grid's sticker bases by id, in the order placed.
    std::vector<std::pair<std::string, engine::Ref<WaBaoTieZhi>>> _cellBgSpriteMap;
    std::vector<engine::Ref<WaBaoCellItem>> _waBaoCellItemPool;
    WaBaoTieZhiPool _waBaoTieZhiPool;

    // ---- Operations -----------------------------------------------------------------------------
    void InitCells();
    // Places the sticker bases a frame later, once the grid's layout has settled (the screen's
    // Update does, so a rebuild starts no routine).
    void CreateCellBgTieZhi(float cellSize);
    // The placing itself, at once (the bases of the grid InitCells built last).
    void PlaceCellBgTieZhi(float cellSize);
    // Every cell and sticker base back to the pools.
    void RecycleGrid();
    void ReLayout(int index);
    void UpdateMagicWandCount(bool withAnim);
    void OnWaBaoReceiveMagicWand(const int& count);
    void ClosePanel();
    void UpdateTime();

    // ---- Guides, countdown and the event's end -------------------------------------------------
    void ShowGuide(int guideStep);
    // The end-of-event check: true when it opened the end popup.
    bool CheckActivityEnd(bool canUseLeft);
    bool canAutoGuide() const { return _canAutoGuide; }
    // The end popups opened by this screen, in order (true: the last-chance state).
    const std::vector<bool>& endPopupsOpened() const { return _endPopups; }

    void InitPages();
    void SetPageData(WaBaoBookPage* page, int levelIndex);
    void UpdateRightPage();
    void CheckInRightPage(bool changeCurrPage, std::function<void()> callback);
    void UpdateAwardShow(int levelIndex);
    void CheckArrowBtnShow(int levelIndex);
    void SetArrowBtnTouchEnable(bool enable);
    engine::Routine ShowRankBoxAward(std::vector<WaBaoAwardData> itemList, engine::Vector3 worldPosition);
    void HideTip();
    void CheckTouch() { _checkTouch = true; }
    static int GetLevelIndex(int bookPage) { return bookPage / 2; }
    void OnToLeftPage();
    void OnToRightPage();
    void OnBoxClick();

    // ---- Digging ----------------------------------------------------------------------------------
    static constexpr const char* kHideMagicWandSkeletonGraphic = "HideMagicWandSkeletonGraphic";
    static constexpr const char* kHideWebBombParticle = "HideWebBombParticle";
    static constexpr const char* kWillShowWebBombParticle = "WillShowWebBombParticle";
    static constexpr const char* kHideFlipParticle = "HideFlipParticle";
    static constexpr const char* kHideCollectFireworkParticle = "HideCollectFireworkParticle";
    static constexpr const char* kHideSingleCardBreak = "HideSingleCardBreak";
    static constexpr const char* kHideProgressParticle = "HideProgressParticle";
    static constexpr const char* kAutoCloseMagicWandTip = "AutoCloseMagicWandTip";
    static constexpr const char* kPlayFireworkSkeletonLoop = "PlayFireworkSkeletonLoop";

    void OnClickCell(const int& index);
    void ClickCell(int index);
    void UpdateFireworksProgress(bool withAnim, std::function<void()> callback);
    void CheckFireWorkBonuquetLeftCount();
    engine::Routine AutoUseRocket(std::function<void()> callback);
    void ClickEnd();
    void OnFireworksBtn();
    void PlayFireworkSkeletonLoop();
    void ShowSingleFlip(int showIndex, int cellIndex);
    void ShowSingleCardBreak(int showIndex, int cellIndex, float scale);
    void WillShowWebBombParticle();
    void HideMagicWandSkeletonGraphic();
    void HideWebBombParticle();
    void HideFlipParticle();
    void HideCollectFireworkParticle();
    void HideSingleCardBreak();
    void HideProgressParticle();
    void AutoCloseMagicWandTip();

    // Collection and the level's end.
    void CheckHaveNewTiezhiNeedCollect();
    engine::Routine CheckHuoJianEndLogic(std::vector<std::string> tieZhiList);
    void CollectTieZhi(const std::string& id, std::function<void()> done);
    void CollectNewTieZhi(const std::string& id, std::function<void()> then);
    void ShowGetTieZhi(const std::string& id, std::function<void()> done);
    // The level's end: the reveal and, 1.2 s later, the award. Runs once per grid however many
    // of the collection, tap and rocket paths find the grid clear.
    void CheckAllOver();
    void AwardStep();
    void ShowGetSingleAward(int level, const std::string& award, engine::Vector3 startWorldPosition,
                            std::function<void()> callback);
    void EnterNextLevel();

    // ---- Read-outs, for tests and the developer panel -------------------------------------------
    const wabao::ScreenTheme* theme() const { return _theme; }
    float cellSize() const { return _cellSize; }
    const std::vector<wabao::StickerBase>& stickerBases() const { return _bases; }
    int shownLevel() const { return _book ? _book->currentPage / 2 : 0; }
    bool closing() const { return _closing; }
    bool tapRunning() const { return _tapRoutine.IsRunning(); }
    // The rockets of the salvo in the air or not yet landed.
    int rocketsInFlight() const { return _salvo.active ? int(_salvo.targets.size()) - _salvo.landed : 0; }
    const std::vector<int>& salvoTargets() const { return _salvo.targets; }
    // Stickers collected on this screen, in order (the popups and book arrivals included).
    const std::vector<std::string>& collectedOnScreen() const { return _collectedOnScreen; }
    // The order of the last reveal (cell indices).
    const std::vector<int>& lastReveal() const { return _lastReveal; }
    // The award text of the last multi-award level.
    const std::string& lastAwardText() const { return _lastAwardText; }
    // Awards paid on this screen (the level index of each).
    const std::vector<int>& levelsPaid() const { return _levelsPaid; }
    std::size_t stickerCount() const { return _cellBgSpriteMap.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { CheckReceiveAward(); }

private:
    bool ApplyTheme();
    void CreateEffects();
    void LoadBoxAnimation();
    void CheckReceiveAward();
    void UpdateIdleHint();
    void OpenEndPopup(bool lastChance);
    void EndLoopAndClose();
    engine::Routine ReLayoutRoutine(int index);
    WaBaoCellItem* TakeCell();
    WaBaoTieZhi* TakeTieZhi(engine::Transform* parent);
    WaBaoTieZhi* CreateTieZhi(engine::Transform* parent);
    engine::Sprite* LoadPanelSprite(const std::string& name);
    engine::GameObject* CreateEffect(const std::string& key, engine::Transform* parent);
    void FlipDone(int targetLevel, bool updateRight, bool changeCurrPage, int targetPage,
                  std::function<void()> callback);
    int TopLayer() const;

    // Events
    void OnOpenWaBaoNewLevel(const EventObject&);
    void OnUpdateMagicWandCount(const EventObject&) { UpdateMagicWandCount(true); }
    void OnReLayoutThenClickCell(const int& index) { ReLayout(index); }
    void OnFindCurStepAllTieZhi(const EventObject&);

    engine::Routine ClickCellRoutine(int index);
    void AfterTap(int index);
    void PointFlightAndRemove(int index);
    void LaunchRocket(int slot, int cellIndex, bool resetBar);
    void RocketHit(int slot, int cellIndex, engine::Vector3 end);
    void ResetBar();
    void ContinueCollect(const std::string& id, bool first, std::function<void()> done);
    void PayLevelAward(const std::vector<WaBaoAwardData>& awards);
    void ShowIgnoreTouch();
    void RemoveIgnoreTouch();
    WaBaoCellItem* CellAt(int index) const;
    void PlaceEffect(engine::GameObject* fx, int cellIndex, float scale);
    void Delay(float seconds, std::function<void()> fn);

    struct Salvo {
        bool active = false;
        std::vector<int> targets;
        int landed = 0;
        std::vector<std::string> tieZhis;
    };
    Salvo _salvo;
    std::vector<std::string> _collectedOnScreen;
    std::vector<int> _lastReveal;
    std::string _lastAwardText;
    std::vector<int> _levelsPaid;
    // Set from the level's end until the next grid is built.
    bool _levelEnding = false;
    engine::RoutineHandle _tapRoutine, _rocketRoutine, _collectRoutine;
    engine::Ref<engine::GameObject> _boxCopy;

    const wabao::ScreenTheme* _theme = nullptr;
    float _cellSize = 0;
    std::vector<wabao::StickerBase> _bases;
    std::vector<engine::Vector3> _cellPositions;
    bool _closing = false;
    bool _timeEnded = false;
    // An end popup is open or opening.
    bool _endPopupShown = false;
    std::vector<bool> _endPopups;
    bool _basesPending = false;
    float _basesCellSize = 0;
    int _basesFrame = 0;
    std::size_t _cellPoolHead = 0;
    // Sprites and effect templates held until the screen goes, released together.
    std::vector<engine::AssetHandle<engine::Asset>> _spriteHandles;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Template>>> _objectHandles;
    std::shared_ptr<engine::Template> _cellTemplate, _tieZhiTemplate;
    bool _atlasLoaded = false;
    std::optional<RewardConfigSet> _rewardSet;
    engine::RoutineHandle _relayoutRoutine, _tipRoutine;
};

}  // namespace tessavel
