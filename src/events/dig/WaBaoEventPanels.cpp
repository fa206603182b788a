/*
 * Drives the dig event's notice, open and end popups. A shared base reads the running theme,
 * dresses title and background effect, and keeps the asset handles until OnDestroy releases them.
 * The notice and open popups share one Start, which fetches reward ids, finds the look, settles
 * which countdown label and pointer are live, and then ticks UpdateTime each second until the time
 * runs out or the popup closes. The end popup has no tick: an event tells it whether this is a
 * last chance, and its Start picks the art from that answer. Closing is latched by `_closing`, and
 * close callbacks run from OnDestroy.
 */
#include "events/dig/WaBaoEventPanels.h"

#include <algorithm>

#include "base/const/AppConst.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoCalendarRules.h"
#include "events/dig/WaBaoManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "level/launch/LaunchServices.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

// The name links InvokeRepeating in Start with CancelInvoke in StopTick, so both must use this
// constant.
constexpr const char* kTickInvoke = "UpdateTime";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kGalleryPreview = "ShowGalleryUIPanel";
constexpr const char* kHeadPreview = "ShowHeadAndFrameUIPanel";

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

ILaunchMainPath& MainPath() {
    return LaunchServices::Instance().mainPath();
}

bool DigUnlocked() {
    return GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::WaBao);
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Opens the head and frame preview, then sends it the item by event from the open callback, once
// there is a panel to receive it. The callback captures two plain numbers and not the popup, so it
// does not depend on the popup still being there.
void OpenPreview(int itemType, int id) {
    // A preview that cannot open leaves the popup as it is.
    UIManager::Instance().ShowPanelAsync(kHeadPreview, {}, true, {}, {}, [itemType, id](UIPanel*) {
        GetHeadAndFrameData data;
        data.itemType = ItemType(itemType);
        data.Id = id;
        data.NewColor = false;
        data.FrameBgColor = engine::Color{0, 0, 0, 0};
        data.FramePieceColor = engine::Color{0, 0, 0, 0};
        EventManager::Instance().FireValueEvent(EventName::ShowHeadAndFrameId, data);
    });
}

// Reads what the Text component holds now, which may differ from the label's key after a SetText.
// A missing label or Text gives an empty string.
std::string TextOf(const engine::Ref<LocalizationText>& label) {
    if (!label) return {};
    const auto* text = label->gameObject()->GetComponent<engine::Text>();
    return text ? text->text() : std::string();
}

}  // namespace

// ---- The shared dressing ------------------------------------------------------------------------------

const wabao::EventPopupLook* WaBaoThemedPopup::Look() {
    // Stored before the lookup because ThemeSprite builds its keys from _themeId, so Look must run
    // before any theme picture is loaded. Callers close the popup when the result is null.
    _themeId = Loop().GetThemeId();
    const wabao::EventPopupLook* look = wabao::FindEventPopupLook(_themeId);
    if (!look) LogUtility::LogWarning(panelName() + ": no look for theme " + std::to_string(_themeId));
    return look;
}

engine::Sprite* WaBaoThemedPopup::ThemeSprite(const std::string& name) {
    // A look may leave a picture name empty; that counts as "nothing to show" and is not logged.
    if (name.empty()) return nullptr;
    const std::string key = wabao::EventArtKey(_themeId, name);
    engine::AssetStore& store = engine::AssetStore::Instance();
    auto asset = store.Load(key, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) {
        LogUtility::LogWarning(panelName() + ": missing picture " + key);
        // An asset that loaded but is not a sprite is given back at once, since it will not enter
        // _sprites and OnDestroy would not see it.
        if (asset) store.Release(key, AssetTypeOf<engine::Sprite>::type);
        return nullptr;
    }
    // One entry for each successful load, so OnDestroy's one release for each entry balances them
    // even when a key was loaded twice.
    _sprites.emplace_back(key, std::move(asset));
    return sprite;
}

void WaBaoThemedPopup::DressTitle(const wabao::EventPopupLook& look, engine::Ref<LocalizationText>* text,
                                  engine::Ref<engine::Transform>* pointer) {
    // Runs for a negative titleIndex too, in which case no index matches and all the layout's
    // titles are hidden before the header arrives.
    for (std::size_t i = 0; i < _titleBgImage.size(); ++i) SetShown(_titleBgImage[i].get(), int(i) == look.titleIndex);
    if (look.titleIndex >= 0) {
        if (engine::Image* title = _titleBgImage[std::size_t(look.titleIndex)].get())
            if (engine::Sprite* s = ThemeSprite(look.title)) title->SetSprite(s);
        return;
    }
    if (!_bgImage) return;
    // From here on the look has no title in the layout, so a header is built under the background
    // picture. Its handle is kept for as long as the popup uses the instance.
    _headerKey = wabao::kSummerHeaderKey;
    _headerHandle = engine::AssetStore::Instance().Load<engine::Template>(_headerKey);
    if (!_headerHandle) {
        LogUtility::LogWarning(panelName() + ": no header " + _headerKey);
        return;
    }
    engine::GameObject* go = _headerHandle->Instantiate(_bgImage->transform(), false);
    if (!go) return;
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    // Puts the header behind the background node's other children.
    go->transform()->SetAsFirstSibling();
    _header = go;
    if (auto* header = go->GetComponentInChildren<LoopActivityThemeHeader>(true)) {
        // The caller's label and pointer are redirected only when the header has its own, so the
        // layout's pair otherwise stays live. The end popup passes null for both, having no
        // countdown to run.
        if (text && header->cutdownText) *text = header->cutdownText;
        if (pointer && header->timePointer) *pointer = header->timePointer;
    }
}

void WaBaoThemedPopup::CreateAmbient(const wabao::EventPopupLook& look) {
    // The effect is left out below high quality. _snowCanvasGroup then stays empty, and the fade
    // and cleanup code passes over it.
    if (look.ambient == wabao::Ambient::None || GameDataManager::Instance().QualityType != QualityType::High) return;
    _snowKey = look.ambient == wabao::Ambient::Snow ? wabao::kSnowKey : wabao::kDandelionKey;
    _snowHandle = engine::AssetStore::Instance().Load<engine::Template>(_snowKey);
    if (!_snowHandle) return;
    engine::GameObject* fx = _snowHandle->Instantiate(transform(), false);
    if (!fx) return;
    _snow = fx;
    fx->transform()->SetLocalScale({1, 1, 1});
    UIRoot* ui = UIRoot::Instance();
    const float scale = ui ? ui->ScaleFactor().y : 1.0f;
    // Snow starts half a screen above the centre, converted by the UI scale: a height of 1920 with
    // a scale of 0.5 gives 480. The other effect sits at a fixed height below the centre.
    const float y = look.ambient == wabao::Ambient::Snow ? float(engine::Screen::height() / 2) * scale : -748.0f;
    fx->transform()->SetLocalPosition({0, y, 0});
    engine::CanvasGroup* group = fx->GetComponent<engine::CanvasGroup>();
    if (!group) group = fx->AddComponent<engine::CanvasGroup>();
    _snowCanvasGroup = group;
    group->SetAlpha(0);
    // The group is set as the tween's target so that Kill(group) can find it later. The effect
    // stays invisible for 0.3 s and is fully shown at 0.5 s.
    engine::Tween::DOFade(group, 1.0f, 0.2f).SetDelay(0.3f).SetTarget(group);
}

void WaBaoThemedPopup::FadeCloseButtonIn() {
    if (!_closeBtnCanvasGroup) return;
    _closeBtnCanvasGroup->SetAlpha(0.0f);
    // The button is transparent for 0.7 s and fully visible 1.2 s after the popup starts.
    engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetTarget(_closeBtnCanvasGroup.get());
}

void WaBaoThemedPopup::FadeAmbientOut() {
    if (!_snowCanvasGroup) return;
    // The fade-in must go first: a popup closed within its first half second still has it waiting
    // or running, and it would pull the alpha back up.
    engine::Tween::Kill(_snowCanvasGroup.get());
    engine::Tween::DOFade(_snowCanvasGroup.get(), 0.0f, 0.2f).SetTarget(_snowCanvasGroup.get());
}

void WaBaoThemedPopup::OnDestroy() {
    // Tweens end before the objects they write to are torn down; then the assets go back, and the
    // base class runs last.
    if (_closeBtnCanvasGroup) engine::Tween::Kill(_closeBtnCanvasGroup.get());
    if (_snowCanvasGroup) engine::Tween::Kill(_snowCanvasGroup.get());
    engine::AssetStore& store = engine::AssetStore::Instance();
    // Sprites are returned by key and type, as they were loaded, whereas the two templates below
    // go back by handle.
    for (auto& [key, asset] : _sprites) store.Release(key, AssetTypeOf<engine::Sprite>::type);
    _sprites.clear();
    if (_headerHandle) store.Release(_headerHandle);
    if (_snowHandle) store.Release(_snowHandle);
    _headerHandle.reset();
    _snowHandle.reset();
    UIPanel::OnDestroy();
}

// ---- The notice and the open popup ----------------------------------------------------------------------

void WaBaoEventInfoPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this, &WaBaoEventInfoPanel::OnTextureLoadSuccess);
}

void WaBaoEventInfoPanel::OnDisable() {
    // Mirrors OnEnable with the same event, owner and method, so a disabled popup gets no more
    // picture events.
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &WaBaoEventInfoPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

void WaBaoEventInfoPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_firstRewardBtn)
        AddButtonClick(_firstRewardBtn.get(), [this] {
            // Copied at the click, so the gallery callback carries the id itself and not a pointer
            // to this popup.
            const int id = _rewardLevelId;
            UIManager::Instance().ShowPanelAsync(kGalleryPreview, {}, true, {}, {}, [id](UIPanel*) {
                EventManager::Instance().FireValueEvent(EventName::ShowGalleryLevelId, id);
            });
        });
    if (_secondRewardBtn)
        AddButtonClick(_secondRewardBtn.get(), [this] { OpenPreview(int(ItemType::HeadFrame), _rewardHeadFrameId); });
    if (_thirdRewardBtn)
        AddButtonClick(_thirdRewardBtn.get(), [this] { OpenPreview(int(ItemType::Head), _rewardHeadId); });
    UiServices::Instance().PlaySound(kPopUpSound);
    IDigLoopEvent& loop = Loop();
    // The click handlers above read these members when pressed, not when attached, so it is enough
    // to fill them here. The picture, frame and head loads below need them.
    _rewardLevelId = loop.PictureId();
    _rewardHeadId = loop.HeadId();
    _rewardHeadFrameId = loop.HeadFrameId();

    const wabao::EventPopupLook* look = Look();
    // Leaves before the tick, the effect and the pictures are set up, so a theme without a look
    // has none of them to undo.
    if (!look) {
        ClosePanel();
        return;
    }
    // Remembered because DressTitle may overwrite _cutdownText; comparing the two afterwards shows
    // whether the header took over.
    const engine::Ref<LocalizationText> layoutCountdown = _cutdownText;
    DressTitle(*look, &_cutdownText, &_timePointer);
    // The header brings its own countdown: the layout's stands down.
    if (layoutCountdown && _cutdownText != layoutCountdown)
        if (engine::Transform* plate = layoutCountdown->transform()->parent()) plate->gameObject()->SetActive(false);
    // Has to follow DressTitle, which may already have supplied the countdown, and come before
    // UpdateTime, which writes to whichever label is chosen.
    ChooseCountdown(*look);
    if (look->titleIndex < 0 && _topTipText) {
        _topTipText->gameObject()->SetActive(true);
        _topTipText->SetKey(wabao::kSummerTopTipKey);
    }
    CreateAmbient(*look);
    if (_bgImage)
        if (engine::Sprite* s = ThemeSprite(IsOpenPanel() ? look->openBg : look->noticeBg)) _bgImage->SetSprite(s);
    if (_borderImage)
        if (engine::Sprite* s = ThemeSprite(look->border)) _borderImage->SetSprite(s);
    if (_tipText)
        if (auto* outline = _tipText->gameObject()->GetComponent<engine::Outline>())
            outline->SetEffectColor(wabao::HexColour(look->tipOutline));

    // White is the neutral tint, so a colour that FrameColours does not write leaves the discs as
    // they are.
    engine::Color plate = engine::Color::white(), piece = engine::Color::white();
    loop.FrameColours(_themeId, plate, piece);
    if (_secondRewardImage) {
        const std::string key = "Head/headFrame_" + std::to_string(_rewardHeadFrameId);
        auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        if (auto* s = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr) {
            _secondRewardImage->SetSprite(s);
            // Joins the theme pictures in _sprites, so the common cleanup releases this one by its
            // own key.
            _sprites.emplace_back(key, std::move(asset));
        }
    }
    if (_secondRewardBgImage) _secondRewardBgImage->SetColor(plate);
    if (_secondFramePieceImage) _secondFramePieceImage->SetColor(piece);
    if (_thirdRewardImage) {
        const std::string key = "Head/head_" + std::to_string(_rewardHeadId);
        auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        if (auto* s = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr) {
            _thirdRewardImage->SetSprite(s);
            _sprites.emplace_back(key, std::move(asset));
        }
    }
    if (_tipText) {
        // With the feature unlocked the tip is a fixed text. Otherwise the level that unlocks it
        // and a highlight colour are put into the localized sentence.
        if (DigUnlocked()) {
            _tipText->SetKey(wabao::kUnlockedTipKey);
        } else {
            LocalizationManager& texts = LocalizationManager::Instance();
            const int level = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::WaBao);
            _tipText->SetText(
                LocalizationManager::FormatLocalized(texts.GetLocalizationString(wabao::kLockedTipKey), level, "#FFE45C"),
                true);
        }
    }
    // Called once directly because the repeating call first fires a second later, and the label
    // would be blank until then.
    UpdateTime();
    InvokeRepeating(kTickInvoke, [this] { UpdateTime(); }, 1.0f, 1.0f);
    FadeCloseButtonIn();
    UpdateRewardState();
    if (look->id == 10003) {
        UpdateImage(true);
        _fixedPicture = true;
        // The handle stays in _rewardImg, apart from _sprites, because it is a texture and has to
        // be released as that type.
        _rewardImg = engine::AssetStore::Instance().Load(wabao::kSummerPictureKey, AssetTypeOf<engine::Texture2D>::type);
        ShowPicture(_rewardImg ? dynamic_cast<engine::Texture2D*>(_rewardImg->object()) : nullptr);
    } else {
        UpdateImage(false);
    }
}

void WaBaoEventInfoPanel::UpdateRewardState() {
    WaBaoManager& dig = WaBaoManager::Instance();
    // The index is the slot order set by RewardSlots: 0 picture, 1 frame, 2 head.
    for (std::size_t i = 0; i < 3; ++i) {
        const bool won = dig.CheckGetReward(int(i));
        SetShown(_rewardGetOver[i].get(), won);
        if (_rewardCanvasGroup[i]) _rewardCanvasGroup[i]->SetAlpha(won ? 0.7f : 1.0f);
    }
}

// Takes the level's picture from the texture manager. With isPreload true it is only held, not
// shown.
void WaBaoEventInfoPanel::UpdateImage(bool isPreload) {
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    engine::Ref<engine::Texture2D> picture = pictures.LoadCommonTexture(_rewardLevelId, true);
    // No picture yet: whatever is shown stays, and OnTextureLoadSuccess tries again once the file
    // has arrived.
    if (!picture) return;
    // The old picture is unloaded only when its replacement is in hand.
    DestroyTexture();
    _texture2D = picture;
    if (!isPreload) ShowPicture(_texture2D.get());
}

void WaBaoEventInfoPanel::DestroyTexture() {
    if (!_texture2D) return;
    TextureLoadManager::Instance().UnloadTexture(_texture2D, false);
    // Emptied after unloading, so a later call from UpdateImage or OnDestroy does not unload the
    // same texture twice.
    _texture2D = nullptr;
}

void WaBaoEventInfoPanel::OnTextureLoadSuccess(const std::string& path) {
    // The event reports a path and can concern other pictures, so only the file of this popup's
    // reward level triggers a reload.
    if (path == FileConfig::GetLevelImagePersistentPath(_rewardLevelId, true)) UpdateImage(false);
}

void WaBaoEventInfoPanel::ShowPicture(const engine::ITexture* texture) {
    // The image just borrows the texture; _texture2D or _rewardImg holds it and gives it back when
    // the popup is destroyed.
    if (_firstRewardImage) _firstRewardImage->SetTexture(engine::BorrowTexture(texture));
}

void WaBaoEventInfoPanel::StopTick() {
    CancelInvoke(kTickInvoke);
}

void WaBaoEventInfoPanel::TurnPointer() {
    if (!_timePointer) return;
    const engine::Vector3 e = _timePointer->localEulerAngles();
    // A quarter turn clockwise in 0.2 s, then still until the next tick, so four ticks bring the
    // hand round once.
    engine::Tween::DOLocalRotate(_timePointer.get(), {e.x, e.y, e.z - 90.0f}, 0.2f).SetTarget(_timePointer.get());
}

void WaBaoEventInfoPanel::ResetPointer() {
    if (!_timePointer) return;
    // A turn still running would overwrite the zero angle set on the next line.
    engine::Tween::Kill(_timePointer.get());
    _timePointer->SetLocalEulerAngles({0, 0, 0});
}

void WaBaoEventInfoPanel::ClosePanel() {
    // The button, the tick and a missing look can all ask to close; only the first request goes
    // through.
    if (_closing) return;
    _closing = true;
    StopTick();
    FadeAmbientOut();
    UIManager::Instance().RemovePanel(Name());
}

std::string WaBaoEventInfoPanel::countdownShown() const {
    return TextOf(_cutdownText);
}

engine::Color WaBaoEventInfoPanel::countdownColour() const {
    if (!_cutdownText) return {};
    const auto* text = _cutdownText->gameObject()->GetComponent<engine::Text>();
    // Without a label or a Text a default Color comes back, so callers need not test for null.
    return text ? text->color() : engine::Color{};
}

const engine::ITexture* WaBaoEventInfoPanel::pictureShown() const {
    return _firstRewardImage ? _firstRewardImage->texture() : nullptr;
}

float WaBaoEventInfoPanel::pointerTurn() const {
    return _timePointer ? _timePointer->localEulerAngles().z : 0.0f;
}

void WaBaoEventInfoPanel::OnDestroy() {
    // Repeated here because a popup can be destroyed without ClosePanel having run.
    StopTick();
    if (_timePointer) engine::Tween::Kill(_timePointer.get());
    if (_rewardImg) engine::AssetStore::Instance().Release(wabao::kSummerPictureKey, AssetTypeOf<engine::Texture2D>::type);
    _rewardImg.reset();
    DestroyTexture();
    // Moved into a local before the call, so the callback runs from there and not from a member of
    // the object being destroyed.
    if (auto close = std::move(CloseCallback)) close();
    WaBaoThemedPopup::OnDestroy();
}

// ---- The notice ------------------------------------------------------------------------------------------

void WaBaoNoticeUIPanel::UpdateTime() {
    const wabao::NoticeTick tick = wabao::NoticeCountdown(Loop().GetStartTime() - WaBaoManager::NowMs());
    // At the start time the label is left as it was: the tick stops, the hand returns to zero and
    // the popup moves on as if started by the player.
    if (tick.due) {
        StopTick();
        ResetPointer();
        OnStartBtnClick();
        return;
    }
    if (_cutdownText) _cutdownText->SetText(tick.clock, false);
    TurnPointer();
}

void WaBaoNoticeUIPanel::OnStartBtnClick() {
    // Keeps a second call from entering another level once the popup is on its way out.
    if (_closing) return;
    // While digging is still locked, the player is sent on to the next level if the main path
    // allows it; otherwise the popup just closes.
    if (!DigUnlocked() && MainPath().CheckCanEnterNextLevel()) MainPath().EnterNextLevel();
    ClosePanel();
}

// ---- The open popup ----------------------------------------------------------------------------------------

void WaBaoOpenUIPanel::Start() {
    if (_previewBtn) AddButtonClick(_previewBtn.get(), [this] { OnPreviewBtnClick(); });
    // The shared Start calls back into this class's ChooseCountdown and UpdateTime, which pick
    // among the three countdowns and fill the chosen one.
    WaBaoEventInfoPanel::Start();
}

void WaBaoOpenUIPanel::ChooseCountdown(const wabao::EventPopupLook& look) {
    // Set before anything else, and even for the header's countdown, because UpdateTime needs it
    // on its first call.
    _normalTimeColor = wabao::HexColour(look.normalTime);
    for (std::size_t i = 0; i < _cutdownBgImages.size(); ++i) {
        // Two strips serve titles 1 and 2, so titleIndex 2 shows strip 1, and titleIndex 0 shows
        // none.
        const bool mine = int(i) + 1 == look.titleIndex;
        SetShown(_cutdownBgImages[i].get(), mine);
        if (mine)
            if (engine::Sprite* s = ThemeSprite(look.strip)) _cutdownBgImages[i]->SetSprite(s);
    }
    // Returning here keeps the label and pointer that DressTitle took from the header.
    if (look.titleIndex < 0) return;  // the summer header's countdown
    for (std::size_t i = 0; i < _cutdownTexts.size(); ++i) {
        const bool mine = int(i) == look.titleIndex;
        // Texts 1 and 2 sit on their strips; the first stands alone.
        if (i == 0) SetShown(_cutdownTexts[i].get(), mine);
        if (mine) {
            // From now on UpdateTime and TurnPointer work on this theme's pair through the shared
            // members.
            _cutdownText = _cutdownTexts[i];
            _timePointer = _timePointers[i];
        }
    }
}

void WaBaoOpenUIPanel::UpdateTime() {
    const std::int64_t remaining = Loop().GetEndTime() - WaBaoManager::NowMs();
    const wabao::CountdownKind kind = wabao::EndCountdownKind(remaining);
    if (_cutdownText) {
        _cutdownText->SetText(wabao::EndCountdownText(remaining), false);
        // The clock form gets the last-day colour, and the other kinds keep the theme's own.
        _cutdownText->SetColor(kind == wabao::CountdownKind::Clock ? wabao::HexColour(wabao::kLastDayColour)
                                                                    : _normalTimeColor);
    }
    // Checked after the label is written, so the closing popup shows the text for the ended state,
    // unlike the notice, which leaves before writing.
    if (kind == wabao::CountdownKind::Ended) {
        StopTick();
        ResetPointer();
        ClosePanel();
        return;
    }
    TurnPointer();
}

void WaBaoOpenUIPanel::OnStartBtnClick() {
    if (_closing) return;
    // The lock is not consulted here, as it is in the notice: the main path alone decides.
    if (MainPath().CheckCanEnterNextLevel()) MainPath().EnterNextLevel();
    ClosePanel();
}

void WaBaoOpenUIPanel::OnPreviewBtnClick() {
    for (const AppHeadData& head : AppConst::HeadDataList) {
        if (head.Id != _rewardHeadId) continue;
        LocalizationManager& texts = LocalizationManager::Instance();
        const std::string text = LocalizationManager::FormatLocalized(texts.GetLocalizationString(wabao::kAvatarHintKey),
                                                                      texts.GetLocalizationString(head.UnlockValue));
        TipsManager::Instance().ShowTip(text, TipShowTime::Middle);
        return;
    }
}

// ---- The end popup -----------------------------------------------------------------------------------------

void WaBaoEndUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::WaBaoEndShowState, this, &WaBaoEndUIPanel::OnWaBaoEndShowState);
}

void WaBaoEndUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::WaBaoEndShowState, this, &WaBaoEndUIPanel::OnWaBaoEndShowState);
    UIPanel::OnDisable();
}

void WaBaoEndUIPanel::OnWaBaoEndShowState(const bool& lastChance) {
    // Start reads this flag to choose the background, the plate and the book, so the event must
    // arrive before Start. A later one changes the message and the button text but not the art.
    _lastChance = lastChance;
    const int theme = Loop().GetThemeId();
    if (lastChance) {
        if (const wabao::EventPopupLook* look = wabao::FindEventPopupLook(theme))
            if (_tipText) _tipText->SetKey(look->lastChanceTipKey);
        if (_startText) _startText->SetKey(wabao::kKeepDiggingKey);
        return;
    }
    WaBaoManager& dig = WaBaoManager::Instance();
    if (_tipText) _tipText->SetText(wabao::SummaryMessage(dig.GetCollectTieZhiSetCount(), dig.GetTieZhiTotalCount()), true);
    // Set again even though the layout starts with this key, in case an earlier event had switched
    // the button to the last-chance text.
    if (_startText) _startText->SetKey(wabao::kSummaryButtonKey);
}

void WaBaoEndUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(false); });
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStartBtnClick(); });
    UiServices::Instance().PlaySound(kPopUpSound);
    const wabao::EventPopupLook* look = Look();
    if (!look) {
        ClosePanel(false);
        return;
    }
    // No label or pointer is passed, because this popup runs no countdown.
    DressTitle(*look, nullptr, nullptr);
    for (std::size_t i = 0; i < _cutdownBgImage.size(); ++i) {
        const bool mine = int(i) + 1 == look->titleIndex;
        SetShown(_cutdownBgImage[i].get(), mine);
        if (mine)
            if (engine::Sprite* s = ThemeSprite(look->strip)) _cutdownBgImage[i]->SetSprite(s);
    }
    for (std::size_t i = 0; i < _tipBgImage.size(); ++i) {
        // The message plate belongs to the summary; on a last chance none matches and all three
        // stay hidden.
        const bool mine = !_lastChance && int(i) == look->messageBgIndex;
        SetShown(_tipBgImage[i].get(), mine);
        if (mine)
            if (engine::Sprite* s = ThemeSprite("christmas_frame_img_03")) _tipBgImage[i]->SetSprite(s);
    }
    CreateAmbient(*look);
    if (_bgImage)
        if (engine::Sprite* s = ThemeSprite(_lastChance ? look->lastChanceBg : look->summaryBg)) _bgImage->SetSprite(s);
    if (_bookImage) {
        // The last chance shows the empty book and the summary the full one, for example
        // "Sprites/WaBao/EndBookEmpty_10001" for theme 10001.
        const std::string key =
            std::string(_lastChance ? "Sprites/WaBao/EndBookEmpty_" : "Sprites/WaBao/EndBookFull_") + std::to_string(_themeId);
        auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        if (auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr) {
            _bookImage->SetSprite(sprite);
            _sprites.emplace_back(key, std::move(asset));
        }
    }
    FadeCloseButtonIn();
    // Reached only when a look was found, since the early return above skips it.
    GameDataManager::Instance().KeepGameData.CheckWaBaoRes = true;
}

void WaBaoEndUIPanel::ClosePanel(bool confirm) {
    if (_closing) return;
    _closing = true;
    // Kept until OnDestroy, which passes it to the callback. As the latch comes first, the answer
    // of the first close stands.
    _confirm = confirm;
    FadeAmbientOut();
    UIManager::Instance().RemovePanel(kPanelName);
}

std::string WaBaoEndUIPanel::messageShown() const {
    return TextOf(_tipText);
}

const engine::Sprite* WaBaoEndUIPanel::backgroundShown() const {
    return _bgImage ? _bgImage->sprite() : nullptr;
}

void WaBaoEndUIPanel::OnDestroy() {
    if (auto close = std::move(BoolCloseCallback)) close(_confirm);
    // Emptied before the base teardown, so BoolCloseCallback alone reports this popup's closing.
    CloseCallback = nullptr;
    WaBaoThemedPopup::OnDestroy();
}

void RegisterWaBaoEventPanelComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // The Find test lets this be called more than once, with each name registered a single time.
    if (!r.Find("WaBaoNoticeUIPanel")) r.Register<WaBaoNoticeUIPanel>("WaBaoNoticeUIPanel");
    if (!r.Find("WaBaoOpenUIPanel")) r.Register<WaBaoOpenUIPanel>("WaBaoOpenUIPanel");
    if (!r.Find("WaBaoEndUIPanel")) r.Register<WaBaoEndUIPanel>("WaBaoEndUIPanel");
    RegisterLoopActivityThemeHeader();
}

}  // namespace tessavel
