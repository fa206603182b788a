/*
 * Runs the dig screen: the cell grid with its hidden stickers, the sticker book, the wand counter,
 * the level award and the close. Level state lives in WaBaoManager, and this panel draws it and
 * reads it back after each change. Awake loads the templates, OnEnable joins the events, and Start
 * applies the theme before anything else because the later steps read what it stores. Grid
 * stickers and book stickers share one pool, so what one gives back the other may take. A page
 * turn fills the pages, locks the arrows, flips, and lets the flip's callback update the award and
 * unlock. OnDestroy undoes it all in order: running work first, then widgets, then art and
 * handles.
 */
#include "events/dig/WaBaoUIPanel.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoDigRules.h"
#include "events/dig/WaBaoManager.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gameui/rewards/AwardPanels.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gameui/giftbox/RewardTips.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kTipPanel = "WaBaoTipView";
constexpr const char* kBookPanel = "WabaoBookUIPanel";
constexpr const char* kBuyWandPanel = "WaBaoBuyMagicWandUIPanel";
constexpr const char* kReceivedWandsPanel = "FinishGetMagicWandUIPanel";
constexpr const char* kFlagSound = "SoundCommon/Flag";

WaBaoManager& Dig() {
    return WaBaoManager::Instance();
}

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

void PlayFlag() {
    UiServices::Instance().PlaySound(kFlagSound);
}

// Unset references are skipped here and in SetInteractable, so callers can pass parts that a
// layout does not have.
void SetShown(const engine::Ref<engine::RectTransform>& rt, bool shown) {
    if (rt) rt->gameObject()->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

void OpenAsync(const char* panel) {
    UIManager::Instance().ShowPanelAsync(panel);
}

}  // namespace

// ---- Creation and start -----------------------------------------------------------------------------

void WaBaoUIPanel::Awake() {
    UIPanel::Awake();
    // These sizes only spare reallocations while a grid is built; they are no limit on the number
    // of cells or stickers.
    _cellItems.reserve(128);
    _waBaoCellItemPool.reserve(128);
    _cellBgSpriteMap.reserve(16);
    _bases.reserve(16);
    _cellPositions.reserve(128);
    _autoCheckLeftTime = 3;
    _magicWandAnimOffset = {0, 0, 0};
    engine::AssetStore& store = engine::AssetStore::Instance();
    // TakeCell and CreateTieZhi instantiate from these two for the panel's whole life; a failed
    // load leaves them null and both functions then return null. OnDestroy releases them.
    _cellTemplate = store.Load<engine::Template>(kCellTemplate);
    _tieZhiTemplate = store.Load<engine::Template>(kTieZhiTemplate);
}

void WaBaoUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    // Each registration has its counterpart in OnDisable. An event added here must be added there
    // too, or a disabled panel would go on receiving it.
    e.RegisterEvent(EventName::OpenWaBaoNewLevel, this, &WaBaoUIPanel::OnOpenWaBaoNewLevel);
    e.RegisterEvent(EventName::UpdateMagicWandCount, this, &WaBaoUIPanel::OnUpdateMagicWandCount);
    e.RegisterEvent(EventName::ClickCell, this, &WaBaoUIPanel::OnClickCell);
    e.RegisterEvent(EventName::ReLayoutThenClickCell, this, &WaBaoUIPanel::OnReLayoutThenClickCell);
    e.RegisterEvent(EventName::WaBaoReceiveMagicWand, this, &WaBaoUIPanel::OnWaBaoReceiveMagicWand);
    e.RegisterEvent(EventName::FindCurStepAllTieZhi, this, &WaBaoUIPanel::OnFindCurStepAllTieZhi);
}

void WaBaoUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::OpenWaBaoNewLevel, this, &WaBaoUIPanel::OnOpenWaBaoNewLevel);
    e.UnRegisterEvent(EventName::UpdateMagicWandCount, this, &WaBaoUIPanel::OnUpdateMagicWandCount);
    e.UnRegisterEvent(EventName::ClickCell, this, &WaBaoUIPanel::OnClickCell);
    e.UnRegisterEvent(EventName::ReLayoutThenClickCell, this, &WaBaoUIPanel::OnReLayoutThenClickCell);
    e.UnRegisterEvent(EventName::WaBaoReceiveMagicWand, this, &WaBaoUIPanel::OnWaBaoReceiveMagicWand);
    e.UnRegisterEvent(EventName::FindCurStepAllTieZhi, this, &WaBaoUIPanel::OnFindCurStepAllTieZhi);
    UIPanel::OnDisable();
}

void WaBaoUIPanel::Start() {
    UIPanel::Start();
    // The close button goes through CheckReceiveAward, not straight to ClosePanel.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { CheckReceiveAward(); });
    if (_helpBtn) AddButtonClick(_helpBtn.get(), [] { OpenAsync(kTipPanel); });
    if (_boxBtn) AddButtonClick(_boxBtn.get(), [this] { OnBoxClick(); });
    if (_toLeftPageBtn) AddButtonClick(_toLeftPageBtn.get(), [this] { OnToLeftPage(); });
    if (_toRightPageBtn) AddButtonClick(_toRightPageBtn.get(), [this] { OnToRightPage(); });
    if (_fireworksBtn) AddButtonClick(_fireworksBtn.get(), [this] { OnFireworksBtn(); });
    if (_bookBtn) AddButtonClick(_bookBtn.get(), [] { OpenAsync(kBookPanel); });

    // The theme comes first: CreateEffects dereferences _theme, InitPages reads the level count
    // stored in the manager, and the wand button and counter are picked here. Without a theme
    // Start has to return after closing, since the steps below would use a null theme.
    if (!ApplyTheme()) {
        LogUtility::LogWarning("dig screen: no look for theme " + std::to_string(Loop().GetThemeId()));
        ClosePanel();
        return;
    }
    CreateEffects();
    Dig().InitHandles();

    // Wired apart from the other buttons because ApplyTheme has only now chosen which wand area's
    // button this is.
    if (_magicWandBtn) AddButtonClick(_magicWandBtn.get(), [] { OpenAsync(kBuyWandPanel); });
    UpdateMagicWandCount(false);
    UpdateTime();
    // The call above has done the first update, so the repeat starts a second later, and not at
    // all if the time has already ended.
    if (!_timeEnded) InvokeRepeating(kUpdateTimeInvoke, &WaBaoUIPanel::UpdateTime, 1.0f, 1.0f);

    InitCells();
    InitPages();
    const int level = Dig().LevelIndex();
    // Each level takes two pages of the book, so level index 3 opens at page 6. Every page target
    // in this panel is halved or doubled by the same rule.
    if (_book) _book->SetCurrentPage(level * 2);
    SetPageData(_rightPage.get(), level);
    UpdateAwardShow(level);
    SetArrowBtnTouchEnable(true);

    LoadBoxAnimation();

    // The bar as saved: its points, and the firework looping while rockets wait.
    UpdateFireworksProgress(false, {});
    const bool rockets = Dig().FireworkBouquetLeftCount() >= 1;
    // The looping firework and the still picture exclude each other: the first shows with at least
    // one rocket waiting, the second with none.
    if (_fireworkSkeletonGraphic) _fireworkSkeletonGraphic->gameObject()->SetActive(rockets);
    if (_fireworkImage) _fireworkImage->SetEnabled(!rockets);
    if (rockets) InvokeRepeating(kPlayFireworkSkeletonLoop, &WaBaoUIPanel::PlayFireworkSkeletonLoop, 0.0f, wabao::kFireworkLoop);

    if (Dig().GuideStep() < static_cast<int>(WaBaoGuideStep::Max)) {
        // The half second before the guide runs between ShowIgnoreTouch and RemoveIgnoreTouch.
        // They have to stay paired, so the delayed call removes the block before it does anything
        // else.
        ShowIgnoreTouch();
        Delay(0.5f, [this] {
            RemoveIgnoreTouch();
            CheckHaveNewTiezhiNeedCollect();
            ShowGuide(Dig().GuideStep());
        });
    } else {
        // Reached only when the guide is finished, and then only for a player who has used fewer
        // wands than the default count.
        if (Dig().UseMagnetWandCount() < AppConst::DefaultMagicWandCount) _canAutoGuide = true;
        CheckHaveNewTiezhiNeedCollect();
    }
    if (_bookProgressText) _bookProgressText->SetText(Dig().GetBookProgress(), false);
}

// Returns a borrowed pointer: the handle pushed to _spriteHandles keeps the sprite loaded until
// OnDestroy. The result is null when the asset is missing or is not a sprite. Needs _theme to be
// set.
engine::Sprite* WaBaoUIPanel::LoadPanelSprite(const std::string& name) {
    engine::AssetHandle<engine::Asset> handle = GameTools::GetSprite(wabao::PanelArtKey(*_theme, name));
    const std::shared_ptr<engine::Asset>& asset = handle.Result();
    engine::Sprite* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    // The asset reference above points into the handle, so the sprite must be taken out before
    // this move. A valid handle is kept even if the cast failed, because it still has to be
    // released.
    if (handle.IsValid()) _spriteHandles.push_back(std::move(handle));
    return sprite;
}

bool WaBaoUIPanel::ApplyTheme() {
    _theme = wabao::FindScreenTheme(Loop().GetThemeId());
    if (!_theme) return false;
    const wabao::ScreenTheme& t = *_theme;
    // Stored in the manager, not here; InitPages and CheckArrowBtnShow read it back from there.
    Dig().MaxLevelCount = t.levelCount;
    // Title i belongs to theme 10000 + i, so theme 10002 shows the third title and hides the other
    // three.
    for (int i = 0; i < 4; ++i) SetShown(_titles[std::size_t(i)], 10000 + i == t.id);

    engine::Sprite* side = LoadPanelSprite("bg_01");
    engine::Sprite* leftTop = LoadPanelSprite("bg_dec_01");
    engine::Sprite* rightTop = LoadPanelSprite("bg_dec_02");
    // A theme without its own book icon leaves this null, and the test further down then keeps the
    // icon the layout came with.
    engine::Sprite* bookIcon = t.bookIcon ? LoadPanelSprite("icon_book") : nullptr;
    engine::Sprite* bookLeft = LoadPanelSprite("bg_book02");
    engine::Sprite* bookRight = LoadPanelSprite("bg_book01");
    engine::Sprite* bookStickers = LoadPanelSprite("bg_book");
    // These two are kept as members because InitPages puts them on the book's pages later.
    _blankSprite = LoadPanelSprite("bg_book04");
    _bookPageSprite = LoadPanelSprite("bg_book03");
    engine::Sprite* bottom = LoadPanelSprite("frame_01 1");
    engine::Sprite* rocket = LoadPanelSprite("progress_01");

    SpriteAtlasDataManager& atlas = SpriteAtlasDataManager::Instance();
    // Set before the first sprite is fetched, so OnDestroy unloads the atlas exactly when this
    // point was reached and not after an unknown theme.
    _atlasLoaded = true;
    engine::Sprite* arrow = atlas.GetSprite(wabao::kAtlas, wabao::AtlasName(t, "btn_arrow"));
    for (const engine::Ref<engine::Button>& b : {_toLeftPageBtn, _toRightPageBtn}) {
        if (!b) continue;
        engine::Transform* icon = b->transform()->Find("Icon");
        // The arrow picture sits on a child named "Icon" where there is one, else on the button
        // itself.
        engine::GameObject* holder = icon ? icon->gameObject() : b->gameObject();
        if (auto* image = holder->GetComponent<engine::Image>()) image->SetSprite(arrow);
    }

    // Area ids start at 10000, so 10001 selects the second of three areas. The other roots are
    // hidden, and the chosen area's counter, button and buy icon become the ones the rest of the
    // panel works with.
    const int variant = t.wandArea - 10000;
    for (int v = 0; v < 3; ++v) {
        WandArea& area = _wandAreas[std::size_t(v)];
        SetShown(area.root, v == variant);
        if (v != variant) continue;
        if (area.bg) area.bg->SetSprite(atlas.GetSprite(wabao::kAtlas, wabao::AtlasName(t, "frame_dec_01")));
        if (area.icon) area.icon->SetSprite(atlas.GetSprite(wabao::kAtlas, wabao::AtlasName(t, "icon_magic")));
        if (area.rocketBg) area.rocketBg->SetSprite(rocket);
        _magicWandCountAnim = area.count;
        _magicWandBtn = area.button;
        _magicWandBuyIcon = area.buyIcon;
    }
    _magicWandAnimOffset = t.wandAnimOffset;
    _magicWandAnimKeepTime = t.wandAnimKeepTime;
    _collectFirewarkParticleWaitTime = t.collectParticleWaitTime;
    _fireworkTipKey = t.fireworkTipKey;
    if (_fireworksTipText) _fireworksTipText->SetKey(t.fireworkTipKey);

    // An empty key means the theme has no ambient effect. The first character is read directly, so
    // the key may be empty but not null.
    if (*t.ambient && GameDataManager::Instance().QualityType == QualityType::High) {
        if (engine::GameObject* fx = CreateEffect(t.ambient, transform())) {
            _snow = fx;
            fx->transform()->SetLocalScale({1, 1, 1});
            const bool snow = t.id == 10001;
            UIRoot* ui = UIRoot::Instance();
            const float scale = ui ? ui->ScaleFactor().y : 1.0f;
            // Theme 10001 places the effect half a screen above the centre, scaled to the UI: a
            // height of 1920 at scale 1 gives 960. The others use a fixed height. CreateEffect has
            // just set the position to zero, so this must follow it.
            const float y = snow ? float(engine::Screen::height() / 2) * scale : -748.0f;
            fx->transform()->SetLocalPosition({0, y, 0});
            engine::CanvasGroup* group = fx->GetComponent<engine::CanvasGroup>();
            if (!group) group = fx->AddComponent<engine::CanvasGroup>();
            _snowCanvasGroup = group;
            // Set to 0 before the fade, or the effect would show in full during the 0.3 s delay.
            // The group is also the tween's target, which lets ClosePanel stop the fade by naming
            // the group.
            group->SetAlpha(0);
            engine::Tween::DOFade(group, 1.0f, 0.2f).SetDelay(0.3f).SetTarget(group);
        }
    }

    if (bookIcon && _imgBookIcon) _imgBookIcon->SetSprite(bookIcon);
    if (_leftBgImage) _leftBgImage->SetSprite(side);
    if (_rightBgImage) _rightBgImage->SetSprite(side);
    if (_leftTopImage) _leftTopImage->SetSprite(leftTop);
    if (_rightTopImage) _rightTopImage->SetSprite(rightTop);
    if (_bookLeftBgImage) _bookLeftBgImage->SetSprite(bookLeft);
    if (_bookRightBgImage) _bookRightBgImage->SetSprite(bookRight);
    if (_bookRightTieZhiBgImage) _bookRightTieZhiBgImage->SetSprite(bookStickers);
    if (_bottomBgImage) _bottomBgImage->SetSprite(bottom);
    if (_bottomCenterImage) _bottomCenterImage->SetColor(t.bottomCentreTint);
    if (_fireworksProgressFullImage) _fireworksProgressFullImage->SetColor(t.fullBarTint);
    return true;
}

// Makes one instance under the parent, at its origin and in scale 1. The template is loaded once
// per key and kept in _objectHandles, so several copies share one handle and OnDestroy releases it
// once. A key that fails to load is not remembered and is tried and logged again on the next call.
// The instance is not hidden here; callers do that where they need it.
engine::GameObject* WaBaoUIPanel::CreateEffect(const std::string& key, engine::Transform* parent) {
    std::shared_ptr<engine::Template> handle;
    for (const auto& [k, h] : _objectHandles)
        if (k == key) handle = h;
    if (!handle) {
        handle = engine::AssetStore::Instance().Load<engine::Template>(key);
        if (!handle) {
            LogUtility::LogWarning("dig screen: no effect " + key);
            return nullptr;
        }
        _objectHandles.emplace_back(key, handle);
    }
    engine::GameObject* go = handle->Instantiate(parent, false);
    if (!go) return nullptr;
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    return go;
}

void WaBaoUIPanel::CreateEffects() {
    const wabao::ScreenTheme& t = *_theme;
    // Where a special root is not set, the effects hang under the panel itself.
    engine::Transform* wandRoot = _magicWandAnimRoot ? _magicWandAnimRoot.get() : transform();
    if (engine::GameObject* wand = CreateEffect(wabao::EffectKey(t.id, wabao::kWandAnimName), wandRoot)) {
        _magicWandSkeletonGraphic = wand->GetComponentInChildren<engine::SkeletonGraphic>(true);
        wand->SetActive(false);
    }
    engine::Transform* bombRoot = _webBombParticleRoot ? _webBombParticleRoot.get() : transform();
    engine::Transform* flipRoot = _singleFlipItemRoot ? _singleFlipItemRoot.get() : transform();
    // Several copies are made so that effects can overlap. A copy that cannot be made leaves its
    // slot null, so users of these arrays must test each entry.
    for (int i = 0; i < wabao::kEffectCopies; ++i) {
        const std::size_t k = std::size_t(i);
        if (engine::GameObject* fx = CreateEffect(wabao::EffectKey(t.id, t.hitEffect), bombRoot)) {
            fx->SetActive(false);
            _webBombParticles[k] = fx;
        }
        // The theme decides which arrays are filled. With flip copies the last-cover effect
        // becomes a cell item with a particle effect beside it; otherwise the same key is used as
        // a break particle and the two flip arrays stay empty.
        if (t.flipCopies) {
            if (engine::GameObject* copy = CreateEffect(wabao::EffectKey(t.id, t.lastCoverEffect), flipRoot)) {
                copy->SetActive(false);
                _singleFlipCellItems[k] = copy->GetComponent<WaBaoCellItem>();
            }
            if (engine::GameObject* fx = CreateEffect(wabao::EffectKey(t.id, t.flipEffect), flipRoot)) {
                fx->SetActive(false);
                _cellFlipParticles[k] = fx;
            }
        } else if (engine::GameObject* fx = CreateEffect(wabao::EffectKey(t.id, t.lastCoverEffect), bombRoot)) {
            fx->SetActive(false);
            _cardBreakParticles[k] = fx;
        }
    }
}

void WaBaoUIPanel::LoadBoxAnimation() {
    if (!_rewardBoxRoot) return;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4", _rewardBoxRoot.get());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta({300, 300});
    auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
    // The picture lies over the award box, so it must not catch taps meant for what is below.
    skeleton->SetRaycastTarget(false);
    // On failure the half-built object is removed at once and _boxOpenSkeletonGraphic stays unset.
    if (!SetSkeletonFromStore(skeleton, wabao::kBoxAnimKey)) {
        // The award flight then has no box to copy.
        engine::DestroyImmediate(go);
        return;
    }
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalScale({wabao::kBoxAnimScale, wabao::kBoxAnimScale, wabao::kBoxAnimScale});
    go->SetActive(false);
    _boxOpenSkeletonGraphic = skeleton;
}

// ---- The grid ---------------------------------------------------------------------------------------

int WaBaoUIPanel::TopLayer() const {
    // One above the canvas the panel is drawn in: order 20 gives 21, and without a canvas the
    // result is 1. InitCells passes it on to every cell.
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    return (canvas ? canvas->effectiveSortingOrder() : 0) + 1;
}

WaBaoCellItem* WaBaoUIPanel::TakeCell() {
    // Pooled cells wait hidden under the grid (a hidden child takes no place in it), taken in their
    // order there, so each comes back to its place without moving.
    while (_cellPoolHead < _waBaoCellItemPool.size()) {
        // The head index moves on instead of the vector being cut for each cell; InitCells erases
        // the used front part in one go afterwards.
        WaBaoCellItem* item = _waBaoCellItemPool[_cellPoolHead++].get();
        if (!item) continue;
        // Reparenting would put the widget behind its siblings, so it is done only when the parent
        // really differs.
        if (item->transform()->parent() != _wabaoCellRoot.get()) item->transform()->SetParent(_wabaoCellRoot.get(), false);
        item->gameObject()->SetActive(true);
        return item;
    }
    if (!_cellTemplate) return nullptr;
    engine::GameObject* go = _cellTemplate->Instantiate(_wabaoCellRoot.get(), false);
    // Null when the template is missing or carries no cell component; InitCells copes with that.
    return go ? go->GetComponent<WaBaoCellItem>() : nullptr;
}

WaBaoTieZhi* WaBaoUIPanel::CreateTieZhi(engine::Transform* parent) {
    if (!_tieZhiTemplate) return nullptr;
    engine::GameObject* go = _tieZhiTemplate->Instantiate(parent, false);
    return go ? go->GetComponent<WaBaoTieZhi>() : nullptr;
}

// Takes the sticker given back last. Book pages use the same pool, so it may hang under another
// parent and is moved only then. References whose object is gone are dropped on the way, and an
// empty pool leads to a new sticker.
WaBaoTieZhi* WaBaoUIPanel::TakeTieZhi(engine::Transform* parent) {
    while (!_waBaoTieZhiPool.empty()) {
        engine::Ref<WaBaoTieZhi> item = _waBaoTieZhiPool.top();
        _waBaoTieZhiPool.pop();
        if (!item) continue;
        if (item->transform()->parent() != parent) item->transform()->SetParent(parent, false);
        item->gameObject()->SetActive(true);
        return item.get();
    }
    return CreateTieZhi(parent);
}

void WaBaoUIPanel::InitCells() {
    if (!_wabaoCellRoot) return;
    std::vector<WaBaoCellData>& cells = Dig().GetWabaoCells();
    const WaBaoLevelData* level = Dig().GetCurrLevelData();
    // Without a level row there is no grid size to work with, so nothing is built and no sticker
    // placement is scheduled.
    if (!level) {
        LogUtility::LogWarning("dig screen: the current level has no row");
        return;
    }
    const wabao::GridLayout grid = wabao::LayoutGrid(level->RowCount, level->ColumnCount);
    _cellSize = grid.cellSize;
    if (_gridLayout) {
        _gridLayout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        _gridLayout->SetConstraintCount(level->ColumnCount);
        _gridLayout->SetCellSize({grid.cellSize, grid.cellSize});
    }
    // Cells of 100 in 6 columns and 5 rows give 600 by 500. The background root gets the same
    // size, so one set of cell positions fits both roots.
    _wabaoCellRoot->SetSizeDelta({grid.cellSize * float(level->ColumnCount), grid.cellSize * float(level->RowCount)});
    if (_wabaoCellBgRoot) _wabaoCellBgRoot->SetSizeDelta(_wabaoCellRoot->sizeDelta());
    _cellItems.clear();
    // Sorting by sibling index makes the pool order match the order under the grid, which is the
    // order the layout fills. References without an object get a very large index and end up last.
    std::sort(_waBaoCellItemPool.begin(), _waBaoCellItemPool.end(),
              [](const engine::Ref<WaBaoCellItem>& a, const engine::Ref<WaBaoCellItem>& b) {
                  const int ia = a ? a->transform()->GetSiblingIndex() : 1 << 30;
                  const int ib = b ? b->transform()->GetSiblingIndex() : 1 << 30;
                  return ia < ib;
              });
    _cellPoolHead = 0;
    const int top = TopLayer();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        WaBaoCellItem* item = TakeCell();
        // A null is stored as well, so that _cellItems[i] keeps belonging to cell i.
        _cellItems.push_back(item);
        if (item) item->InitData(static_cast<int>(i), cells[i], top);
    }
    // Removes the widgets now in use. With 40 pooled and 30 cells, 30 are taken and erased and 10
    // stay hidden for a later, larger level.
    _waBaoCellItemPool.erase(_waBaoCellItemPool.begin(),
                             _waBaoCellItemPool.begin() + static_cast<std::ptrdiff_t>(_cellPoolHead));
    _cellPoolHead = 0;
    if (auto* panel = static_cast<engine::RectTransform*>(_wabaoCellRoot->parent()))
        panel->SetSizeDelta({grid.panelWidth, grid.cellSize * float(level->RowCount) + wabao::kPanelPadding});
    // The event's reward picture is requested while the player is still digging, and only when the
    // event is this one and has a picture id above 0.
    if (Loop().GetLoopActvityId() == LoopActvityId::Wabao && Loop().PictureId() > 0)
        TextureLoadManager::Instance().CheckDownloadTexture(Loop().PictureId(), true);
    CreateCellBgTieZhi(grid.cellSize);
}

// Only notes the work; Update does it in a later frame, because the placement measures the board's
// area, whose layout may not be settled while the grid is being built. A second call before then
// replaces the first, so the stickers are placed once.
void WaBaoUIPanel::CreateCellBgTieZhi(float cellSize) {
    _basesPending = true;
    _basesCellSize = cellSize;
    _basesFrame = engine::Time::frameCount();
}

void WaBaoUIPanel::PlaceCellBgTieZhi(float cellSize) {
    // Cleared before the checks, so a missing parent or level ends the attempt instead of
    // repeating it every frame.
    _basesPending = false;
    if (!_wabaoCellRoot) return;
    // Climbs from the cell root to the grid panel, the board and the area around it. The casts
    // rely on exactly this nesting in the layout.
    auto* gridPanel = static_cast<engine::RectTransform*>(_wabaoCellRoot->parent());
    auto* board = gridPanel ? static_cast<engine::RectTransform*>(gridPanel->parent()) : nullptr;
    auto* area = board ? static_cast<engine::RectTransform*>(board->parent()) : nullptr;
    const WaBaoLevelData* level = Dig().GetCurrLevelData();
    if (!gridPanel || !board || !area || !level) return;
    const float side = wabao::BoardSide(area->rect().size());
    // The board is made a square that depends on the area's size; the grid panel keeps its own
    // size and is scaled to fit, so cell positions stay in unscaled units.
    board->SetSizeDelta({side, side});
    const float fit = wabao::BoardFit({side, side}, gridPanel->sizeDelta(), level->RowCount, level->ColumnCount);
    gridPanel->SetLocalScale({fit, fit, 1});

    const std::vector<WaBaoCellData>& cells = Dig().GetWabaoCells();
    // Where the grid lays each cell (row by row from the top left), in the frame both roots share.
    _cellPositions.clear();
    // The centres are computed instead of read from the widgets, so the result does not depend on
    // whether the grid has been laid out yet.
    for (std::size_t i = 0; i < cells.size(); ++i)
        _cellPositions.push_back(wabao::CellCentre(static_cast<int>(i), level->RowCount, level->ColumnCount, cellSize));
    wabao::PlaceStickerBases(cells, level->ColumnCount, _cellPositions, cellSize, _bases);
    for (const wabao::StickerBase& base : _bases) {
        WaBaoTieZhi* sticker = TakeTieZhi(_wabaoCellBgRoot.get());
        if (!sticker) continue;
        // Kept as a list of pairs, so one id can appear more than once. RecycleGrid returns
        // stickers from this list, which is why each one is entered before it is set up.
        _cellBgSpriteMap.emplace_back(base.id, sticker);
        sticker->InitData(base.id);
        sticker->SetBgShow(false);
        sticker->SetFrontShow(true);
        engine::Transform* t = sticker->transform();
        // A pooled sticker still has the place, turn and size of its last use, so all three are
        // set anew.
        t->SetLocalPosition(base.position);
        t->SetLocalEulerAngles({0, 0, base.rotationZ});
        t->SetLocalScale({base.scale, base.scale, base.scale});
    }
}

// Empties both lists after handing their widgets to the pools, so a second call finds nothing and
// no widget can enter a pool twice. Each widget is recycled before it is hidden.
void WaBaoUIPanel::RecycleGrid() {
    // The widgets wait hidden where they lie; whoever takes one next moves it if it must.
    for (const engine::Ref<WaBaoCellItem>& item : _cellItems) {
        if (!item) continue;
        item->Recycle();
        item->gameObject()->SetActive(false);
        _waBaoCellItemPool.push_back(item);
    }
    _cellItems.clear();
    for (auto& [id, sticker] : _cellBgSpriteMap) {
        if (!sticker) continue;
        sticker->Recycle();
        sticker->gameObject()->SetActive(false);
        _waBaoTieZhiPool.push(sticker);
    }
    _cellBgSpriteMap.clear();
}

void WaBaoUIPanel::ReLayout(int index) {
    // A request during a running relayout is dropped together with its index, so two routines
    // never rebuild the grid at once.
    if (_relayoutRoutine.IsRunning()) return;
    _relayoutRoutine = StartCoroutine(ReLayoutRoutine(index));
}

engine::Routine WaBaoUIPanel::ReLayoutRoutine(int index) {
    // The order matters: the old widgets go back first so that InitCells can reuse them, and the
    // level's cells are fetched before InitCells reads them from the manager.
    RecycleGrid();
    Dig().GetWabaoCells_Level1_D1();
    InitCells();
    // InitCells leaves the stickers to Update in the next frame. Waiting two frames lets that
    // happen before the click is passed to the new grid.
    co_await engine::Wait::Frames(2);
    OnClickCell(index);
}

// ---- The wand counter ---------------------------------------------------------------------------------

void WaBaoUIPanel::UpdateMagicWandCount(bool withAnim) {
    if (!_magicWandCountAnim) return;
    // With animation the counter gets the new count as a target to run to; without it the count is
    // set as the starting value, as Start does.
    if (withAnim) {
        _magicWandCountAnim->SetTarget(Dig().MagicWandCount());
    } else {
        _magicWandCountAnim->SetStartCount(Dig().MagicWandCount());
    }
}

void WaBaoUIPanel::OnWaBaoReceiveMagicWand(const int& count) {
    // The panel is opened asynchronously and this one may be gone by the time it appears, so the
    // callback holds a checked reference instead of a bare this.
    engine::Ref<WaBaoUIPanel> self = this;
    UIManager::Instance().ShowPanelAsync(kReceivedWandsPanel, {}, true, {}, {}, [self, count](UIPanel*) {
        GetComboStruct flight;
        // The counter is not touched here. It changes when the flight runs this callback, whose
        // event this panel listens to while enabled.
        flight.Callback = [] { EventManager::Instance().PostNameEvent(EventName::UpdateMagicWandCount); };
        // If the counter is gone the flight is still announced, but without a target.
        if (self && self->_magicWandCountAnim)
            flight.Target = static_cast<engine::RectTransform*>(self->_magicWandCountAnim->transform());
        flight.Count = count;
        flight.StartOffset = {0, 0};
        EventManager::Instance().FireValueEvent(EventName::FinishGetMagicWandEndPosition, flight);
    });
}

// ---- The book -------------------------------------------------------------------------------------------

void WaBaoUIPanel::InitPages() {
    WaBaoManager& dig = Dig();
    _totalPageCount = wabao::TotalPageCount(dig.MaxLevelCount, dig.LevelIndex());
    for (PageFlipBook* book : {_book.get()}) {
        if (!book) continue;
        // Starts at the pages the book already has, so a repeated call adds just the missing ones.
        // Odd pages get the page picture and even ones the blank.
        for (int p = static_cast<int>(book->bookPages.size()); p < _totalPageCount; ++p)
            book->AddPage(p % 2 == 1 ? _bookPageSprite : _blankSprite);
    }
}

void WaBaoUIPanel::SetPageData(WaBaoBookPage* page, int levelIndex) {
    if (!page) return;
    // The page first gives back what it shows, so those stickers can be taken again from the
    // shared pool.
    page->RecycleAll();
    engine::Ref<WaBaoUIPanel> self = this;
    // The page gets the pool and a way to make further stickers. The reference is checked because
    // the page may keep the function after this panel is gone.
    page->InitData(levelIndex, _poolParent.get(), &_waBaoTieZhiPool, [self](engine::Transform* parent) {
        return self ? self->CreateTieZhi(parent) : nullptr;
    });
    // Found stickers are turned to their front here for the current level alone; for other levels
    // this step adds nothing.
    if (levelIndex == Dig().LevelIndex())
        for (const std::string& id : Dig().GetHistoryData(levelIndex).CollectTieZhi) page->SetShowFront(id);
}

// After a turn to the left the new level is on the left page object. Copying its level over makes
// the right page, which normally shows the current view, agree with it.
void WaBaoUIPanel::UpdateRightPage() {
    if (_leftPage && _rightPage) SetPageData(_rightPage.get(), _leftPage->GetLevelIndex());
}

// Common end of the turns started by CheckInRightPage. The award changes at once; the page number,
// the arrows and the caller's callback follow 0.1 s later in that order, so the callback finds the
// book at its final page and the arrows usable. OnDestroy cancels the wait, and then the callback
// is not run.
void WaBaoUIPanel::FlipDone(int targetLevel, bool updateRight, bool changeCurrPage, int targetPage,
                            std::function<void()> callback) {
    if (updateRight) UpdateRightPage();
    UpdateAwardShow(targetLevel);
    engine::Ref<WaBaoUIPanel> self = this;
    DelayTaskManager::Instance().DelayToDo(
        0.1f,
        [self, changeCurrPage, targetPage, callback = std::move(callback)] {
            if (!self) return;
            if (changeCurrPage && self->_book) self->_book->currentPage = targetPage;
            self->SetArrowBtnTouchEnable(true);
            if (callback) callback();
        },
        this);
}

void WaBaoUIPanel::CheckInRightPage(bool changeCurrPage, std::function<void()> callback) {
    const int target = Dig().LevelIndex() * 2;
    PageFlipBook* book = _book.get();
    // With nothing to turn, the callback runs right away, before this function returns. Callers
    // must be ready for both an immediate and a late call.
    if (!book || target == book->currentPage) {
        if (callback) callback();
        return;
    }
    SetArrowBtnTouchEnable(false);
    engine::Ref<WaBaoUIPanel> self = this;
    const int level = target / 2;
    if (target < book->currentPage) {
        // For level index 2 the target is page 4, so from page 8 the book turns left. Just the
        // left page is filled now; the right one still shows the old level and is updated by
        // FlipDone.
        SetPageData(_leftPage.get(), level);
        book->FlipLeft(
            [self, level, changeCurrPage, target, callback]() mutable {
                if (self) self->FlipDone(level, true, changeCurrPage, target, std::move(callback));
            },
            target);
    } else {
        // The left page takes over what the right page shows now. This must come before the next
        // line, which overwrites the right page's level with the target.
        if (_rightPage) SetPageData(_leftPage.get(), _rightPage->GetLevelIndex());
        SetPageData(_rightPage.get(), level);
        book->FlipRight(
            [self, level, changeCurrPage, target, callback]() mutable {
                if (self) self->FlipDone(level, false, changeCurrPage, target, std::move(callback));
            },
            target);
    }
    PlayFlag();
}

void WaBaoUIPanel::OnToLeftPage() {
    PageFlipBook* book = _book.get();
    // A press during a running turn is ignored, since both page objects are in use by it.
    if (!book || book->flipping()) return;
    const int target = wabao::BackTarget(book->currentPage, Dig().LevelIndex());
    if (target == -1) {
        if (AppConst::LogOpen) LogUtility::Log("左边到头了");
        return;
    }
    SetArrowBtnTouchEnable(false);
    // BackTarget answers -1 for the start of the book and -2 for a return to the current level's
    // page, which CheckInRightPage handles with its own locking and unlocking.
    if (target == -2) {
        CheckInRightPage(true, {});
        return;
    }
    if (AppConst::LogOpen)
        LogUtility::Log("当前为第" + std::to_string(book->currentPage) + "页，准备跳转到第" + std::to_string(target) + "页");
    const int level = target / 2;
    SetPageData(_leftPage.get(), level);
    engine::Ref<WaBaoUIPanel> self = this;
    // The right page is filled only when the turn has ended, as it stays visible while the left
    // page comes over it.
    book->FlipLeft([self, level] {
        if (!self) return;
        self->UpdateRightPage();
        self->UpdateAwardShow(level);
        self->SetArrowBtnTouchEnable(true);
    });
    PlayFlag();
}

void WaBaoUIPanel::OnToRightPage() {
    PageFlipBook* book = _book.get();
    if (!book || book->flipping()) return;
    const int target = wabao::ForwardTarget(book->currentPage, _totalPageCount);
    if (target == -1) {
        if (AppConst::LogOpen) LogUtility::Log("右边到头了");
        return;
    }
    if (AppConst::LogOpen)
        LogUtility::Log("当前为第" + std::to_string(book->currentPage) + "页，准备跳转到第" + std::to_string(target) + "页");
    // The arrows are locked after the end-of-book test, so the early return above leaves them
    // usable.
    SetArrowBtnTouchEnable(false);
    const int level = target / 2;
    // As in CheckInRightPage, the old level is copied to the left page before the right one gets
    // its new level.
    if (_rightPage) SetPageData(_leftPage.get(), _rightPage->GetLevelIndex());
    SetPageData(_rightPage.get(), level);
    engine::Ref<WaBaoUIPanel> self = this;
    book->FlipRight([self, level] {
        if (!self) return;
        self->UpdateAwardShow(level);
        self->SetArrowBtnTouchEnable(true);
    });
    PlayFlag();
}

void WaBaoUIPanel::UpdateAwardShow(int levelIndex) {
    const WaBaoLevelData* level = Dig().GetHistoryLevelData(levelIndex);
    // A static empty list gives the reference below something lasting to refer to when the level
    // has no data.
    static const std::vector<WaBaoAwardData> kNone;
    const std::vector<WaBaoAwardData>& awards = level ? level->AwardList : kNone;
    const wabao::AwardView view = wabao::AwardViewFor(levelIndex, Dig().LevelIndex(), awards);
    // One view value drives all four parts, so at most one of them is visible. The box button also
    // takes presses only while the box itself is shown.
    SetShown(_awardAlreadyGetTransform, view == wabao::AwardView::Paid);
    SetShown(_boxTransform, view == wabao::AwardView::Box);
    SetShown(_goldTransform, view == wabao::AwardView::Gold);
    SetShown(_propTransform, view == wabao::AwardView::Item);
    SetInteractable(_boxBtn, view == wabao::AwardView::Box);
    // Reading the first award relies on AwardViewFor choosing Gold or Item only when the list is
    // not empty.
    if (view == wabao::AwardView::Gold && _goldAwardText)
        _goldAwardText->SetText(std::to_string(awards.front().Value), false);
    if (view == wabao::AwardView::Item) {
        const WaBaoAwardData& award = awards.front();
        if (_propAwardImage)
            _propAwardImage->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
                wabao::kCommonAtlas, "PropIcon" + std::to_string(award.ID)));
        if (_propAwardText) _propAwardText->SetText(wabao::ItemCountText(award.Value), false);
    }
    // The arrows are refreshed together with the award, so every turn that updates one updates the
    // other.
    CheckArrowBtnShow(levelIndex);
}

// Decides which arrows are visible at this level. Whether they react is set separately by
// SetArrowBtnTouchEnable, so a visible arrow can still be locked during a turn.
void WaBaoUIPanel::CheckArrowBtnShow(int levelIndex) {
    const wabao::Arrows arrows = wabao::ArrowsFor(levelIndex, Dig().MaxLevelCount, Dig().LevelIndex());
    if (_toLeftPageBtn) _toLeftPageBtn->gameObject()->SetActive(arrows.back);
    if (_toRightPageBtn) _toRightPageBtn->gameObject()->SetActive(arrows.forward);
}

void WaBaoUIPanel::SetArrowBtnTouchEnable(bool enable) {
    SetInteractable(_toLeftPageBtn, enable);
    SetInteractable(_toRightPageBtn, enable);
}

// ---- The award tooltip ----------------------------------------------------------------------------------

void WaBaoUIPanel::OnBoxClick() {
    // Stops the outside-tap check and any pending start of it, so an earlier press cannot arm it
    // for the tip opened now.
    _checkTouch = false;
    CancelInvoke(kCheckTouchInvoke);
    // A second press on the box closes the tip instead of opening it again.
    if (_rewardBoxContentTip && _rewardBoxContentTip->IsOnShow()) {
        HideTip();
        return;
    }
    // Takes the level on the page being shown, which can differ from the level being played.
    const WaBaoLevelData* level = Dig().GetHistoryLevelData(shownLevel());
    if (!level || !_boxBtn) return;
    if (_tipRoutine.IsRunning()) StopCoroutine(_tipRoutine);
    _tipRoutine = StartCoroutine(ShowRankBoxAward(level->AwardList, _boxBtn->transform()->position()));
    // The check for taps elsewhere starts 0.2 s later, when the press that opened the tip should
    // be over.
    Invoke(kCheckTouchInvoke, &WaBaoUIPanel::CheckTouch, 0.2f);
}

// The awards are passed by value because the routine waits over several frames, and the level's
// own list could change or go in the meantime.
engine::Routine WaBaoUIPanel::ShowRankBoxAward(std::vector<WaBaoAwardData> itemList, engine::Vector3 worldPosition) {
    if (!_rewardBoxContentTip) co_return;
    _rewardBoxContentTip->Hide();
    co_await engine::Wait::NextFrame();
    RewardConfigSet set;
    IDigLoopEvent& loop = Loop();
    const bool haveEvent = loop.GetLoopActvityId() == LoopActvityId::Wabao;
    for (const WaBaoAwardData& award : itemList) {
        int id = award.ID;
        int value = award.Value;
        if (haveEvent) {
            // Head, head frame and gallery awards take the running event's own ids as their value
            // instead of the one in the level data. Other awards, and all awards when another
            // event is active, keep theirs.
            if (id == static_cast<int>(ItemType::Head)) value = loop.HeadId();
            else if (id == static_cast<int>(ItemType::HeadFrame)) value = loop.HeadFrameId();
            else if (id == static_cast<int>(ItemType::Gallery)) value = loop.PictureId();
        }
        set.rewardConfigList.emplace_back(id, value);
    }
    // Kept in the panel so that the set the tip was started with outlives this routine.
    _rewardSet = std::move(set);
    engine::Color plate = engine::Color::white(), piece = engine::Color::white();
    loop.FrameColours(_theme ? _theme->id : 0, plate, piece);
    _rewardBoxContentTip->SetFrameColor(plate, piece);
    _rewardBoxContentTip->Init(*_rewardSet, false, false);
    while (_rewardBoxContentTip && !_rewardBoxContentTip->IsPreLoadEnd()) co_await engine::Wait::NextFrame();
    // The tip can disappear during the wait above, so it is tested again before use.
    if (!_rewardBoxContentTip) co_return;
    _rewardBoxContentTip->Show(worldPosition, wabao::kTipOffset);
    // The content's position depends on the number of awards, so it is set for every opening.
    _rewardBoxContentTip->SetContentOffset(wabao::TipRowsPosition(itemList.size()));
}

void WaBaoUIPanel::HideTip() {
    if (_rewardBoxContentTip) _rewardBoxContentTip->Hide();
    // Disarms the outside-tap check as well, so later taps are not examined until the box is
    // pressed again.
    _checkTouch = false;
}

void WaBaoUIPanel::Update() {
    UIPanel::Update();
    // Waits for a later frame than the one that built the grid; see CreateCellBgTieZhi.
    if (_basesPending && engine::Time::frameCount() > _basesFrame) PlaceCellBgTieZhi(_basesCellSize);
    UpdateIdleHint();
    // Everything below serves the tip alone, so the sticker placement and the idle hint have to
    // stay above this return.
    if (!_checkTouch) return;
    engine::Vector2 at;
    // A touch takes precedence over the mouse. A finger counts for as long as it is down, the
    // mouse only in the frame of the press.
    if (engine::Input::touchCount() > 0)
        at = engine::Input::GetTouch(0).position;
    else if (engine::Input::GetMouseButtonDown(0))
        at = engine::Input::mousePosition();
    else
        return;
    if (_boxBtn) {
        auto* box = static_cast<engine::RectTransform*>(_boxBtn->transform());
        // Taps on the box are left to OnBoxClick. Hiding the tip here too would let that handler
        // find it closed and open it again.
        if (engine::RectTransformUtility::RectangleContainsScreenPoint(box, at, nullptr)) return;
    }
    // If the tip is still loading, nothing is hidden and the check stays armed for a later tap.
    if (_rewardBoxContentTip && _rewardBoxContentTip->IsOnShow()) HideTip();
}

// ---- Closing --------------------------------------------------------------------------------------------

void WaBaoUIPanel::ClosePanel() {
    // Makes a second call do nothing, so the closing event is sent and the panel removed once.
    if (_closing) return;
    _closing = true;
    if (_snowCanvasGroup) {
        // The opening fade may still be running on the same group; it is stopped so that two
        // tweens do not set the alpha at once.
        engine::Tween::Kill(_snowCanvasGroup.get());
        engine::Tween::DOFade(_snowCanvasGroup.get(), 0.0f, 0.2f).SetTarget(_snowCanvasGroup.get());
    }
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(kPanelName);
}

void WaBaoUIPanel::OnDestroy() {
    // Set here too, because the panel can be destroyed without ClosePanel having run.
    _closing = true;
    // Delayed calls, tweens and routines are ended before anything is released, so none of them
    // can touch widgets or art that are already gone.
    DelayTaskManager::Instance().CancelAll(this);
    for (const auto& rocket : _rocketSkeletonGraphic)
        if (rocket) engine::Tween::Kill(rocket.get());
    if (_collectFireworkParticle) engine::Tween::Kill(_collectFireworkParticle.get());
    if (_fireworksProgressImage) engine::Tween::Kill(_fireworksProgressImage.get());
    if (_boxCopy) engine::Tween::Kill(_boxCopy.get());
    for (engine::RoutineHandle* r : {&_tapRoutine, &_rocketRoutine, &_collectRoutine})
        if (r->IsRunning()) StopCoroutine(*r);
    _basesPending = false;
    if (_relayoutRoutine.IsRunning()) StopCoroutine(_relayoutRoutine);
    if (_tipRoutine.IsRunning()) StopCoroutine(_tipRoutine);
    // The pooled widgets give back what they show before the art goes.
    RecycleGrid();
    // The pages give their stickers back to the shared pool, so this has to come before the pool
    // is emptied below.
    for (WaBaoBookPage* page : {_leftPage.get(), _rightPage.get()})
        if (page) page->RecycleAll();
    for (WaBaoCellItem* copy : {_singleFlipCellItems[0].get(), _singleFlipCellItems[1].get(),
                                _singleFlipCellItems[2].get()})
        if (copy) copy->Recycle();
    _waBaoCellItemPool.clear();
    while (!_waBaoTieZhiPool.empty()) _waBaoTieZhiPool.pop();
    _rewardSet.reset();
    // The callback is moved out of the member first, so it runs at most once even if it leads back
    // here.
    if (auto close = std::move(CloseCallback)) close();
    if (_atlasLoaded) SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(wabao::kAtlas);
    // The widgets that showed these sprites have been recycled by now. The two borrowed page
    // pointers are cleared afterwards, since they would point to released art.
    for (engine::AssetHandle<engine::Asset>& handle : _spriteHandles) GameTools::ReleaseSprite(handle);
    _spriteHandles.clear();
    _blankSprite = _bookPageSprite = nullptr;
    if (_book) _book->ClearPages();
    engine::AssetStore& store = engine::AssetStore::Instance();
    // One release per key, matching the single load in CreateEffect, however many copies were
    // made.
    for (auto& [key, handle] : _objectHandles) store.Release(handle);
    _objectHandles.clear();
    if (_cellTemplate) store.Release(_cellTemplate);
    if (_tieZhiTemplate) store.Release(_tieZhiTemplate);
    _cellTemplate.reset();
    _tieZhiTemplate.reset();
    // Counterpart of InitHandles in Start.
    Dig().UnLoadHandles();
    // Comes after all the releases above, since assets that are still held would not count as
    // unused.
    store.UnloadUnusedAssets();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
