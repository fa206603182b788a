/*
 * Drives two home buttons of the merge event through one base class that holds the theme icon, the
 * countdown and the tap. StartShow starts a one-second timer on RefreshTime, which redraws the
 * caption and, once the end has passed, asks UpdateShow whether the button still belongs on the
 * home. Taps go through FunctionBtnNewMerge::OpenEvent, with _pass choosing the panel, the icon
 * prefix and the icon position. The subclasses add their own visibility rule, red point and saved
 * unlock flag. The rest builds the templates and registers them, one icon template for each theme
 * and button kind.
 */
#include "events/loop_merge/ui/FunctionBtnNewMergeGifts.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/FunctionBtnNewMerge.h"
#include "events/loop_merge/ui/NewMergeButtonRules.h"
#include "events/loop_merge/ui/NewMergeProgressGiftRules.h"
#include "framework/EventName.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel {

namespace {

// Caption colour without internet: 0x33 is 51, and 51 / 255 is 0.2 in each colour channel, an
// opaque dark grey.
constexpr engine::Color kOfflineColour{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1.0f};
// Registration uses a position in this list as the index into kIcons, so the two must keep the
// same order and length. A theme added only here would read past the end of kIcons.
constexpr int kThemes[] = {20000, 20001, 20002, 20003, 20004, 20005, 20006};

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

LoopActivityManager& Schedule() {
    return LoopActivityManager::Instance();
}

// Both subclasses ask this first in CheckCanShow, so neither button shows while the schedule's
// current event is a different one.
bool MergeCurrent() {
    return Schedule().GetLoopActvityId() == LoopActvityId::Merge;
}

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

}  // namespace

// ---- Both buttons -------------------------------------------------------------------------------

void FunctionBtnNewMergeGiftBase::OnDestroy() {
    _iconHandle.reset();
    FunctionBtnBase::OnDestroy();
}

// May run on a button that already carries an icon: the old object is destroyed at once and its
// handle dropped before the new load, so icons do not pile up under the same node.
void FunctionBtnNewMergeGiftBase::InitIconOrSkeletonGraphic() {
    if (_icon) engine::DestroyImmediate(_icon.get());
    _icon = nullptr;
    // The skeleton belonged to the icon just destroyed. Clearing it here means that an early
    // return below leaves null rather than a pointer to the old one.
    _spineAnim = nullptr;
    _iconHandle.reset();
    const int theme = Schedule().GetThemeId();
    // Without an ImageIcon child the icon hangs from the button itself. The test that follows then
    // leaves the button's own Image switched on.
    engine::Transform* place = transform()->Find("ImageIcon");
    if (!place) place = transform();
    if (place != transform())
        if (auto* own = place->gameObject()->GetComponent<engine::Image>()) own->SetEnabled(false);
    // The key is the prefix followed by the theme id, so it must match what
    // RegisterNewMergeGiftButtonTemplates stores. The handle stays in a member for as long as the
    // icon made from it is in use.
    _iconHandle = engine::AssetStore::Instance().Load<engine::Template>(
        std::string(_pass ? newmergepass::kPassIconPrefix : newmergepass::kGiftIconPrefix) + std::to_string(theme));
    if (!_iconHandle) return;
    engine::GameObject* go = _iconHandle->Instantiate(place, false);
    if (!go) return;
    go->transform()->SetSiblingIndex(0);
    go->transform()->SetLocalScale({1, 1, 1});
    const engine::Vector2 at = newmergepass::IconPosition(theme, _pass);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    _icon = go;
    _spineAnim = go->GetComponentInChildren<engine::SkeletonGraphic>(true);
}

void FunctionBtnNewMergeGiftBase::ButtonClick() {
    if (!Online()) {
        GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                           engine::Screen::height() / 2.0f);
        return;
    }
    // A button can still be on screen when the event is no longer open, for instance between two
    // countdown ticks. Such a tap is dropped without a tip.
    if (!Merge().CheckIsOpen()) return;
    FunctionBtnNewMerge::OpenEvent(_pass ? newmergepass::kPanelName : newmergepass::kGiftPanelName);
}

void FunctionBtnNewMergeGiftBase::RegisterEvent() {
    EventManager::Instance().RegisterEvent(EventName::UpdateNewMergeIconShow, this,
                                           &FunctionBtnNewMergeGiftBase::OnUpdateNewMergeIconShow);
}

void FunctionBtnNewMergeGiftBase::UnRegisterEvent() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateNewMergeIconShow, this,
                                             &FunctionBtnNewMergeGiftBase::OnUpdateNewMergeIconShow);
}

void FunctionBtnNewMergeGiftBase::StartShow() {
    // The pass button asks for its count itself: the entry button's request may be answered
    // before this button listens.
    if (_pass && Merge().CheckIsOpen()) Merge().CheckCanGetProgressAwardCount(true);
    // StartShow can run again on a shown button, so the old timer goes first; otherwise two would
    // tick. The direct RefreshTime call fills the caption now instead of a second later.
    CancelInvoke(kRefreshInvoke);
    RefreshTime();
    InvokeRepeating(kRefreshInvoke, &FunctionBtnNewMergeGiftBase::RefreshTime, 1.0f, 1.0f);
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnNewMergeGiftBase::RefreshTime() {
    // Offline the method returns before the end is looked at, so an ended event does not re-check
    // the button. The timer keeps running, and the countdown comes back on the first tick with
    // internet.
    if (!Online()) {
        ShowName(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), kOfflineColour);
        return;
    }
    // Both times are in milliseconds: an end at 10000 and a clock at 7000 leave 3000 for the
    // countdown.
    const newmergebtn::Countdown c = newmergebtn::ToEnd(Schedule().GetEndTime() - LoopActivityManager::NowMs());
    ShowName(newmergebtn::CountdownText(c), c.color);
    if (!c.over) return;
    CancelInvoke(kRefreshInvoke);
    // A button still shown after the end starts its countdown again from UpdateShow: once is enough.
    if (_showingAfterEnd) return;
    // Raised only around UpdateShow, whose StartShow calls RefreshTime again. That inner call
    // finds the end passed too, and without the flag the two would call each other without
    // stopping.
    _showingAfterEnd = true;
    UpdateShow();
    _showingAfterEnd = false;
}

// ---- The gift button ----------------------------------------------------------------------------

void FunctionBtnNewMergeGift::InitFunctionType() {
    _functionType = FunctionType::NewMergeGift;
}

// The gift button counts nothing, so the point that comes with the shared frame is switched off at
// each refresh.
void FunctionBtnNewMergeGift::UpdateRedPoint() {
    if (_redpoint) _redpoint->SetActive(false);
}

// True until HaveShowUnlockAnim has set the flag. Fragment data that is not there counts as no, so
// the animation is not played when its showing could not be recorded.
bool FunctionBtnNewMergeGift::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowNewMergeGiftIconUnlockAnim;
}

void FunctionBtnNewMergeGift::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    // The save follows at once, so the flag does not depend on a later save by other code.
    _fragmentData->HaveShowNewMergeGiftIconUnlockAnim = true;
    GameDataManager::Instance().SaveFragmentData();
}

bool FunctionBtnNewMergeGift::CheckCanShow() {
    return MergeCurrent() && Merge().CheckIsOpen();
}

// ---- The pass button ----------------------------------------------------------------------------

void FunctionBtnNewMergeProgressGift::InitFunctionType() {
    _functionType = FunctionType::NewMergeProgressGift;
}

void FunctionBtnNewMergeProgressGift::UpdateRedPoint() {
    // A count of 0 hides the point and leaves the old number in the hidden text; a count of 3
    // shows the point with "3".
    if (_redpoint) _redpoint->SetActive(_canGetProgressAwardCount >= 1);
    if (_canGetProgressAwardCount >= 1 && _redpointText)
        _redpointText->SetText(std::to_string(_canGetProgressAwardCount), false);
}

// The count is kept in a field so that a later UpdateRedPoint can redraw the point without a new
// request.
void FunctionBtnNewMergeProgressGift::OnRefreshProgressAwardCount(const std::int32_t& count) {
    _canGetProgressAwardCount = count;
    UpdateRedPoint();
}

void FunctionBtnNewMergeProgressGift::OnUpdateNewMergeItemCount(const EventObject&) {
    // Past the end the button depends on what is left to play, so a changed count may have to hide
    // it. The exact end moment already counts as past.
    if (LoopActivityManager::NowMs() >= Schedule().GetEndTime()) UpdateShow();
}

bool FunctionBtnNewMergeProgressGift::CanPlayUnlockAnim() {
    // This flag is separate from the gift button's, so each button plays its unlock animation on
    // its own account.
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowNewMergeProgressGiftIconUnlockAnim;
}

void FunctionBtnNewMergeProgressGift::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowNewMergeProgressGiftIconUnlockAnim = true;
    GameDataManager::Instance().SaveFragmentData();
}

bool FunctionBtnNewMergeProgressGift::CheckCanShow() {
    // Checked before the rule below, because boxes or stashed items left over must not bring the
    // button up during another event.
    if (!MergeCurrent()) return false;
    return newmergepass::PassButtonVisible(LoopActivityManager::NowMs(), Schedule().GetEndTime(), Merge().CheckIsOpen(),
                                           Merge().EndCanShowIcon(), Merge().BoxCount(),
                                           Merge().GetSaveCellDataCount());
}

// Adds two events to the base's one. UnRegisterEvent must name the same events and methods, and
// takes them off in the opposite order, the base's last.
void FunctionBtnNewMergeProgressGift::RegisterEvent() {
    FunctionBtnNewMergeGiftBase::RegisterEvent();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::RefreshProgressAwardCount, this,
                         &FunctionBtnNewMergeProgressGift::OnRefreshProgressAwardCount);
    events.RegisterEvent(EventName::UpdateNewMergeItemCount, this,
                         &FunctionBtnNewMergeProgressGift::OnUpdateNewMergeItemCount);
}

void FunctionBtnNewMergeProgressGift::UnRegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::RefreshProgressAwardCount, this,
                           &FunctionBtnNewMergeProgressGift::OnRefreshProgressAwardCount);
    events.UnRegisterEvent(EventName::UpdateNewMergeItemCount, this,
                           &FunctionBtnNewMergeProgressGift::OnUpdateNewMergeItemCount);
    FunctionBtnNewMergeGiftBase::UnRegisterEvent();
}

// ---- Templates ----------------------------------------------------------------------------------

namespace {

// Both buttons share this builder and differ only in the component type and the object name. Each
// lookup is tested, so a frame without one of these children still gives a button.
template <class Button>
engine::GameObject* BuildButton(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, name);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Alpha 0 hides the frame's placeholder but keeps its node, because InitIconOrSkeletonGraphic
    // looks up ImageIcon to hang the theme's icon there.
    if (engine::Transform* icon = root->Find("ImageIcon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 0.96f, 0.9f, 0.95f});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(22);
        }
    }
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) image->SetSprite(disc);
    // Added last, so the component meets a frame whose children are already sized and coloured.
    root->gameObject()->AddComponent<Button>();
    return root->gameObject();
}

engine::GameObject* BuildGiftButton(engine::Transform* parent) {
    return BuildButton<FunctionBtnNewMergeGift>(parent, "FunctionBtnNewMergeGift");
}

engine::GameObject* BuildPassButton(engine::Transform* parent) {
    return BuildButton<FunctionBtnNewMergeProgressGift>(parent, "FunctionBtnNewMergeProgressGift");
}

engine::GameObject* BuildIcon(engine::Transform* parent, bool pass, int theme) {
    const std::string name = std::string(pass ? "NewMergeProgressGiftIcon_" : "NewMergeGiftIcon_") + std::to_string(theme);
    engine::RectTransform* root = RectNode(name.c_str(), parent, {150, 150});
    auto* skeleton = StretchedRectNode("Skeleton", root)->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The animation covers the icon's whole area; with raycasts off it does not take the taps
    // meant for the button.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, std::string(pass ? "Spines/NewMerge/PassIcon_" : "Spines/NewMerge/GiftIcon_") +
                                       std::to_string(theme));
    skeleton->SetStartingAnimation("idle");
    skeleton->SetStartingLoop(true);
    return root->gameObject();
}

// The table below holds plain functions that take only a parent, so kind and theme become template
// arguments: BuildThemeIcon<true, 20002> calls BuildIcon(parent, true, 20002).
template <bool Pass, int Theme>
engine::GameObject* BuildThemeIcon(engine::Transform* parent) {
    return BuildIcon(parent, Pass, Theme);
}

using IconBuilder = engine::GameObject* (*)(engine::Transform*);
// Same order as kThemes: index 2 is theme 20002 in both, for either value of Pass.
template <bool Pass>
constexpr IconBuilder kIcons[] = {&BuildThemeIcon<Pass, 20000>, &BuildThemeIcon<Pass, 20001>,
                                  &BuildThemeIcon<Pass, 20002>, &BuildThemeIcon<Pass, 20003>,
                                  &BuildThemeIcon<Pass, 20004>, &BuildThemeIcon<Pass, 20005>,
                                  &BuildThemeIcon<Pass, 20006>};

}  // namespace

void RegisterNewMergeGiftButtonTemplates(engine::AssetStore& store) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The two components are registered together, so finding the first name is enough to skip both
    // on a second call. The templates below are registered on every call, in the store passed in.
    if (!registry.Find("FunctionBtnNewMergeGift")) {
        registry.Register<FunctionBtnNewMergeGift>("FunctionBtnNewMergeGift");
        registry.Register<FunctionBtnNewMergeProgressGift>("FunctionBtnNewMergeProgressGift");
    }
    RegisterHomeFeatureButton(store, FunctionType::NewMergeGift, &BuildGiftButton);
    RegisterHomeFeatureButton(store, FunctionType::NewMergeProgressGift, &BuildPassButton);
    for (size_t i = 0; i < std::size(kThemes); ++i) {
        store.RegisterTemplate(std::string(newmergepass::kGiftIconPrefix) + std::to_string(kThemes[i]), kIcons<false>[i]);
        store.RegisterTemplate(std::string(newmergepass::kPassIconPrefix) + std::to_string(kThemes[i]), kIcons<true>[i]);
    }
}

}  // namespace tessavel
