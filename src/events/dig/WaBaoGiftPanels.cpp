/*
 * Shows the dig event's gift offer and runs it until the event ends or the offer is closed. Start
 * reads the theme and calls ApplyTheme, which picks or instantiates the frame, the countdown
 * label, the clock hand and the pack block; StartChild and UpdateTime come after it because they
 * work on those. UpdateTime then repeats each second and closes the panel once the countdown is
 * over. A RefreshIapData event makes the pack block rewrite its prices. The _closing flag is
 * shared by the close paths and keeps the tick from starting on a panel that is already going
 * away.
 */
#include "events/dig/WaBaoGiftPanels.h"

#include <utility>

#include "base/data/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoShopPanels.h"
#include "events/dig/WaBaoShopRules.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "engine/render/Screen.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

namespace {

constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kStampSound = "SoundGame/CheckComplete";
// Looked up from the pack block. The stamp sits inside column R3, so a block without that column
// has no stamp and the lookup gives null.
constexpr const char* kStampPath = "R3/Item3/ani_pieces_stamp";
constexpr int kOverKey = 1000030;
constexpr int kDaysKey = 1000031;
// Full heights of columns R1 to R3 in the summer theme; StartChild grows each from 30 to its entry
// here.
constexpr float kColumnHeights[] = {990, 1070, 1130};

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

// Null when the handle has no asset or the asset is not a sprite, so callers test the result and
// otherwise leave the image as it is.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

std::string PanelArt(int theme, const std::string& name) {
    return std::string(WaBaoManager::kPanelArtPrefix) + std::to_string(theme) + "/" + name;
}

void SetImageShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

// ---- The pack block ---------------------------------------------------------------------------------

void WaBaoGiftUIChild::StartChild(int themeId) {
    // Slot i stands for pack i + 1 in the buttons, pictures and texts alike, so this order must
    // match theirs.
    const wabao::WandTier products[] = {wabao::WandTier::Wand1, wabao::WandTier::Wand2, wabao::WandTier::Wand3};
    for (std::size_t i = 0; i < 3; ++i)
        if (_itemBtn[i]) {
            const wabao::WandTier tier = products[i];
            AddButtonClick(_itemBtn[i].get(), [tier] { wabao::BuyWandPack(tier); });
        }
    const std::vector<std::string> pictures = wabao::GiftPackPictures(themeId);
    for (std::size_t i = 0; i < 3; ++i) {
        // A sprite from an earlier run is given back before its slot is filled again; a picture
        // with an empty name loads nothing.
        GameTools::ReleaseSprite(_itemMagicWandHandle[i]);
        if (!pictures[i].empty()) _itemMagicWandHandle[i] = GameTools::GetSprite(PanelArt(themeId, pictures[i]));
    }
    if (themeId == kWaBaoSummerTheme) {
        // The three columns grow one after another; the stamp lands when the third has grown.
        if (engine::Transform* stamp = transform()->Find(kStampPath)) stamp->gameObject()->SetActive(false);
        const char* columns[] = {"R1", "R2", "R3"};
        for (int i = 0; i < 3; ++i) {
            auto* column = dynamic_cast<engine::RectTransform*>(transform()->Find(columns[i]));
            if (!column) continue;
            column->SetSizeDelta({296, 30});
            // With 0.4 seconds per column and delays of 0.2, 0.4 and 0.6, the columns finish at
            // 0.6, 0.8 and 1.0 seconds. The link ties each tween to the block, so it does not go
            // on resizing a destroyed column.
            auto tween = engine::Tween::DOSizeDelta(column, {296, kColumnHeights[i]}, kColumnSeconds)
                             .SetEase(engine::Ease::OutBack)
                             .SetDelay(0.2f * float(i + 1))
                             .SetLink(gameObject());
            if (i == 2) {
                // The callback runs about a second later, when the block may be gone, so it holds
                // a Ref and tests it instead of using a bare this.
                engine::Ref<WaBaoGiftUIChild> self = this;
                tween.OnComplete([self] {
                    if (!self) return;
                    if (engine::Transform* stamp = self->transform()->Find(kStampPath)) stamp->gameObject()->SetActive(true);
                    // The sound follows the stamp by 0.19 seconds, about 1.19 seconds after
                    // StartChild.
                    self->DelayToDo(kStampSoundDelay, [] { UiServices::Instance().PlaySound(kStampSound); });
                });
            }
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Sprite* sprite = SpriteOf(_itemMagicWandHandle[i]);
        // Packs 1 and 2 get their counts even when a picture failed to load. Pack 3 is filled only
        // with a picture, so a theme without a third one leaves that slot alone.
        if (i < 2 || sprite) {
            if (_itemMagicWandImage[i] && sprite) _itemMagicWandImage[i]->SetSprite(sprite);
            if (_itemMagicWandText[i])
                _itemMagicWandText[i]->SetText(wabao::PackCountText(int(i), int(ItemType::MagicWand)), false);
            if (_itemGoldText[i]) _itemGoldText[i]->SetText(wabao::PackCountText(int(i), int(ItemType::Gold)), false);
        }
    }
    UpdateShow();
    if (_shinyEffectForUgui || _shinyEffect3ForUgui) {
        for (engine::ShineSweep* shine : {_shinyEffectForUgui.get(), _shinyEffect3ForUgui.get()})
            if (shine) shine->SetLocation(1);
        // Cancelled first so that a second StartChild does not leave two repeats running. The
        // first sweep comes after 0.5 seconds, the next ones 5 seconds apart.
        CancelInvoke(kShineInvoke);
        InvokeRepeating(kShineInvoke, &WaBaoGiftUIChild::PlaySaoguangAnim, 0.5f, 5.0f);
    }
}

void WaBaoGiftUIChild::PlaySaoguangAnim() {
    for (engine::ShineSweep* shine : {_shinyEffectForUgui.get(), _shinyEffect3ForUgui.get()})
        if (shine) shine->Play();
}

void WaBaoGiftUIChild::UpdateShow() {
    // The tier sold now, beside the tier whose price is shown as the full one. Pack 1 has no
    // separate full tier, so its entry repeats Wand1 and the loop skips the full price and the
    // discount for it.
    const wabao::WandTier current[] = {wabao::WandTier::Wand1, wabao::WandTier::Wand2, wabao::WandTier::Wand3};
    const wabao::WandTier full[] = {wabao::WandTier::Wand1, wabao::WandTier::Wand2Pre, wabao::WandTier::Wand3Pre};
    const int fallback[] = {0, 17, 23};
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing or empty price leaves the text as it was, so a refresh without store data does
        // not blank a price already shown.
        if (_itemCostText[i])
            if (auto price = wabao::WandPrice(current[i]); price && !price->empty()) _itemCostText[i]->SetText(*price, false);
        if (i == 0) continue;
        if (_itemPreCostText[i])
            if (auto price = wabao::WandPrice(full[i]); price && !price->empty()) _itemPreCostText[i]->SetText(*price, false);
        if (_itemDiscountText[i]) {
            const std::optional<int> p = wabao::PackDiscount(wabao::WandDecimalPrice(full[i]),
                                                             wabao::WandDecimalPrice(current[i]), fallback[i]);
            // Without a value the label keeps its text. A value of 17 goes as "17" into the
            // localized pattern.
            if (p)
                _itemDiscountText[i]->SetText(
                    LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(4070048),
                                                         std::to_string(*p)),
                    false);
        }
    }
}

bool WaBaoGiftUIChild::stampShown() const {
    // Reads the stamp's own active flag; a block without a stamp gives false. In the summer theme
    // StartChild hides the stamp, and the end of the third column's tween turns this true.
    engine::Transform* stamp = transform()->Find(kStampPath);
    return stamp && stamp->gameObject()->activeSelf();
}

void WaBaoGiftUIChild::Release() {
    // Called from the panel's OnDestroy and from the block's own, so it has to bear a second call.
    for (auto& handle : _itemMagicWandHandle) GameTools::ReleaseSprite(handle);
}

void WaBaoGiftUIChild::OnDestroy() {
    CancelInvoke(kShineInvoke);
    Release();
    BaseMonoBehaviour::OnDestroy();
}

// ---- The panel --------------------------------------------------------------------------------------

void WaBaoGiftUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& e = EventManager::Instance();
    // This list and the one in OnDisable must stay equal: an event registered here and not removed
    // there could still reach a disabled panel.
    e.RegisterEvent(EventName::RefreshIapData, this, &WaBaoGiftUIPanel::OnRefreshIapData);
    e.RegisterEvent(EventName::CloseWaBaoGiftUIPanel, this, &WaBaoGiftUIPanel::OnCloseEvent);
}

void WaBaoGiftUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::RefreshIapData, this, &WaBaoGiftUIPanel::OnRefreshIapData);
    e.UnRegisterEvent(EventName::CloseWaBaoGiftUIPanel, this, &WaBaoGiftUIPanel::OnCloseEvent);
    UIPanel::OnDisable();
}

void WaBaoGiftUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    UiServices::Instance().PlaySound(kPopUpSound);
    _theme = Loop().GetThemeId();
    // False comes before anything is instantiated, so the panel can close at once; the pack block,
    // the fade and the tick are then not started.
    if (!ApplyTheme(_theme)) {
        LogUtility::LogWarning("dig gift: no look for theme " + std::to_string(_theme));
        ClosePanel();
        return;
    }
    if (_child) _child->StartChild(_theme);
    if (_closeBtnCanvasGroup) {
        // Invisible for 0.7 seconds, then faded in over 0.5, so the button is fully shown after
        // 1.2 seconds.
        _closeBtnCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetLink(gameObject());
    }
    UpdateTime();
    // The UpdateTime call above may find the event over and close the panel. Its CancelInvoke has
    // already run by then, so without this test a new repeat would start on a closing panel.
    if (!_closing) InvokeRepeating(kTickInvoke, &WaBaoGiftUIPanel::UpdateTime, 1.0f, 1.0f);
}

bool WaBaoGiftUIPanel::ApplyTheme(int theme) {
    // False means that the theme has no look. A pack block that fails to load is logged but still
    // gives true; _child then stays null, and its users test for that.
    const wabao::GiftLook* look = wabao::FindGiftLook(theme);
    if (!look) return false;
    engine::AssetStore& store = engine::AssetStore::Instance();
    engine::Ref<engine::Image> bgs[] = {_bgImage_10000, _bgImage_10001, _bgImage_10002};
    for (const auto& bg : bgs) SetImageShown(bg, false);
    // Only the theme's own countdown shows (the summer one is the title block's).
    const engine::Ref<LocalizationText> allLabels[] = {_cutdownText_10000, _cutdownText_10001, _cutdownText_10002};
    // Each label sits in a plate inside a holder, and the holder is what gets switched. Theme
    // 10001 shows holder 1 and hides 0 and 2; theme 10003 matches none and hides all three.
    for (std::size_t i = 0; i < 3; ++i)
        if (allLabels[i])
            if (engine::Transform* plate = allLabels[i]->transform()->parent())
                if (engine::Transform* holder = plate->parent())
                    holder->gameObject()->SetActive(theme == 10000 + int(i));
    switch (theme) {
        case 10000:
        case 10001:
        case 10002: {
            const std::size_t i = std::size_t(theme - 10000);
            engine::Ref<LocalizationText> labels[] = {_cutdownText_10000, _cutdownText_10001, _cutdownText_10002};
            engine::Ref<engine::RectTransform> hands[] = {_timePointer_10000, _timePointer_10001, _timePointer_10002};
            _cutdownText = labels[i];
            _timePointer = hands[i];
            _bgHandle = GameTools::GetSprite(PanelArt(theme, look->background));
            if (bgs[i]) {
                SetImageShown(bgs[i], true);
                if (engine::Sprite* s = SpriteOf(_bgHandle)) bgs[i]->SetSprite(s);
            }
            // An empty string marks a look without a title picture, so titleBg must never be null.
            if (*look->titleBg) {
                const engine::Ref<engine::Image>& title = theme == 10001 ? _titleBgImage_10001 : _titleBgImage_10002;
                const engine::Ref<engine::Image>& plate = theme == 10001 ? _cutdownBgImage_10001 : _cutdownBgImage_10002;
                _titleBgHandle = GameTools::GetSprite(PanelArt(theme, look->titleBg));
                _cutdownBgHandle = GameTools::GetSprite(PanelArt(theme, look->countdownBg));
                if (title) {
                    SetImageShown(title, true);
                    if (engine::Sprite* s = SpriteOf(_titleBgHandle)) title->SetSprite(s);
                }
                if (plate)
                    if (engine::Sprite* s = SpriteOf(_cutdownBgHandle)) plate->SetSprite(s);
            }
            // The outline starts off here; UpdateTextOutline switches it on when the countdown
            // asks for it.
            if (theme == 10001 && _cutdownText) _cutdownText->SetCircleOutLineEnable(false);
            break;
        }
        default: break;
    }
    _childHandle = store.Load<engine::Template>(look->block);
    if (_childHandle && _animRoot)
        if (engine::GameObject* block = _childHandle->Instantiate(_animRoot.get(), false))
            _child = block->GetComponent<WaBaoGiftUIChild>();
    if (*look->titleBlock) {
        _titleHandle = store.Load<engine::Template>(look->titleBlock);
        if (_titleHandle && _animRoot)
            if (engine::GameObject* block = _titleHandle->Instantiate(_animRoot.get(), false)) {
                // Behind the packs: it holds the summer background.
                block->transform()->SetAsFirstSibling();
                _title = block->GetComponent<WaBaoGiftUITitle>();
                if (_title) {
                    // Label and hand go into the same members the other themes fill, so UpdateTime
                    // needs no case for the title block.
                    _cutdownText = _title->_cutdownText;
                    _timePointer = _title->_timePointer;
                }
            }
    }
    if (!_child) LogUtility::LogError(std::string("dig gift: the pack block ") + look->block + " did not load");
    // The drifting snow or dandelion seeds, on the High tier only.
    const char* particles = theme == 10001 ? "Assets/Prefabs/Snow" : theme == 10002 ? "Assets/Prefabs/Pugongying" : "";
    if (*particles && GameDataManager::Instance().QualityType == QualityType::High) {
        _snowHandle = store.Load<engine::Template>(particles);
        if (engine::GameObject* fx = _snowHandle ? _snowHandle->Instantiate(transform(), false) : nullptr) {
            fx->transform()->SetLocalScale({1, 1, 1});
            UIRoot* ui = UIRoot::Instance();
            const float scale = ui ? ui->ScaleFactor().y : 1.0f;
            // With a screen height of 1920 and a scale of 1, the snow sits at y 960, half a screen
            // above the panel's origin. Theme 10002 uses a fixed offset instead.
            const float y = theme == 10001 ? float(engine::Screen::height() / 2) * scale : -748.0f;
            fx->transform()->SetLocalPosition({0, y, 0});
            engine::CanvasGroup* group = fx->GetComponent<engine::CanvasGroup>();
            if (!group) group = fx->AddComponent<engine::CanvasGroup>();
            _snowCanvasGroup = group;
            group->SetAlpha(0);
            engine::Tween::DOFade(group, 1.0f, 0.2f).SetDelay(0.3f).SetLink(gameObject());
        }
    }
    return true;
}

void WaBaoGiftUIPanel::UpdateTime() {
    // Worked out from the clock on each tick, not counted down, so a late tick does not shift the
    // countdown.
    const std::int64_t remaining = Loop().GetEndTime() - WaBaoManager::NowMs();
    const wabao::GiftCountdown c = wabao::GiftCountdownAt(remaining);
    if (c.kind == wabao::GiftCountdown::Kind::Over) {
        if (_cutdownText) {
            _cutdownText->SetKey(kOverKey);
            _cutdownText->SetColor(c.color);
        }
        CancelInvoke(kTickInvoke);
        if (_timePointer) {
            // The running turn is killed before the reset; otherwise it would carry the hand away
            // from zero again.
            engine::Tween::Kill(_timePointer.get());
            _timePointer->SetLocalEulerAngles({0, 0, 0});
        }
        ClosePanel();
        return;
    }
    if (_cutdownText) {
        if (c.kind == wabao::GiftCountdown::Kind::Days) {
            _cutdownText->SetText(LocalizationManager::FormatLocalized(
                                      LocalizationManager::Instance().GetLocalizationString(kDaysKey), c.days, c.hours),
                                  true);
        } else {
            _cutdownText->SetText(TimeUtility::FormatTime1(c.seconds), true);
            if (c.outline) UpdateTextOutline();
        }
        _cutdownText->SetColor(c.color);
        if (c.blackShadows)
            for (engine::Shadow* shadow : _cutdownText->gameObject()->GetComponents<engine::Shadow>())
                shadow->SetEffectColor({0, 0, 0, 1});
    }
    // Each tick adds -90 degrees to where the hand stands, so four ticks make a full circle. The
    // turn takes 0.2 seconds and thus ends before the next tick a second later.
    if (_timePointer)
        engine::Tween::DOLocalRotate(_timePointer.get(), {0, 0, -90}, 0.2f, engine::RotateMode::LocalAxisAdd)
            .SetLink(gameObject());
}

void WaBaoGiftUIPanel::UpdateTextOutline() {
    // Acts on the first call only. The flag is set even when the look has no outline, so
    // textOutline() tells that the countdown asked for one, not that one is drawn.
    if (_updateTextOutline) return;
    _updateTextOutline = true;
    const wabao::GiftLook* look = wabao::FindGiftLook(_theme);
    if (look && look->outline && _cutdownText) _cutdownText->SetCircleOutLineEnable(true);
}

void WaBaoGiftUIPanel::ClosePanel() {
    // The button, the back key and the end of the countdown all lead here; the first call wins,
    // and later ones do not fade or remove again.
    if (_closing) return;
    _closing = true;
    CancelInvoke(kTickInvoke);
    if (_snowCanvasGroup) engine::Tween::DOFade(_snowCanvasGroup.get(), 0.0f, 0.2f).SetLink(gameObject());
    UIManager::Instance().RemovePanel(kPanelName);
}

void WaBaoGiftUIPanel::OnRefreshIapData(const EventObject&) {
    if (_child) _child->UpdateShow();
}

void WaBaoGiftUIPanel::OnCloseEvent(const EventObject&) {
    // Unlike ClosePanel, this goes on when _closing is already set and leaves the particles
    // unfaded. Setting the flag makes a later ClosePanel do nothing.
    _closing = true;
    CancelInvoke(kTickInvoke);
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

void WaBaoGiftUIPanel::OnDestroy() {
    if (_timePointer) engine::Tween::Kill(_timePointer.get());
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (auto* handle : {&_titleHandle, &_childHandle, &_snowHandle})
        if (*handle) {
            store.Release(*handle);
            handle->reset();
        }
    GameTools::ReleaseSprite(_titleBgHandle);
    GameTools::ReleaseSprite(_cutdownBgHandle);
    GameTools::ReleaseSprite(_bgHandle);
    if (_child) _child->Release();
    // Moved into a local before the call, so the running callback stays alive even if it changes
    // CloseCallback.
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
