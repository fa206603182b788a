/*
 * Runs both pop-ups through a common base: Start calls DressPanel, which picks the theme's art,
 * title and tip, then BaseStart, which loads pictures, marks the rewards and starts a one-second
 * tick. The subclasses differ in the moment UpdateTime counts to (the event's start or its end),
 * in the start button's conditions and in how the countdown text is chosen. DressPanel must come
 * first because BaseStart and the tick read the theme id, picture names and colours it stores.
 * Loaded pictures are held until OnDestroy, which gives them back and fires the close callback.
 */
#include "events/loop_merge/ui/NewMergeNoticeUIPanel.h"

#include <utility>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/BorrowTexture.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeButtonRules.h"
#include "events/loop_merge/ui/NewMergeNoticeRules.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "level/launch/LaunchServices.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

// InvokeRepeating and CancelInvoke are paired by this name; with different strings StopTick would
// not stop the tick.
constexpr const char* kTickInvoke = "UpdateTime";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
// The petals' place over the title, in the title's parent.
constexpr float kFlowerY = 805.0f;
constexpr const char* kGalleryPreview = "ShowGalleryUIPanel";
constexpr const char* kHeadPreview = "ShowHeadAndFrameUIPanel";

LoopActivityManager& Schedule() {
    return LoopActivityManager::Instance();
}

// Turns a layout id into an array slot: 20002 gives 2. Anything outside 20000 to 20003, such as
// the 0 of the header theme, gives -1, which callers must test before indexing.
int LayoutIndex(int layout) {
    return layout >= 20000 && layout <= 20003 ? layout - 20000 : -1;
}

ILaunchMainPath& MainPath() {
    return LaunchServices::Instance().mainPath();
}

}  // namespace

// ---- Base ---------------------------------------------------------------------------------------------

void NewMergeNoticeUIBase::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_closeBtnCanvasGroup", _closeBtnCanvasGroup);
    v.Field("_startBtn", _startBtn);
    v.Field("_bgImage", _bgImage);
    v.Field("_borderImage", _borderImage);
    v.Field("_firstRewardBtn", _firstRewardBtn);
    v.Field("_secondRewardBtn", _secondRewardBtn);
    v.Field("_thirdRewardBtn", _thirdRewardBtn);
    v.Field("_firstRewardImage", _firstRewardImage);
    v.Field("_secondRewardImage", _secondRewardImage);
    v.Field("_secondRewardBgImage", _secondRewardBgImage);
    v.Field("_secondFramePieceImage", _secondFramePieceImage);
    v.Field("_thirdRewardImage", _thirdRewardImage);
    v.Field("_titleTipText", _titleTipText);
    v.Field("_tipText", _tipText);
    v.Field("_cutdownText", _cutdownText);
    v.Field("_timePointer", _timePointer);
    // Field names are built from the slot number and have to match the names the templates bind,
    // so renaming one side leaves the slot unbound.
    for (int i = 0; i < 3; ++i) {
        v.Field("_rewardGetOver_" + std::to_string(i), _rewardGetOver[size_t(i)]);
        v.Field("_rewardCanvasGroup_" + std::to_string(i), _rewardCanvasGroup[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i) v.Field("_titleBgImage_" + std::to_string(20000 + i), _titleBgImages[size_t(i)]);
}

// The level picture may arrive after BaseStart has shown the panel, so the panel listens for
// finished loads while it is enabled. OnDisable must unregister the same method.
void NewMergeNoticeUIBase::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this, &NewMergeNoticeUIBase::OnTextureLoaded);
}

void NewMergeNoticeUIBase::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &NewMergeNoticeUIBase::OnTextureLoaded);
}

// Loads a sprite and keeps its asset in _handles, so the returned raw pointer stays usable until
// OnDestroy releases it. A key asked for twice is stored twice and released twice, which keeps
// loads and releases even. Null means missing or not a sprite.
engine::Sprite* NewMergeNoticeUIBase::KeepSprite(const std::string& key) {
    auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) {
        LogUtility::LogWarning("NewMergeNotice: missing picture " + key);
        // The load succeeded but the object is of another type; it never reaches _handles, so it
        // is released here to balance the load.
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        return nullptr;
    }
    _handles.emplace_back(key, std::move(asset));
    return sprite;
}

engine::Sprite* NewMergeNoticeUIBase::ThemeSprite(const std::string& relative) {
    return relative.empty() ? nullptr : KeepSprite(std::string(newmergenotice::kPictureFolder) + relative);
}

// Applies the parts of the theme both panels share: buttons, title layout, decoration, outline and
// tip. Returns false for a theme without a dressing, before any title object is touched. Widgets
// are tested one by one, so a template may leave some out.
bool NewMergeNoticeUIBase::Dress(bool openPanel) {
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStartBtnClick(); });
    _themeId = Schedule().GetThemeId();
    const std::optional<newmergenotice::Dressing> d = newmergenotice::DressingFor(_themeId, openPanel);
    if (!d) {
        LogUtility::LogWarning("NewMergeNotice: no dressing for theme " + std::to_string(_themeId));
        return false;
    }
    // With index -1 no slot matches and every title image is hidden, leaving the title to the
    // theme header that BaseStart adds.
    for (size_t i = 0; i < _titleBgImages.size(); ++i)
        if (_titleBgImages[i]) _titleBgImages[i]->gameObject()->SetActive(int(i) == LayoutIndex(d->titleLayout));
    if (const int li = LayoutIndex(d->titleLayout); li >= 0 && _titleBgImages[size_t(li)]) {
        engine::Image* title = _titleBgImages[size_t(li)].get();
        // A picture that fails to load leaves the template's own sprite in place instead of
        // blanking the title.
        if (engine::Sprite* s = ThemeSprite(d->titleBgSprite)) title->SetSprite(s);
        if (d->titleChildKey && title->transform()->childCount() > 0)
            if (auto* text = title->transform()->GetChild(0)->gameObject()->GetComponent<LocalizationText>())
                text->SetKey(d->titleChildKey);
        // One theme has at most one decoration, so both branches can share _titleParticleHandle.
        // The handle is kept as long as the panel, and the created object goes to a different
        // member in each branch.
        if (d->decoration == newmergenotice::Decoration::HeartParticle) {
            _titleParticle = newmergetitle::AddTitleEffect(newmergetitle::Effect::Hearts, title->transform(), 0,
                                                           ThemeSprite(newmergetitle::kHeartPicture),
                                                           _titleParticleHandle);
        } else if (d->decoration == newmergenotice::Decoration::FlowerTitle) {
            _titleSpineAnim = newmergetitle::AddTitleEffect(newmergetitle::Effect::Flowers, title->transform(),
                                                            kFlowerY, nullptr, _titleParticleHandle);
            if (openPanel && _titleTipText) _titleTipText->transform()->SetLocalPosition({0, 527, 0});
        }
    }
    if (d->centreBackground && _bgImage) _bgImage->transform()->SetLocalPosition({0, 0, 0});
    // Only the names are stored here; BaseStart loads the two pictures, after the dessert theme
    // has moved the background.
    _background = d->background;
    _border = d->border;
    if (_titleTipText) {
        _titleTipText->SetKey(d->titleKey);
        if (auto* outline = _titleTipText->gameObject()->GetComponent<engine::Outline>())
            outline->SetEffectColor(d->titleOutline);
    }
    if (_tipText) {
        LocalizationManager& texts = LocalizationManager::Instance();
        const int level = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::NewMerge);
        // The opening pop-up shows the locked text with the unlock level whatever the unlock
        // state. The notice picks between the unlocked and the locked text.
        if (openPanel)
            _tipText->SetText(LocalizationManager::FormatLocalized(texts.GetLocalizationString(newmergenotice::kLockedTipKey),
                                                                  level, LoopActivityThemeAssets::GetMergeOpenUIColor()),
                              true);
        else if (GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::NewMerge))
            _tipText->SetKey(newmergenotice::kUnlockedTipKey);
        else
            _tipText->SetText(
                LocalizationManager::FormatLocalized(texts.GetLocalizationString(newmergenotice::kLockedTipKey), level),
                true);
    }
    // Only the hearts move behind the title after half a second; the petals are held in
    // _titleSpineAnim, which this step does not touch.
    DelayTimeToDo(0.5f, [this] { ChangeTitleParticleParent(); });
    return true;
}

// A failed dressing closes the panel and skips BaseStart, so no sound plays, no picture loads and
// no tick starts.
void NewMergeNoticeUIBase::Start() {
    UIPanel::Start();
    if (!DressPanel()) {
        ClosePanel();
        return;
    }
    BaseStart();
}

// Fills in the panel once it is dressed. The order matters: reward ids are read before the
// pictures named after them, and the theme header is built before the first UpdateTime, since it
// may supply the text and hand that call writes to.
void NewMergeNoticeUIBase::BaseStart() {
    if (_firstRewardBtn)
        AddButtonClick(_firstRewardBtn.get(), [this] {
            // The id is copied because the preview opens asynchronously and this panel may be gone
            // when the callback runs; the callback therefore must not use this panel.
            const int id = _rewardLevelId;
            UIManager::Instance().ShowPanelAsync(kGalleryPreview, {}, true, {}, {}, [id](UIPanel*) {
                EventManager::Instance().FireValueEvent(EventName::ShowGalleryLevelId, id);
            });
        });
    if (_secondRewardBtn)
        AddButtonClick(_secondRewardBtn.get(),
                       [this] { OpenPreview(kHeadPreview, int(ItemType::HeadFrame), _rewardHeadFrameId); });
    if (_thirdRewardBtn)
        AddButtonClick(_thirdRewardBtn.get(), [this] { OpenPreview(kHeadPreview, int(ItemType::Head), _rewardHeadId); });
    UiServices::Instance().PlaySound(kPopUpSound);
    // Without a row the three ids keep their earlier values, and the pictures below are looked up
    // with those.
    if (const LoopActivityData* row = Schedule().GetLoopActivityData()) {
        _rewardLevelId = row->PictureId;
        _rewardHeadId = row->HeadId;
        _rewardHeadFrameId = row->HeadFrameId;
    }
    // The dessert theme has no layout slot, so its title and countdown come from a separate header
    // template instantiated under the background.
    if (_themeId == 20006) {
        if (_bgImage) {
            _bgImage->transform()->SetLocalPosition({0, -18, 0});
            _headerHandle = engine::AssetStore::Instance().Load<engine::Template>(newmergenotice::kThemeHeader20006Key);
            if (_headerHandle)
                if (engine::GameObject* go = _headerHandle->Instantiate(_bgImage->transform(), false)) {
                    go->SetActive(true);
                    go->transform()->SetLocalScale({1, 1, 1});
                    if (auto* header = go->GetComponentInChildren<LoopActivityThemeHeader>(true)) {
                        // From here the tick drives the header's text and hand. Both replace
                        // whatever the template bound, so a header lacking one of them leaves that
                        // part without a countdown display.
                        _cutdownText = header->cutdownText;
                        _timePointer = header->timePointer;
                        if (header->titleBgImage)
                            if (engine::Sprite* t = ThemeSprite("20006/dessert_header_01")) header->titleBgImage->SetSprite(t);
                        if (header->cutdownBgImage)
                            if (engine::Sprite* p = ThemeSprite("20006/dessert_header_02")) header->cutdownBgImage->SetSprite(p);
                    }
                }
        }
        // Set even when there is no background or the header failed to load: the theme's picture
        // is fixed, and OnTextureLoaded must not replace it with the level's.
        _fixedPicture = true;
    }
    if (_bgImage)
        if (engine::Sprite* s = ThemeSprite(_background)) _bgImage->SetSprite(s);
    if (_borderImage)
        if (engine::Sprite* s = ThemeSprite(_border)) _borderImage->SetSprite(s);
    // White is the starting value for both colours, handed in by reference for the theme lookup to
    // change.
    engine::Color bg{1, 1, 1, 1}, piece{1, 1, 1, 1};
    LoopActivityThemeAssets::GetMergeHeadFrameColors(_themeId, bg, piece);
    if (_secondRewardImage)
        if (engine::Sprite* s = KeepSprite("Head/headFrame_" + std::to_string(_rewardHeadFrameId)))
            _secondRewardImage->SetSprite(s);
    if (_secondRewardBgImage) _secondRewardBgImage->SetColor(bg);
    if (_secondFramePieceImage) _secondFramePieceImage->SetColor(piece);
    if (_thirdRewardImage)
        if (engine::Sprite* s = KeepSprite("Head/head_" + std::to_string(_rewardHeadId))) _thirdRewardImage->SetSprite(s);
    NewMergeManager& merge = NewMergeManager::Instance();
    // Slot i maps to a reward type through the manager. A reward already received shows its mark
    // and fades to 0.7; the others stay at full alpha.
    for (int i = 0; i < 3; ++i) {
        const bool got = merge.CheckGetRewardWithType(merge.GetRewardType(i));
        if (_rewardGetOver[size_t(i)]) _rewardGetOver[size_t(i)]->gameObject()->SetActive(got);
        if (_rewardCanvasGroup[size_t(i)]) _rewardCanvasGroup[size_t(i)]->SetAlpha(got ? 0.7f : 1.0f);
    }
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    // Any earlier picture is unloaded before the member is overwritten, otherwise the reference to
    // it would be lost and its load never given back.
    if (_texture2D) pictures.UnloadTexture(_texture2D);
    _texture2D = pictures.LoadCommonTexture(_rewardLevelId, true);
    // The fixed picture has its own handle in _fixedTexture, released separately in OnDestroy. The
    // level picture above is still loaded for this theme and still needs its unload.
    if (_fixedPicture) {
        _fixedTexture =
            engine::AssetStore::Instance().Load(newmergenotice::kFixedPicture20006, AssetTypeOf<engine::Texture2D>::type);
        ShowPicture(_fixedTexture ? dynamic_cast<engine::Texture2D*>(_fixedTexture->object()) : nullptr);
    } else {
        ShowPicture(_texture2D.get());
    }
    // The repeating call first fires after one second, so this direct call puts the right time on
    // screen at once.
    UpdateTime();
    InvokeRepeating(kTickInvoke, [this] { UpdateTime(); }, 1.0f, 1.0f);
    // The close button starts invisible, waits 0.7 s and fades in over 0.5 s, so it is fully shown
    // after about 1.2 s. The link ties the tween to the panel's object.
    if (_closeBtnCanvasGroup) {
        _closeBtnCanvasGroup->SetAlpha(0.0f);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetLink(gameObject());
    }
}

// The image only borrows the texture; _texture2D or _fixedTexture holds it and has to last as long
// as it is shown.
void NewMergeNoticeUIBase::ShowPicture(engine::Texture2D* texture) {
    if (!_firstRewardImage) return;
    _firstRewardImage->SetTexture(engine::BorrowTexture(texture));
}

void NewMergeNoticeUIBase::OnTextureLoaded(const std::string& path) {
    // The event reports every loaded texture, so the path is compared with this level's own file.
    // Loads for other levels, and any load under the fixed picture, are ignored.
    if (_fixedPicture || path != FileConfig::GetLevelImagePersistentPath(_rewardLevelId, true)) return;
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    if (_texture2D) pictures.UnloadTexture(_texture2D);
    _texture2D = pictures.LoadCommonTexture(_rewardLevelId, true);
    ShowPicture(_texture2D.get());
}

// Opens a preview panel and sends it the item once it exists; firing the event earlier would find
// no panel listening. Type and id are captured by value, so the callback does not depend on this
// panel still being alive.
void NewMergeNoticeUIBase::OpenPreview(const char* panel, int itemType, int id) {
    UIManager::Instance().ShowPanelAsync(panel, {}, true, {}, {}, [itemType, id](UIPanel*) {
        GetHeadAndFrameData data;
        data.itemType = ItemType(itemType);
        data.Id = id;
        data.NewColor = false;
        data.FrameBgColor = engine::Color{0, 0, 0, 0};
        data.FramePieceColor = engine::Color{0, 0, 0, 0};
        EventManager::Instance().FireValueEvent(EventName::ShowHeadAndFrameId, data);
    });
}

void NewMergeNoticeUIBase::ChangeTitleParticleParent() {
    newmergetitle::MoveBehindTitle(_titleParticle.get());
}

void NewMergeNoticeUIBase::StopTick() {
    CancelInvoke(kTickInvoke);
}

// Each tick turns the hand a quarter clockwise from its present angle, so four ticks make a full
// circle. The 0.2 s turn ends well within the one-second tick, so the next one starts from a
// settled angle.
void NewMergeNoticeUIBase::TurnPointer() {
    if (!_timePointer) return;
    const engine::Vector3 e = _timePointer->localEulerAngles();
    engine::Tween::DOLocalRotate(_timePointer.get(), {e.x, e.y, e.z - 90.0f}, 0.2f).SetLink(gameObject());
}

void NewMergeNoticeUIBase::ResetPointer() {
    if (_timePointer) _timePointer->SetLocalEulerAngles({0, 0, 0});
}

// Can be reached from a button, from a due tick and from a failed dressing; _closing lets only the
// first call remove the panel. The object's name stands in when the panel was given no name.
void NewMergeNoticeUIBase::ClosePanel() {
    if (_closing) return;
    _closing = true;
    StopTick();
    UIManager::Instance().RemovePanel(panelName().empty() ? gameObject()->name() : panelName());
}

// Reads back the text on screen rather than recomputing it; empty when no countdown text is bound.
std::string NewMergeNoticeUIBase::countdownShown() const {
    if (!_cutdownText) return {};
    const auto* text = _cutdownText->gameObject()->GetComponent<engine::Text>();
    return text ? text->text() : std::string();
}

engine::GameObject* NewMergeNoticeUIBase::titleDecoration() const {
    // Dress fills at most one of the two, so the order of the test does not matter; null when the
    // theme has no decoration.
    return _titleParticle ? _titleParticle.get() : _titleSpineAnim.get();
}

const engine::Texture2D* NewMergeNoticeUIBase::pictureShown() const {
    if (!_firstRewardImage) return nullptr;
    return dynamic_cast<const engine::Texture2D*>(_firstRewardImage->texture());
}

// Gives back what the panel loaded. The tick stops first so that it cannot run against released
// pictures, and the base class is torn down last, after the close callback.
void NewMergeNoticeUIBase::OnDestroy() {
    StopTick();
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (auto& [key, asset] : _handles) store.Release(key, AssetTypeOf<engine::Sprite>::type);
    _handles.clear();
    if (_fixedTexture) store.Release(newmergenotice::kFixedPicture20006, AssetTypeOf<engine::Texture2D>::type);
    _fixedTexture.reset();
    _titleParticleHandle.reset();
    _headerHandle.reset();
    // The callback is moved to a local before it runs, so it stays alive for the call even if it
    // assigns the member. It fires however the panel came to be destroyed, while BoolCloseCallback
    // is dropped without a call.
    if (auto close = std::move(CloseCallback)) close();
    BoolCloseCallback = nullptr;
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
    _texture2D = nullptr;
    UIPanel::OnDestroy();
}

// ---- Notice -------------------------------------------------------------------------------------------

bool NewMergeNoticeUIPanel::DressPanel() {
    return Dress(false);
}

// Enters the next level only while the feature cannot yet be unlocked and the main path allows it;
// otherwise the button just closes the notice.
void NewMergeNoticeUIPanel::OnStartBtnClick() {
    if (!GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::NewMerge) &&
        MainPath().CheckCanEnterNextLevel())
        MainPath().EnterNextLevel();
    ClosePanel();
}

void NewMergeNoticeUIPanel::UpdateTime() {
    // Counts down to the event's start. With 90500 ms left the clock shows 90 seconds and the hand
    // turns.
    const newmergenotice::NoticeTick tick =
        newmergenotice::NoticeCountdown(Schedule().GetStartTime() - LoopActivityManager::NowMs());
    // Reaching the start acts like pressing the start button, so the same level check applies
    // before the notice closes.
    if (tick.due) {
        StopTick();
        ResetPointer();
        OnStartBtnClick();
        return;
    }
    if (_cutdownText) _cutdownText->SetText(tick.clock, false);
    TurnPointer();
}

// ---- Opening ------------------------------------------------------------------------------------------

void NewMergeOpenUIPanel::VisitFields(engine::FieldVisitor& v) {
    NewMergeNoticeUIBase::VisitFields(v);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(20000 + i);
        v.Field("_cutdownBgImage_" + n, _cutdownBgImages[size_t(i)]);
        v.Field("_cutdownText_" + n, _cutdownTexts[size_t(i)]);
        v.Field("_timePointer_" + n, _timePointers[size_t(i)]);
    }
}

// Adds the countdown to the shared dressing, choosing one of four text and hand sets. It fails if
// either table lacks the theme. The colours must be stored before BaseStart, whose first
// UpdateTime uses them.
bool NewMergeOpenUIPanel::DressPanel() {
    if (!Dress(true)) return false;
    const std::optional<newmergenotice::CountdownSet> set = newmergenotice::CountdownSetFor(_themeId);
    if (!set) return false;
    const int li = LayoutIndex(set->layout);
    for (size_t i = 0; i < 4; ++i) {
        const bool mine = int(i) == li;
        if (_cutdownBgImages[i]) _cutdownBgImages[i]->gameObject()->SetActive(mine);
        // A text that has a plate is left to the plate's own switch above; only a text without one
        // is toggled by itself.
        if (_cutdownTexts[i] && !_cutdownBgImages[i]) _cutdownTexts[i]->gameObject()->SetActive(mine);
    }
    // For layout 0 this is skipped: the text and hand are taken from the theme header later, in
    // BaseStart.
    if (li >= 0) {
        _cutdownText = _cutdownTexts[size_t(li)];
        _timePointer = _timePointers[size_t(li)];
        if (engine::Image* plate = _cutdownBgImages[size_t(li)].get())
            if (engine::Sprite* s = ThemeSprite(set->background)) {
                plate->SetSprite(s);
                // Sizing comes after the new sprite is set, because the native size is that of the
                // current sprite.
                if (set->nativeSize) plate->SetNativeSize();
            }
    }
    _normalTimeColor = set->normal;
    _warningColor = set->warning;
    _warningOutline = set->warningOutline;
    return true;
}

// Unlike the notice, this does not look at the feature's unlock state; being able to enter the
// next level is enough.
void NewMergeOpenUIPanel::OnStartBtnClick() {
    if (MainPath().CheckCanEnterNextLevel()) MainPath().EnterNextLevel();
    ClosePanel();
}

void NewMergeOpenUIPanel::UpdateTime() {
    // Counts down to the event's end, not its start.
    const std::int64_t left = Schedule().GetEndTime() - LoopActivityManager::NowMs();
    const newmergebtn::Countdown c = newmergebtn::ToEnd(left);
    if (c.over) {
        // The final text is written before closing, so the panel does not leave on a stale time.
        if (_cutdownText) {
            _cutdownText->SetText(newmergebtn::CountdownText(c), false);
            _cutdownText->SetColor(LoopActivityThemeAssets::Hex("#404040"));
        }
        StopTick();
        ResetPointer();
        ClosePanel();
        return;
    }
    if (_cutdownText) {
        _cutdownText->SetText(newmergebtn::CountdownText(c), false);
        // The warning starts once the countdown is no longer given in days and hours.
        const bool warning = !c.daysHours;
        _cutdownText->SetColor(warning ? _warningColor : _normalTimeColor);
        if (warning) {
            // The warning colour goes to each shadow component on the text object. Outside the
            // warning these colours are left as the template set them.
            for (auto* shadow : _cutdownText->gameObject()->GetComponents<engine::Shadow>()) shadow->SetEffectColor(_warningOutline);
        }
    }
    TurnPointer();
}

engine::Color NewMergeOpenUIPanel::countdownColour() const {
    if (!_cutdownText) return {};
    const auto* text = _cutdownText->gameObject()->GetComponent<engine::Text>();
    return text ? text->color() : engine::Color{};
}

void RegisterNewMergeNoticeComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Finding the first name is taken to mean both are registered, so a repeated call does
    // nothing. The two registrations must therefore stay together.
    if (registry.Find("NewMergeNoticeUIPanel")) return;
    registry.Register<NewMergeNoticeUIPanel>("NewMergeNoticeUIPanel");
    registry.Register<NewMergeOpenUIPanel>("NewMergeOpenUIPanel");
}

}  // namespace tessavel
