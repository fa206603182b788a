/*
 * Fills the gift panel for the running theme, starts purchases of its packs and closes it when the
 * event ends. Start picks art, title and card layout from the theme id, then hands the cards to
 * NewMergeGiftUIChild::StartChild; a one-second UpdateTime tick drives the countdown. Prices flow
 * from the purchases service through PriceOf into UpdateShow, which runs when the cards are set up
 * and again on RefreshIapData. The _closed flag is shared by the close button, the countdown and
 * the close event, so that the panel's removal is asked for once. Sprites and templates taken from
 * the asset store are remembered in members and given back in OnDestroy.
 */
#include "events/loop_merge/ui/NewMergeGiftUIPanel.h"

#include <utility>

#include "base/const/AppConst.h"
#include "base/data/ItemType.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/ui/NewMergeButtonRules.h"
#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

namespace {

using Tier = LoopActivityThemeAssets::MergeIapTier;

constexpr const char* kFolder = "Assets/Textures/Texture/NewMerge/";
constexpr const char* kTickInvoke = "UpdateTime";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr engine::Vector2 kIntroFrom{296, 30};
constexpr engine::Vector2 kIntroTo[3] = {{296, 990}, {296, 1070}, {296, 1130}};
constexpr const char* kPacks[3] = {newmergeshop::kStarterPack, newmergeshop::kDeluxePack, newmergeshop::kUltimatePack};
constexpr Tier kTiers[3] = {Tier::Item1, Tier::Item2, Tier::Item3};
// The products whose prices appear as the old ones, index for index with kPacks and kTiers. The
// first entry only fills its place, since UpdateShow skips card 0 before it reads this table.
constexpr Tier kFormerTiers[3] = {Tier::Item1, Tier::Item2Pre, Tier::Item3Pre};

using newmergetitle::Effect;

// The petals' place over the title, in the title's parent.
constexpr float kFlowerY = 771.0f;
constexpr float kHeartsMoveDelay = 0.5f;

// Paths are relative to kFolder. An empty title hides the title image, while an empty countdown or
// background leaves the template's own picture in place.
struct PanelArt {
    const char* title;       // the title image's header, empty for none
    const char* countdown;   // the countdown plate
    const char* background;  // the panel's background
    Effect effect = Effect::None;
};

// An empty result and a struct of empty strings mean different things. For nullopt Start closes
// the panel at once, while 20005 and 20006 are known themes that take their art from a title
// template. A theme added here also needs a case in Prefix and in ContentFor, whose null must not
// reach the std::string in Start.
std::optional<PanelArt> PanelArtFor(int theme) {
    switch (theme) {
        case 20000: return PanelArt{"", "", "20000/thanksgiving_pack_bg"};
        case 20001:
            return PanelArt{"20001/Valentine_header_01", "20001/Valentine_header_02", "20001/Valentine_pack_bg",
                            Effect::Hearts};
        case 20002: return PanelArt{"20002/Easter_header_01", "20002/Easter_header_02", "20002/Easter_pack_bg"};
        case 20003:
            return PanelArt{"20003/Garden_header_01", "20003/Garden_header_02", "20003/Garden_pack_bg", Effect::Flowers};
        case 20004:
            return PanelArt{"20001/Valentine_header_01", "20001/Valentine_header_02", "20004/Beauty_pack_bg",
                            Effect::Hearts};
        case 20005:
        case 20006: return PanelArt{"", "", ""};  // in the title object
        default: return std::nullopt;
    }
}

// The card icons' and backgrounds' names start with the theme's prefix.
const char* Prefix(int theme) {
    switch (theme) {
        case 20000: return "20000/thanksgiving";
        case 20001: return "20001/Valentine";
        case 20002: return "20002/Easter";
        case 20003: return "20003/Garden";
        case 20004: return "20004/Beauty";
        case 20005: return "20005/celebration";
        case 20006: return "20006/dessert";
        default: return "";
    }
}

// Returns the key along with the asset, since the release must name the same key and type as the
// load. A missing picture gives a warning and a null asset; an object that is not a sprite is
// released at once and gives null too.
std::pair<std::string, std::shared_ptr<engine::Asset>> LoadSprite(const std::string& key) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    if (!store.Exists(key, AssetTypeOf<engine::Sprite>::type)) {
        LogUtility::LogWarning("NewMergeGift: missing picture " + key);
        return {key, nullptr};
    }
    auto asset = store.Load(key, AssetTypeOf<engine::Sprite>::type);
    if (asset && !dynamic_cast<engine::Sprite*>(asset->object())) {
        store.Release(key, AssetTypeOf<engine::Sprite>::type);
        asset.reset();
    }
    return {key, std::move(asset)};
}

// A non-empty name adds an entry even when the picture is missing or already listed, so that each
// load that worked is matched by one release. The returned sprite is borrowed from the entry, and
// callers must not release it themselves.
engine::Sprite* KeepIn(std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& sprites,
                       const std::string& relative) {
    if (relative.empty()) return nullptr;
    sprites.push_back(LoadSprite(kFolder + relative));
    const auto& asset = sprites.back().second;
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// Clearing the list makes a second call do nothing. The cards need that: the panel's OnDestroy
// calls their Release, and their own OnDestroy calls it again.
void ReleaseAll(std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& sprites) {
    for (auto& [key, asset] : sprites)
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
    sprites.clear();
}

// Empty when the tier has no product or the service has no price for it. UpdateShow then leaves
// the label as it stands, and a later RefreshIapData can fill it.
std::string PriceOf(Tier tier) {
    const std::string product = LoopActivityThemeAssets::GetMergeIap(tier);
    if (product.empty()) return {};
    return AppServices::Instance().purchases().Price(product).value_or(std::string());
}

// The tier is the card's index from 0, not the number in the field names. A tier or item absent
// from the map counts as 0, which a card shows as "+0".
int GiftCount(int tier, ItemType type) {
    const auto row = AppConst::NewMergeGiftMap.find(tier);
    if (row == AppConst::NewMergeGiftMap.end()) return 0;
    const auto it = row->second.find(type);
    return it == row->second.end() ? 0 : it->second;
}

// Without a sprite the image keeps its state, so one hidden in the template stays hidden. White
// removes a tint that would otherwise colour the picture.
void Show(engine::Image* image, engine::Sprite* sprite) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetColor(engine::Color::white());
    image->gameObject()->SetActive(true);
}

}  // namespace

namespace newmergegift {

// kChild3New goes with the two themes for which StartChild shows strips and plays the intro, so
// the two choices have to change together.
const char* ContentFor(int themeId) {
    if (themeId >= 20000 && themeId <= 20003) return kChild2;
    if (themeId == 20004) return kChild3;
    if (themeId == 20005 || themeId == 20006) return kChild3New;
    return nullptr;
}

// For 20005 the warning colour is the white the countdown already has, so there only the shadow
// colour marks the last stretch.
Warning WarningFor(int themeId) {
    if (themeId == 20005) return {"#ffffff", "#000000"};
    if (themeId == 20006) return {"#ee3939", "#ffffff"};
    return {"#ee3939", "#66140C"};
}

}  // namespace newmergegift

// ---- Cards ----------------------------------------------------------------------------------------

void NewMergeGiftUIChild::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        v.Field("_bg" + n, _cards[i].bg);
        v.Field("_icon" + n, _cards[i].icon);
        v.Field("_boxCount" + n, _cards[i].boxCount);
        v.Field("_goldCount" + n, _cards[i].goldCount);
        v.Field("_price" + n, _cards[i].price);
        v.Field("_oldPrice" + n, _cards[i].oldPrice);
        v.Field("_discount" + n, _cards[i].discount);
        v.Field("_buy" + n, _cards[i].buy);
        v.Field("_introRect" + n, _introRects[i]);
    }
    v.Field("_shine1", _shines[0]);
    v.Field("_shine2", _shines[1]);
    v.Field("_stamp", _stamp);
}

engine::Sprite* NewMergeGiftUIChild::Keep(const std::string& relative) {
    return KeepIn(_sprites, relative);
}

// Runs from the panel's Start, right after the layout is instantiated. Layouts differ in what they
// hold, so a null reference means that the part is absent and is passed over.
void NewMergeGiftUIChild::StartChild(int themeId) {
    for (int i = 0; i < 3; ++i)
        if (_cards[size_t(i)].buy) AddButtonClick(_cards[size_t(i)].buy.get(), [this, i] { Buy(i); });
    const std::string prefix = Prefix(themeId);
    const bool strips = themeId == 20005 || themeId == 20006;
    for (int i = 0; i < 3; ++i) {
        Card& card = _cards[size_t(i)];
        if (!card.icon) continue;  // a two-card layout has no third card
        const std::string n = std::to_string(i + 1);
        if (strips && card.bg) Show(card.bg.get(), Keep(prefix + "_pack_strip_0" + n));
        // A card the layout has always shows what it holds, its picture or not.
        if (engine::Sprite* icon = Keep(prefix + "_pack_icon_0" + n)) card.icon->SetSprite(icon);
        if (card.boxCount) {
            card.boxCount->SetText("+" + std::to_string(GiftCount(i, ItemType::NewMergeBox)));
            if (engine::Transform* box = card.boxCount->transform()->parent()->Find("BoxIcon"))
                Show(box->gameObject()->GetComponent<engine::Image>(), LoopActivityThemeAssets::GetMergeItemSprite());
        }
        if (card.goldCount) card.goldCount->SetText("+" + std::to_string(GiftCount(i, ItemType::Gold)));
    }
    UpdateShow();
    if (_shines[0] || _shines[1]) {
        for (auto& shine : _shines)
            if (shine) shine->SetLocation(1.0f);
        // The first sweep comes after half a second and the next ones five seconds apart, until
        // OnDestroy cancels the repeat by this same name.
        InvokeRepeating("Shine", [this] { PlaySaoguangAnim(); }, 0.5f, 5.0f);
    }
    if (strips) PlayIntro();
}

// Each card takes its small size at once and waits in it. Card i starts after 0.2 * (i + 1)
// seconds and grows for 0.4, so the three finish at 0.6, 0.8 and 1.0; the stamp appears with the
// last one and its sound follows at about 1.19. Only the height grows, for the first card from 30
// to 990.
void NewMergeGiftUIChild::PlayIntro() {
    if (_stamp) _stamp->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* rect = _introRects[size_t(i)].get();
        if (!rect) continue;
        rect->SetSizeDelta(kIntroFrom);
        auto tween = engine::Tween::DOSizeDelta(rect, kIntroTo[i], 0.4f)
                         .SetEase(engine::Ease::OutBack)
                         .SetDelay(0.2f * float(i + 1))
                         .SetLink(gameObject());
        if (i == 2) {
            // The tween and the delayed sound run well after this call returns, so both callbacks
            // hold a Ref and check it before they touch the component.
            engine::Ref<NewMergeGiftUIChild> self(this);
            tween.OnComplete([self] {
                if (!self) return;
                if (self->_stamp) self->_stamp->SetActive(true);
                self->DelayTimeToDo(0.19f, [self] {
                    if (!self) return;
                    ++self->_stampSounds;
                    UiServices::Instance().PlaySound(newmergegift::kStampSound);
                });
            });
        }
    }
}

void NewMergeGiftUIChild::UpdateShow() {
    for (int i = 0; i < 3; ++i) {
        Card& card = _cards[size_t(i)];
        if (!card.price && !card.oldPrice && !card.discount) continue;  // the layout lacks this card
        const std::string current = PriceOf(kTiers[i]);
        if (card.price && !current.empty()) card.price->SetText(current);
        // The first card shows just its current price; an old price and a discount belong to the
        // other two.
        if (i == 0) continue;
        const std::string former = PriceOf(kFormerTiers[i]);
        if (card.oldPrice && !former.empty()) card.oldPrice->SetText(former);
        if (card.discount)
            if (const std::optional<int> percent = newmergeshop::DiscountPercent(kPacks[i], current, former))
                card.discount->SetText(GameTools::GetFormatStr(newmergeshop::kDiscountKey, std::to_string(*percent)),
                                       false);
    }
}

void NewMergeGiftUIChild::PlaySaoguangAnim() {
    for (auto& shine : _shines)
        if (shine && gameObject()->activeInHierarchy()) shine->Play(1.0f);
}

// kTiers is indexed without a further check, hence the range test first. The answer may come after
// the panel has gone, so the callback copies the product name and does not use this.
void NewMergeGiftUIChild::Buy(int card) {
    if (card < 0 || card > 2) return;
    const std::string product = LoopActivityThemeAssets::GetMergeIap(kTiers[card]);
    if (product.empty()) return;
    // The goods come through the purchase flow's grant; the answer only tells how it went.
    AppServices::Instance().purchases().Buy(product, [product](const PurchaseAnswer& answer) {
        LogUtility::Log("NewMergeGift: " + product + " answered " + std::to_string(int(answer.result)));
    });
}

void NewMergeGiftUIChild::Release() {
    ReleaseAll(_sprites);
}

void NewMergeGiftUIChild::OnDestroy() {
    CancelInvoke("Shine");
    Release();
    BaseMonoBehaviour::OnDestroy();
}

void NewMergeGiftUITitle::VisitFields(engine::FieldVisitor& v) {
    engine::Behaviour::VisitFields(v);
    v.Field("bgImage", bgImage);
    v.Field("loopActivityThemeHeader", loopActivityThemeHeader);
}

// ---- Panel ----------------------------------------------------------------------------------------

void NewMergeGiftUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_closeBtnCanvasGroup", _closeBtnCanvasGroup);
    v.Field("_animRoot", _animRoot);
    v.Field("_titleImage", _titleImage);
    v.Field("_cutdownBgImage", _cutdownBgImage);
    v.Field("_bgImage", _bgImage);
    v.Field("_cutdownText", _cutdownText);
    v.Field("_timePointer", _timePointer);
}

// OnDisable must name the same events and methods, so that a disabled panel gets no calls.
// OnRefreshIap checks _content because a refresh may arrive before Start has made the cards.
void NewMergeGiftUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::RefreshIapData, this, &NewMergeGiftUIPanel::OnRefreshIap);
    EventManager::Instance().RegisterEvent(EventName::CloseNewMergeGiftUIPanel, this, &NewMergeGiftUIPanel::OnCloseAtOnce);
}

void NewMergeGiftUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RefreshIapData, this, &NewMergeGiftUIPanel::OnRefreshIap);
    EventManager::Instance().UnRegisterEvent(EventName::CloseNewMergeGiftUIPanel, this,
                                             &NewMergeGiftUIPanel::OnCloseAtOnce);
}

engine::Sprite* NewMergeGiftUIPanel::Keep(const std::string& relative) {
    return KeepIn(_sprites, relative);
}

void NewMergeGiftUIPanel::Start() {
    UIPanel::Start();
    UiServices::Instance().PlaySound(kPopUpSound);
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    _themeId = LoopActivityManager::Instance().GetThemeId();
    const std::optional<PanelArt> art = PanelArtFor(_themeId);
    const newmergegift::Warning warning = newmergegift::WarningFor(_themeId);
    _warning = LoopActivityThemeAssets::Hex(warning.colour);
    _warningOutline = LoopActivityThemeAssets::Hex(warning.outline);
    // An unknown theme ends here, before any template is loaded, so the code below can rely on art
    // being set and on ContentFor giving a key.
    if (!art) {
        ClosePanel();
        return;
    }
    engine::Transform* root = _animRoot ? static_cast<engine::Transform*>(_animRoot.get()) : transform();
    if (_themeId == 20005 || _themeId == 20006) {
        // The theme's own title carries the title picture and the countdown.
        _titleKey = newmergegift::kTitlePrefix + std::to_string(_themeId);
        _titleTemplate = engine::AssetStore::Instance().Load<engine::Template>(_titleKey);
        if (_titleTemplate)
            if (engine::GameObject* go = _titleTemplate->Instantiate(root, false))
                if (auto* title = go->GetComponent<NewMergeGiftUITitle>())
                    if (LoopActivityThemeHeader* header = title->loopActivityThemeHeader.get()) {
                        const std::string own = std::string(Prefix(_themeId));
                        Show(header->titleBgImage.get(), Keep(own + "_header_01"));
                        Show(header->cutdownBgImage.get(), Keep(own + "_header_02"));
                        Show(title->bgImage.get(), Keep(own + "_pack_bg"));
                        if (_cutdownText) _cutdownText->gameObject()->SetActive(false);
                        if (_timePointer) _timePointer->gameObject()->SetActive(false);
                        // From here on UpdateTime and the countdown getters work on the header's
                        // text and hand. The panel's own are hidden first, while the members still
                        // point to them.
                        _cutdownText = header->cutdownText;
                        _timePointer = header->timePointer;
                    }
        if (_titleImage) _titleImage->gameObject()->SetActive(false);
        if (_cutdownBgImage) _cutdownBgImage->gameObject()->SetActive(false);
        if (_bgImage) _bgImage->gameObject()->SetActive(false);
        if (_closeBtn) {
            auto* rt = static_cast<engine::RectTransform*>(_closeBtn->transform());
            rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2{0, 68});
        }
    } else {
        if (_titleImage) {
            // When no sprite comes back, an empty name hides the image, as for 20000, while a name
            // whose picture is missing keeps the image on.
            if (engine::Sprite* s = Keep(art->title)) Show(_titleImage.get(), s);
            else _titleImage->gameObject()->SetActive(*art->title != 0);
        }
        if (_cutdownBgImage)
            if (engine::Sprite* s = Keep(art->countdown)) Show(_cutdownBgImage.get(), s);
        if (_bgImage)
            if (engine::Sprite* s = Keep(art->background)) Show(_bgImage.get(), s);
        if (_titleImage && art->effect != Effect::None) {
            // The heart picture goes through Keep so that it is released with the panel's others;
            // the petals need none and get null.
            engine::Sprite* heart = art->effect == Effect::Hearts ? Keep(newmergetitle::kHeartPicture) : nullptr;
            _titleEffect = newmergetitle::AddTitleEffect(art->effect, _titleImage->transform(), kFlowerY, heart,
                                                         _titleEffectTemplate);
        }
    }
    _contentKey = newmergegift::ContentFor(_themeId);
    _contentTemplate = engine::AssetStore::Instance().Load<engine::Template>(_contentKey);
    if (_contentTemplate)
        if (engine::GameObject* go = _contentTemplate->Instantiate(root, false)) {
            _content = go->GetComponent<NewMergeGiftUIChild>();
            if (_content) _content->StartChild(_themeId);
        }
    if (_closeBtnCanvasGroup) {
        // The close button starts transparent and fades in between 0.7 and 1.2 seconds after the
        // start.
        _closeBtnCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetLink(gameObject());
    }
    // Called once directly, because the repeat alone would leave the template's text standing for
    // the first second.
    UpdateTime();
    InvokeRepeating(kTickInvoke, [this] { UpdateTime(); }, 1.0f, 1.0f);
    if (art->effect == Effect::Hearts)
        DelayTimeToDo(kHeartsMoveDelay, [this] { newmergetitle::MoveBehindTitle(_titleEffect.get()); });
}

void NewMergeGiftUIPanel::UpdateTime() {
    // Ticks can still come after closing: OnCloseAtOnce leaves the repeat running, and Start sets
    // it up even when its own first call has just closed the panel.
    if (_closed) return;
    const std::int64_t left = LoopActivityManager::Instance().GetEndTime() - LoopActivityManager::NowMs();
    const newmergebtn::Countdown c = newmergebtn::ToEnd(left);
    // The last text, the white colour and the upright hand are set before ClosePanel, because once
    // _closed is set no further update gets through.
    if (c.over) {
        if (_cutdownText) {
            _cutdownText->SetText(newmergebtn::CountdownText(c), false);
            _cutdownText->SetColor(engine::Color::white());
        }
        CancelInvoke(kTickInvoke);
        if (_timePointer) _timePointer->SetLocalEulerAngles({0, 0, 0});
        ClosePanel();
        return;
    }
    if (_cutdownText) {
        _cutdownText->SetText(newmergebtn::CountdownText(c), false);
        if (c.daysHours) {
            _cutdownText->SetColor(engine::Color::white());
        } else {
            _cutdownText->SetColor(_warning);
            for (auto* shadow : _cutdownText->gameObject()->GetComponents<engine::Shadow>())
                shadow->SetEffectColor(_warningOutline);
        }
    }
    if (_timePointer) {
        // The hand turns a quarter per tick, so four ticks make a full circle. The turn takes 0.2
        // seconds and is over before the next tick, so the angle read here is a resting one: from
        // 0 it goes to -90.
        const engine::Vector3 e = _timePointer->localEulerAngles();
        engine::Tween::DOLocalRotate(_timePointer.get(), {e.x, e.y, e.z - 90.0f}, 0.2f).SetLink(gameObject());
    }
}

engine::Color NewMergeGiftUIPanel::countdownColour() const {
    const auto* text = _cutdownText ? _cutdownText->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->color() : engine::Color{};
}

std::string NewMergeGiftUIPanel::countdownShown() const {
    const auto* text = _cutdownText ? _cutdownText->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

void NewMergeGiftUIPanel::OnRefreshIap(const EventObject&) {
    if (_content) _content->UpdateShow();
}

// Unlike ClosePanel, this passes false as the last argument of RemovePanel and leaves the tick for
// OnDestroy to cancel. _closed is set first, so a close asked for during the removal does nothing.
void NewMergeGiftUIPanel::OnCloseAtOnce(const EventObject&) {
    if (_closed) return;
    _closed = true;
    UIManager::Instance().RemovePanel(newmergegift::kPanelName, {}, false);
}

void NewMergeGiftUIPanel::ClosePanel() {
    if (_closed) return;
    _closed = true;
    CancelInvoke(kTickInvoke);
    UIManager::Instance().RemovePanel(newmergegift::kPanelName, {}, true);
}

// The cleanup and the close callback sit here and not in ClosePanel, because OnCloseAtOnce removes
// the panel without going through it.
void NewMergeGiftUIPanel::OnDestroy() {
    CancelInvoke(kTickInvoke);
    if (_contentTemplate) engine::AssetStore::Instance().Release(_contentTemplate);
    if (_titleTemplate) engine::AssetStore::Instance().Release(_titleTemplate);
    if (_titleEffectTemplate) engine::AssetStore::Instance().Release(_titleEffectTemplate);
    _contentTemplate.reset();
    _titleTemplate.reset();
    _titleEffectTemplate.reset();
    // The cards may already be destroyed, in which case their own OnDestroy has released their
    // sprites.
    if (_content) _content->Release();
    ReleaseAll(_sprites);
    // Whoever opened it (the home's pop-up queue among them) hears of the close.
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

void RegisterNewMergeGiftComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The first name stands for the whole group: once it is found, the rest is skipped.
    if (registry.Find("NewMergeGiftUIPanel")) return;
    registry.Register<NewMergeGiftUIPanel>("NewMergeGiftUIPanel");
    registry.Register<NewMergeGiftUIChild>("NewMergeGiftUIChild");
    registry.Register<NewMergeGiftUITitle>("NewMergeGiftUITitle");
    RegisterLoopActivityThemeHeader();
}

}  // namespace tessavel
