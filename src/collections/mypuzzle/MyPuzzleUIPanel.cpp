/*
 * Runs the library panel: it picks the opening tab, switches tabs, slides the cursor, and handles
 * photo creation and deletion. UpdateTabShow is the hub that the start, taps, a language change
 * and the refresh event go through; it loads the list and starts the slide that Update finishes.
 * The list later reports its row source count by event, and OnPuzzleListCount then sets the empty
 * messages and action buttons from _currTabType and _editMode. Deletion goes through a separate
 * confirmation panel, also here, which runs the action it was opened with.
 */
#include "collections/mypuzzle/MyPuzzleUIPanel.h"

#include <cmath>
#include <string>

#include "base/const/AppConst.h"
#include "collections/mypuzzle/MyPuzzleRules.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/ShaderManager.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/services/AudioManager.h"
#include "gamedata/services/NativeCall.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/guides/GuideTypes.h"
#include "persistence/FileUtility.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace {

// The shine timer is started and cancelled by this name, so both calls must use the same one.
constexpr const char* kShineInvoke = "PlayShines";
constexpr float kLevelButtonWidth = 994.0f;
constexpr float kNoPhotoFade = 0.5f;
constexpr float kCreateWordX = -90.0f;

GameDataManager& Data() {
    return GameDataManager::Instance();
}

void Analytics(std::string_view name) {
    AppServices::Instance().analytics().LogEvent(name, {}, false);
}

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) go->SetActive(visible);
}
template <class C>
void Show(const engine::Ref<C>& component, bool visible) {
    if (component) component->gameObject()->SetActive(visible);
}
// Switches the object that holds a button rather than the button itself. Both have to be on for
// the button to be seen, which is why some cases below set the two separately.
template <class C>
void ShowParent(const engine::Ref<C>& component, bool visible) {
    if (component && component->transform()->parent())
        component->transform()->parent()->gameObject()->SetActive(visible);
}

bool FeatureOpen(FunctionType type) {
    const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
    return unlocks.CheckCanShow(type) && unlocks.CheckCanUnlock(type);
}

std::string Localized(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

void Log(std::string_view line) {
    if (AppConst::LogOpen) LogUtility::Log(line);
}

}  // namespace

// ---- Life cycle --------------------------------------------------------------------------------

void MyPuzzleUIPanel::Awake() {
    UIPanel::Awake();
}

bool MyPuzzleUIPanel::PhotoFeatureOpen() const {
    return FeatureOpen(FunctionType::CustomLevel);
}

// Each registration here has its match in OnDisable. A handler added to one list alone would
// either stay registered on a disabled panel or never be heard.
void MyPuzzleUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::PuzzleListCount, this, &MyPuzzleUIPanel::OnPuzzleListCount);
    e.RegisterEvent(EventName::RefreshPuzzleList, this, &MyPuzzleUIPanel::OnRefreshPuzzleList);
    e.RegisterEvent(EventName::UpdateItemCount, this, &MyPuzzleUIPanel::OnUpdateItemCount);
    e.RegisterEvent(EventName::ChangeLanguage, this, &MyPuzzleUIPanel::OnChangeLanguage);
    e.RegisterEvent(EventName::ShowPhotoUnlockGuideStep2, this,
                    &MyPuzzleUIPanel::OnShowPhotoUnlockGuideStep2);
    e.RegisterEvent(EventName::UpdateNoPhotoVisible, this, &MyPuzzleUIPanel::OnUpdateNoPhotoVisible);
    e.RegisterEvent(EventName::UpdateShowPhotoUnlock, this, &MyPuzzleUIPanel::OnUpdateShowPhotoUnlock);
    e.RegisterEvent(EventName::UpdateShowGalleryGuide, this, &MyPuzzleUIPanel::OnUpdateShowGalleryGuide);
    e.RegisterEvent(EventName::UpdateSelectLevelCount, this, &MyPuzzleUIPanel::OnUpdateSelectLevelCount);
}

void MyPuzzleUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::PuzzleListCount, this, &MyPuzzleUIPanel::OnPuzzleListCount);
    e.UnRegisterEvent(EventName::RefreshPuzzleList, this, &MyPuzzleUIPanel::OnRefreshPuzzleList);
    e.UnRegisterEvent(EventName::UpdateItemCount, this, &MyPuzzleUIPanel::OnUpdateItemCount);
    e.UnRegisterEvent(EventName::ChangeLanguage, this, &MyPuzzleUIPanel::OnChangeLanguage);
    e.UnRegisterEvent(EventName::ShowPhotoUnlockGuideStep2, this,
                      &MyPuzzleUIPanel::OnShowPhotoUnlockGuideStep2);
    e.UnRegisterEvent(EventName::UpdateNoPhotoVisible, this, &MyPuzzleUIPanel::OnUpdateNoPhotoVisible);
    e.UnRegisterEvent(EventName::UpdateShowPhotoUnlock, this, &MyPuzzleUIPanel::OnUpdateShowPhotoUnlock);
    e.UnRegisterEvent(EventName::UpdateShowGalleryGuide, this, &MyPuzzleUIPanel::OnUpdateShowGalleryGuide);
    e.UnRegisterEvent(EventName::UpdateSelectLevelCount, this, &MyPuzzleUIPanel::OnUpdateSelectLevelCount);
    UIPanel::OnDisable();
}

void MyPuzzleUIPanel::Start() {
    UIPanel::Start();
    GameDataManager& data = Data();
    KeepGameData& keep = data.KeepGameData;
    const FragmentData* flags = data.FragmentData.get();
    // The marks are read before UpdateTabShow runs, because opening a tab clears that tab's mark.
    // The player's flags may be null, in which case their marks count as not set.
    mypuzzle::InitialTabInput in;
    in.photoUnlock = _photoUnlock;
    in.galleryGuide = _galaryGuide;
    in.photoFeatureOpen = PhotoFeatureOpen();
    in.photosHaveUnlock = flags && flags->PhotosHaveUnlock;
    in.enterPhotoLevel = keep.EnterPhotoLevel;
    in.haveNewCollection = flags && flags->HaveGetNewCollection;
    in.collectionOver = keep.CollectionOverLevelData.has_value();
    in.haveNewGallery = flags && flags->HaveGetNewGallery;
    const mypuzzle::InitialTab initial = mypuzzle::ChooseInitialTab(in);
    // Dropped once used, so the next opening of the library is not sent to Photos by the same
    // return.
    if (initial.clearEnterPhotoLevel) keep.EnterPhotoLevel = false;
    _currTabType = static_cast<int>(initial.tab);

    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_deleteBtn) AddButtonClick(_deleteBtn.get(), [this] { SetEditMode(true); });
    if (_cancelDelBtn) AddButtonClick(_cancelDelBtn.get(), [this] { SetEditMode(false); });
    if (_levelBtn) AddButtonClick(_levelBtn.get(), [this] { NextLevel(); });
    if (_getCollectionBtn)
        AddButtonClick(_getCollectionBtn.get(),
                       [] { EventManager::Instance().PostNameEvent(EventName::EnterCollectionPanel); });
    if (_createLevelBtn) AddButtonClick(_createLevelBtn.get(), [this] { CreatePhotoLevel(); });
    if (_confirmDeleteBtn) AddButtonClick(_confirmDeleteBtn.get(), [this] { ConfirmDelete(); });
    // The tabs get no position callback, since the panel moves the cursor itself in Update. Each
    // tab draws its first state against _currTabType without animation.
    for (int i = 0; i < 4; ++i)
        if (_tabButtons[i])
            _tabButtons[i]->SetTabData(i, _currTabType, [this](int tab) { OnTabSelect(tab); }, {});

    UpdateTabShow(_currTabType, false);
    if (currentTab() == PuzzleType::Photos) Analytics("photo_enter");
    engine::Ref<MyPuzzleUIPanel> self = this;
    // Puts the cursor on the opening tab without a slide, using the position and width the tab has
    // a frame from now. The task is tagged with this panel, so OnDestroy can cancel it, and it
    // tests the panel again before touching the cursor.
    DelayTaskManager::Instance().DoNextFrame(
        [self] {
            if (!self || !self->_cursor) return;
            engine::RectTransform* cursor = self->_cursor.get();
            const MyPuzzleTabBtn* tab = self->_tabButtons[self->_currTabType].get();
            if (!tab) return;
            cursor->SetLocalPosition({tab->GetLocalPosition().x, cursor->localPosition().y, 0});
            cursor->SetSizeDelta({tab->GetWidth(), cursor->sizeDelta().y});
        },
        this);
    ParkShine(_saoguangShinyEffectForUgui.get());
    ParkShine(_saoguangCollectionsShinyEffectForUgui.get());
    ParkShine(_saoguangPhotoShinyEffectForUgui.get());
    // Cancelling first leaves a single timer running. The first sweep comes after 0.3 seconds and
    // the following ones every 5 seconds.
    CancelInvoke(kShineInvoke);
    InvokeRepeating(kShineInvoke, &MyPuzzleUIPanel::PlayShines, mypuzzle::kShineFirstDelay,
                    mypuzzle::kShineRepeat);
}

// Delayed tasks are cancelled first so that none runs on a panel being torn down. The rows are
// recycled and the grey material dropped before unused assets are unloaded, so what they alone
// held can go in the same pass. BackToMain is posted however the panel came to be removed.
void MyPuzzleUIPanel::OnDestroy() {
    DelayTaskManager::Instance().CancelAll(this);
    _greyMaterial.reset();
    StopBubble();
    RecycleListCells();
    engine::AssetStore::Instance().UnloadUnusedAssets();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

// Moves the cursor only while _changeTab is set. The target is read from the tab again in each
// frame, so the slide ends where the tab is at that moment. The width changes to the new tab's on
// arrival, not during the slide. If the current tab has no button, the slide is given up.
void MyPuzzleUIPanel::Update() {
    UIPanel::Update();
    if (!_changeTab || !_cursor) return;
    const MyPuzzleTabBtn* tab = _tabButtons[_currTabType].get();
    if (!tab) {
        _changeTab = false;
        return;
    }
    engine::RectTransform* cursor = _cursor.get();
    const mypuzzle::CursorStep step = mypuzzle::StepCursor(
        cursor->localPosition().x, tab->GetLocalPosition().x, _changeSpeed, engine::Time::deltaTime());
    cursor->SetLocalPosition({step.x, cursor->localPosition().y, cursor->localPosition().z});
    if (step.arrived) {
        cursor->SetSizeDelta({tab->GetWidth(), cursor->sizeDelta().y});
        _changeTab = false;
    }
}

// ---- Tabs --------------------------------------------------------------------------------------

float MyPuzzleUIPanel::TabX(int tab) const {
    const MyPuzzleTabBtn* button = tab >= 0 && tab < 4 ? _tabButtons[tab].get() : nullptr;
    return button ? button->GetLocalPosition().x : 0.0f;
}

// Handles a tap on a tab. The create button's bubble is stopped before the switch, as another tab
// may hide that button.
void MyPuzzleUIPanel::OnTabSelect(int tab) {
    StopBubble();
    UpdateTabShow(tab, true);
    if (static_cast<PuzzleType>(tab) == PuzzleType::Photos) Analytics("photo_enter");
}

// The old position must be read before _currTabType is overwritten, or the distance would come out
// as zero. ClearNewMark must come before RefreshRedPoints, so that the tab just opened loses its
// red point at once.
void MyPuzzleUIPanel::UpdateTabShow(int tab, bool withAnim) {
    const float oldX = TabX(_currTabType);
    _currTabType = tab;
    for (auto& button : _tabButtons)
        if (button) button->UpdateTabState(tab, withAnim);
    if (_myPuzzleList) _myPuzzleList->LoadData(static_cast<PuzzleType>(tab));
    // The speed is set so that each slide lasts about 0.2 seconds whatever its length: 400 units
    // give 2000 a second. Showing the same tab again gives speed 0, which StepCursor treats as
    // arrived, so the cursor snaps and the slide ends in one frame.
    _changeSpeed = std::fabs(TabX(tab) - oldX) / mypuzzle::kCursorSlideSeconds;
    _changeTab = true;
    if (!_initLevelBtn) FillNextLevelButton();
    ClearNewMark(tab);
    RefreshRedPoints();
}

void MyPuzzleUIPanel::FillNextLevelButton() {
    // Set before the level is looked up, so the button is filled once and not on each tab change.
    // OnChangeLanguage resets it to have the words written again.
    _initLevelBtn = true;
    ActivityManager& path = ActivityManager::Instance();
    const int index = path.GetCurrentCanPlayIndex();
    const LevelInfoActivityData* level = path.GetLevelInfo(index);
    if (!level) return;
    const int difficulty = level->LevelDifficulty;
    for (int i = 0; i < 3; ++i) Show(_levelText[i], i == difficulty);
    Show(_levelPieceAward, difficulty > 0);
    if (_levelPieceAwardText) _levelPieceAwardText->SetText("x" + std::to_string(level->PieceAward));
    // The label, like the button's picture below, follows the difficulty. The index counts from
    // zero and the player's number from one, so index 11 is shown as 12.
    const int label = difficulty == 0 ? 0 : (difficulty == 1 ? 1 : 2);
    if (_levelText[label])
        _levelText[label]->SetText(
            LocalizationManager::FormatLocalized(Localized(mypuzzle::kLevelNumberKey), index + 1));
    const char* sprite =
        difficulty == 0 ? "cm_btn_special_g" : (difficulty == 1 ? "cm_btn_special_p" : "cm_btn_special_r");
    if (_levelBtnImage) {
        // If the atlas has no such sprite, the button keeps the picture it has. The width is set
        // either way and the height is left alone.
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", sprite))
            _levelBtnImage->SetSprite(s);
        auto* rt = static_cast<engine::RectTransform*>(_levelBtnImage->transform());
        rt->SetSizeDelta({kLevelButtonWidth, rt->sizeDelta().y});
    }
}

// Opening a tab counts as having seen what is new on it. The records are written only when a mark
// was really set, so moving between tabs with nothing new saves nothing.
void MyPuzzleUIPanel::ClearNewMark(int tab) {
    GameDataManager& data = Data();
    FragmentData* flags = data.FragmentData.get();
    if (!flags) return;
    bool changed = false;
    switch (static_cast<PuzzleType>(tab)) {
        case PuzzleType::Collections:
            if (flags->HaveGetNewCollection) {
                flags->HaveGetNewCollection = false;
                data.SaveFragmentData();
                changed = true;
            }
            break;
        case PuzzleType::Gallery:
            if (flags->HaveGetNewGallery) {
                flags->HaveGetNewGallery = false;
                data.SaveFragmentData();
                changed = true;
            }
            break;
        case PuzzleType::Photos:
            // Looking at the tab while the photo feature is still locked does not count as seeing
            // the unlock. The mark therefore stays unset, and ChooseInitialTab can still open on
            // Photos once the feature is available.
            if (PhotoFeatureOpen() && !flags->PhotosHaveUnlock) {
                flags->SetPhotosHaveUnlock(true, true);
                changed = true;
            }
            break;
        default:
            break;
    }
    // The library button's red point depends on these marks, so it is told to refresh, one frame
    // later and only after a change.
    if (changed)
        DelayTaskManager::Instance().DoNextFrame([] {
            EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint,
                                                    FunctionType::MyPuzzle);
        });
}

// Only new collections and new gallery pictures raise a point here; Levels and Photos are switched
// off each time. With no records loaded, all four are off.
void MyPuzzleUIPanel::RefreshRedPoints() {
    const FragmentData* flags = Data().FragmentData.get();
    auto set = [this](PuzzleType type, bool visible) {
        if (auto& tab = _tabButtons[static_cast<int>(type)]) tab->SetRedPointVisible(visible);
    };
    set(PuzzleType::Levels, false);
    set(PuzzleType::Photos, false);
    set(PuzzleType::Collections, flags && flags->HaveGetNewCollection);
    set(PuzzleType::Gallery, flags && flags->HaveGetNewGallery);
}

// ---- The action area ---------------------------------------------------------------------------

void MyPuzzleUIPanel::ParkShine(engine::ShineSweep* shine) {
    if (shine) shine->SetLocation(1.0f);
}

// The timer covers the shines of all the action buttons, whichever tab is open, so visibility
// decides which ones play. The last test also catches a shine whose own object and parent are on
// while something higher up is hidden.
void MyPuzzleUIPanel::PlayShines() {
    for (engine::ShineSweep* shine :
         {_saoguangShinyEffectForUgui.get(), _saoguangCollectionsShinyEffectForUgui.get(),
          _saoguangPhotoShinyEffectForUgui.get()}) {
        if (!shine || !shine->gameObject()->activeSelf()) continue;
        const engine::Transform* parent = shine->transform()->parent();
        if (parent && !parent->gameObject()->activeSelf()) continue;
        if (!shine->gameObject()->activeInHierarchy()) continue;
        shine->Play();
    }
}

// The price shows only when the next puzzle would cost gold, that is, with no ticket held. Without
// the user's record the price is hidden too. The word then moves from x = -90 to 0, its height
// unchanged.
void MyPuzzleUIPanel::SetPriceMarks() {
    const bool noTicket = Data().UserData && Data().UserData->GetItemCount(ItemType::CreatePhoto) < 1;
    Show(_createLevelGoldIcon, noTicket);
    Show(_createLevelGoldText, noTicket);
    // The word sits beside the price, and in the middle without it.
    if (engine::Transform* word = _createLevelBtn ? _createLevelBtn->transform()->Find("Text") : nullptr) {
        auto* rt = static_cast<engine::RectTransform*>(word);
        rt->SetAnchoredPosition({noTicket ? kCreateWordX : 0.0f, rt->anchoredPosition().y});
    }
}

// Arrives after the list has recounted, so it uses the tab open now rather than one passed along.
// The messages and the delete button depend on n; the action buttons depend on the tab and on
// whether its feature is unlocked. A shine whose button is switched off is parked, so that no
// half-finished sweep is left on it.
void MyPuzzleUIPanel::OnPuzzleListCount(const int& n) {
    const PuzzleType t = currentTab();
    Show(_noCollections, t == PuzzleType::Collections && n == 0);
    Show(_noPhotoss, t == PuzzleType::Photos && n == 0);
    Show(_noGallery, t == PuzzleType::Gallery && n == 0);
    Show(_deleteBtn, t == PuzzleType::Photos && n > 0);
    const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
    switch (t) {
        case PuzzleType::Levels:
            // The button itself is on, and its holder decides whether it is seen: with no next
            // level to play, the whole block is hidden.
            ShowParent(_levelBtn, ActivityManager::Instance().GetLevelInfo(
                                      ActivityManager::Instance().GetCurrentCanPlayIndex()) != nullptr);
            Show(_levelBtn, true);
            Show(_createLevelBtn, false);
            Show(_getCollectionBtn, false);
            ParkShine(_saoguangPhotoShinyEffectForUgui.get());
            ParkShine(_saoguangCollectionsShinyEffectForUgui.get());
            break;
        case PuzzleType::Collections:
            Show(_createLevelBtn, false);
            ParkShine(_saoguangPhotoShinyEffectForUgui.get());
            // While collections are locked, the next-level button stands in for the one that leads
            // to them, and the empty message names the level that unlocks them. Both branches set
            // the text, since the tab may have been filled before the unlock.
            if (FeatureOpen(FunctionType::Collections)) {
                Show(_levelBtn, false);
                ParkShine(_saoguangShinyEffectForUgui.get());
                Show(_getCollectionBtn, true);
                ShowParent(_getCollectionBtn, true);
                if (_noCollectionsText) _noCollectionsText->SetKey(mypuzzle::kNoCollectionsKey);
            } else {
                Show(_levelBtn, true);
                ShowParent(_levelBtn, true);
                Show(_getCollectionBtn, false);
                ParkShine(_saoguangCollectionsShinyEffectForUgui.get());
                if (_noCollectionsText)
                    _noCollectionsText->SetText(LocalizationManager::FormatLocalized(
                                                    Localized(mypuzzle::kUnlockAtKey),
                                                    unlocks.GetUnlockLevel(FunctionType::Collections)),
                                                true);
            }
            break;
        case PuzzleType::Photos:
            Show(_getCollectionBtn, false);
            ShowParent(_createLevelBtn, true);
            // The same exchange as for collections: an unlocked feature offers the create button,
            // a locked one the next level and the unlock message. The create button also stays
            // hidden in edit mode, because a recount can arrive while photos are being picked for
            // deletion.
            if (PhotoFeatureOpen()) {
                Show(_levelBtn, false);
                ParkShine(_saoguangShinyEffectForUgui.get());
                Show(_createLevelBtn, !_editMode);
                SetPriceMarks();
                if (_noPhotosText) _noPhotosText->SetKey(mypuzzle::kNoPhotosKey);
            } else {
                Show(_levelBtn, true);
                ShowParent(_levelBtn, true);
                Show(_createLevelBtn, false);
                ParkShine(_saoguangPhotoShinyEffectForUgui.get());
                if (_noPhotosText)
                    _noPhotosText->SetText(LocalizationManager::FormatLocalized(
                                               Localized(mypuzzle::kUnlockAtKey),
                                               unlocks.GetUnlockLevel(FunctionType::CustomLevel)),
                                           true);
            }
            break;
        // The gallery has nothing to start from here, so the action block is hidden and all three
        // shines are parked.
        default:
            ShowParent(_levelBtn, false);
            ParkShine(_saoguangShinyEffectForUgui.get());
            ParkShine(_saoguangCollectionsShinyEffectForUgui.get());
            ParkShine(_saoguangPhotoShinyEffectForUgui.get());
            if (t == PuzzleType::Gallery && _noGalleryText) _noGalleryText->SetKey(mypuzzle::kNoGalleryKey);
            break;
    }
}

// The list first recounts the tab it has open; the tab named by the event is then shown without
// animation and loaded from its top.
void MyPuzzleUIPanel::OnRefreshPuzzleList(const PuzzleType& type) {
    if (_myPuzzleList) _myPuzzleList->RefreshList();
    UpdateTabShow(static_cast<int>(type), false);
}

void MyPuzzleUIPanel::OnUpdateItemCount(const ItemType& type) {
    if (type == ItemType::CreatePhoto) SetPriceMarks();
}

// Clearing the flag makes UpdateTabShow fill the next-level button again in the new language. The
// reload also brings a new count, and OnPuzzleListCount then rebuilds the messages that were
// formatted with a level number.
void MyPuzzleUIPanel::OnChangeLanguage(const EventObject&) {
    _initLevelBtn = false;
    UpdateTabShow(_currTabType, false);
}

void MyPuzzleUIPanel::OnUpdateNoPhotoVisible(const bool& visible) {
    if (_noPhotosText) _noPhotosText->gameObject()->SetActive(visible);
}

void MyPuzzleUIPanel::NextLevel() {
    if (GameTools::CheckCanEnterNextLevel()) ActivityManager::Instance().EnterNextLevel();
}

// ---- The photo ticket and the pick -------------------------------------------------------------

void MyPuzzleUIPanel::StopBubble() {
    // _bubbleAnimData is meaningful only after guide step 2 has started the animation. The flag
    // guards that and makes repeated calls harmless, so callers need not know whether it runs.
    if (!_bubblePlaying) return;
    _bubblePlaying = false;
    if (_createLevelBtn) GameTools::StopBubbleAnim(_createLevelBtn->transform(), _bubbleAnimData, 1.0f);
}

// Having a ticket, held or just bought, leads on to the photo picker. Too little gold opens the
// shop instead, and a payment that did not go through ends here with nothing opened.
void MyPuzzleUIPanel::CreatePhotoLevel() {
    StopBubble();
    switch (mypuzzle::TakePhotoTicket()) {
        case mypuzzle::TicketResult::NotEnoughGold:
            UIManager::Instance().ShowPanelAsync(
                mypuzzle::kShopPanelName, {}, true, {}, {},
                [](UIPanel*) {
                    // These are posted from the panel's callback rather than straight after the
                    // call, since the shop opens asynchronously.
                    EventManager& events = EventManager::Instance();
                    events.PostNameEvent(EventName::CheckDailyBonus);
                    events.PostNameEvent(EventName::ShopCheckTask);
                },
                {},
                [] { LogUtility::LogWarning("my puzzles: the shop \"ShopUIPanel\" could not be opened"); });
            return;
        case mypuzzle::TicketResult::NotPaid:
            return;
        case mypuzzle::TicketResult::Held:
        case mypuzzle::TicketResult::Bought:
            break;
    }
    // The ticket is spent by the crop panel once the puzzle is made.
    OpenSelectPhoto(false);
}

// With waitTime, a touch-blocking panel covers the screen for one second and is removed just
// before the picker opens. Otherwise the picker opens on the next frame.
void MyPuzzleUIPanel::OpenSelectPhoto(bool waitTime) {
    if (waitTime) {
        UIManager::Instance().ShowPanel(mypuzzle::kIgnoreTouchPanelName, {}, false);
        DelayTimeToDo(1.0f, [this] {
            UIManager::Instance().RemovePanel(mypuzzle::kIgnoreTouchPanelName, {}, false);
            PickPhoto();
        });
        return;
    }
    DoNextFrame([this] { PickPhoto(); });
}

void MyPuzzleUIPanel::PickPhoto() {
    Log("开始调用接口");
    // The callback captures nothing of this panel, so it does not matter if the panel has gone by
    // the time the player has chosen. A file that cannot be loaded is logged and the crop panel
    // stays closed; the ticket is then still held for another try.
    NativeCall::OpenPhoto(
        NativeCall::TextCallback([](const std::string& path) {
            Log("收到调用返回");
            std::string error;
            Log("准备加载图片");
            std::shared_ptr<engine::Texture2D> picture = mypuzzle::LoadPickedPhoto(path, error);
            if (!picture) {
                Log(FileUtility::FileExisted(path) ? "图片为空" : "文件不存在");
                LogUtility::LogWarning("my puzzles: the picked photo " + path + " cannot be used: " + error);
                return;
            }
            Log("准备西安市界面");
            // The picture is handed over by event once the crop panel has been opened, as firing
            // it earlier would find no listener. The captured pointer keeps the picture alive
            // until then.
            UIManager::Instance().ShowPanelAsync(
                mypuzzle::kCropPanelName, {}, true, {}, {},
                [picture](UIPanel*) {
                    EventManager::Instance().FireValueEvent(EventName::CropTexture, picture);
                },
                {},
                [] {
                    LogUtility::LogWarning(
                        "my puzzles: the crop panel \"CropImageUIPanel\" could not be opened");
                });
        }),
        true);
}

// ---- Edit mode and the deletion ----------------------------------------------------------------

void MyPuzzleUIPanel::SetEditMode(bool enable) {
    // The list's SetEditMode does not recount, so no PuzzleListCount follows and the buttons have
    // to be set here. The photo count comes from the records, which after a deletion already hold
    // the remaining number.
    _editMode = enable;
    const int s = static_cast<int>(Data().GetMyPhotoLevelList().size());
    Show(_rightTopNode, !enable);
    Show(_topDeleteCoverNode, enable);
    Show(_confirmDeleteBtn, enable);
    Show(_createLevelBtn, !enable && PhotoFeatureOpen());
    Show(_noPhotoss, !enable && s == 0);
    // The selection is emptied on entering and on leaving, so old picks never carry over. It has
    // to happen before UpdateConfirmDeleteBtn reads the count and before the list redraws its
    // cells.
    Data().ClearSelectLevels();
    if (enable)
        UpdateConfirmDeleteBtn();
    else
        ParkShine(_saoguangPhotoShinyEffectForUgui.get());
    if (_myPuzzleList) _myPuzzleList->SetEditMode(enable);
    Show(_deleteBtn, s > 0);
}

// Matches the delete button to the number of photos picked. With none it takes no taps and is
// drawn grey with the plain label; from one upwards it has its normal material, a red outline and
// the count in its text.
void MyPuzzleUIPanel::UpdateConfirmDeleteBtn() {
    if (!_confirmDeleteBtn) return;
    const int k = Data().GetSelectLevelCount();
    _confirmDeleteBtn->SetInteractable(k > 0);
    auto* image = _confirmDeleteBtn->gameObject()->GetComponent<engine::Image>();
    engine::Transform* label = _confirmDeleteBtn->transform()->Find("Text (Legacy)");
    auto* text = label ? label->gameObject()->GetComponent<LocalizationText>() : nullptr;
    if (k < 1) {
        // The grey material is built on first need and kept until the panel is destroyed. If the
        // shader cannot be found, a built-in grey material takes its place.
        if (!_greyMaterial) {
            std::shared_ptr<Shader> shader = ShaderManager::Instance().GetShader("ImageGrey");
            engine::Material material = shader ? shader->material() : engine::Material::Grey(1.0f);
            material.SetFloat("_Grey", 1.0f);
            _greyMaterial = material;
        }
        if (image) image->SetMaterial(*_greyMaterial);
        if (text) text->SetOutLineColor({0x6e / 255.0f, 0x6e / 255.0f, 0x6e / 255.0f, 1});
        if (_confirmDeleteText) _confirmDeleteText->SetKey(mypuzzle::kDeleteNoneKey);
    } else {
        // An empty material takes the grey one off again.
        if (image) image->SetMaterial(engine::Material{});
        if (text) text->SetOutLineColor({0xaa / 255.0f, 0x1d / 255.0f, 0x2e / 255.0f, 1});
        if (_confirmDeleteText)
            _confirmDeleteText->SetText(
                LocalizationManager::FormatLocalized(Localized(mypuzzle::kDeleteCountKey), k), true);
    }
}

// The action passed as the close action is what the dialog's confirm button runs; see
// DeleteLevelConfigmUIPanel::OnEnter.
void MyPuzzleUIPanel::ConfirmDelete() {
    engine::Ref<MyPuzzleUIPanel> self = this;
    UIManager::Instance().ShowPanelAsync(
        mypuzzle::kDeletePanelName, {}, true, {}, UIPanel::Action([self] {
            UIManager::Instance().RemovePanel(mypuzzle::kDoubleAlertPanelName);
            // Gallery is the value on which the deletion runs for photo puzzles.
            GameDataManager::Instance().DeleteSelectLevels(PuzzleType::Gallery);
            if (!self) return;
            self->SetEditMode(false);
            if (self->_myPuzzleList) self->_myPuzzleList->RefreshList();
        }));
}

// ---- Guide step 2 ------------------------------------------------------------------------------

void MyPuzzleUIPanel::OnShowPhotoUnlockGuideStep2(const EventObject&) {
    // The label, position and text are taken now, so the later callbacks need nothing from this
    // panel. Without a create button, the guide points at the panel's own position.
    engine::Ref<LocalizationText> noPhotos = _noPhotosText;
    const engine::Vector3 position =
        _createLevelBtn ? _createLevelBtn->transform()->position() : transform()->position();
    const std::string tip = Localized(mypuzzle::kPhotoGuideKey);
    UIManager::Instance().ShowPanelAsync(
        mypuzzle::kSingleHandGuidePanelName, {}, true, {},
        [noPhotos] {
            DelayTaskManager::Instance().DoNextFrame([noPhotos] {
                // The event turns the message on through OnUpdateNoPhotoVisible; the fade then
                // starts from alpha 0 and reaches 1 in half a second. An existing canvas group is
                // reused, so showing the guide again does not add a second one.
                EventManager::Instance().FireValueEvent<bool>(EventName::UpdateNoPhotoVisible, true);
                if (!noPhotos) return;
                auto* group = noPhotos->gameObject()->GetComponent<engine::CanvasGroup>();
                if (!group) group = noPhotos->gameObject()->AddComponent<engine::CanvasGroup>();
                group->SetAlpha(0);
                engine::Tween::DOFade(group, 1.0f, kNoPhotoFade).SetTarget(group);
            });
        },
        // The guide hears where to point once it is there to listen.
        [position, tip](UIPanel*) {
            DelayTaskManager::Instance().DoNextFrame([position, tip] {
                EventManager::Instance().FireValueEvent(EventName::RealShowPhotoUnlockStep2,
                                                        OtherGuideData{position, tip});
            });
        });
    if (_createLevelBtn) {
        // A bubble already running is stopped first, since its data is about to be overwritten and
        // could not be used to stop it afterwards.
        StopBubble();
        _bubbleAnimData = GameTools::PlayBubbleAnim(_createLevelBtn->transform(), 1.0f, -1, false, 1.0f);
        _bubblePlaying = true;
    }
}

// ---- Close -------------------------------------------------------------------------------------

void MyPuzzleUIPanel::DoKeyBack(int64_t) {
    // In edit mode the back key does nothing, and the mode is left through its own buttons.
    if (_editMode) return;
    ClosePanel();
}

void MyPuzzleUIPanel::ClosePanel() {
    // A second tap or back key during the closing would otherwise fire the event and remove the
    // panel twice. The flag is not reset here, so one panel closes once.
    if (_closing) return;
    _closing = true;
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(mypuzzle::kPanelName);
}

void MyPuzzleUIPanel::RecycleListCells() {
    if (_myPuzzleList) _myPuzzleList->RecycleAll();
}

void MyPuzzleUIPanel::RefreshList() {
    if (_myPuzzleList) _myPuzzleList->RefreshList();
}

// ---- The confirmation --------------------------------------------------------------------------

void DeleteLevelConfigmUIPanel::OnEnter(Action onComplete, bool withAnim, const std::any& data,
                                        Action closeCallback, BoolAction boolCloseCallback) {
    // The close action given at opening is what confirm runs; cancel and close run nothing.
    _confirmAction = std::move(closeCallback);
    // The base class gets an empty close action in its place, which ties the deletion to Confirm
    // and not to the panel's removal.
    UIPanel::OnEnter(std::move(onComplete), withAnim, data, {}, std::move(boolCloseCallback));
}

void DeleteLevelConfigmUIPanel::Start() {
    UIPanel::Start();
    AudioManager::Instance().PlaySound("SoundCommon/PopUp");
    if (_confirmBtn) AddButtonClick(_confirmBtn.get(), [this] { Confirm(); });
    if (_cancelBtn) AddButtonClick(_cancelBtn.get(), [this] { Close(); });
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
}

void DeleteLevelConfigmUIPanel::Confirm() {
    // The action is moved out and cleared before it runs, so a second tap while the panel is
    // closing finds nothing to run. The dialog closes even when no action was given.
    Action action = std::move(_confirmAction);
    _confirmAction = nullptr;
    if (action) action();
    Close();
}

void DeleteLevelConfigmUIPanel::Close() {
    UIManager::Instance().RemovePanel(mypuzzle::kDeletePanelName);
}

}  // namespace tessavel
