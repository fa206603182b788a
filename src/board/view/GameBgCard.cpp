/*
 * Builds the background picker and its cards in code and keeps the cards' marks in step with the
 * player's choice. RegisterGameBgTemplates puts the card builder into the asset store under the
 * key that the picker's routine loads by; the routine then instantiates a card per frame and
 * numbers it through SetIndex. A tap changes the index in UserData, and the marks follow the
 * ChangeBgCard event, which each enabled card answers for itself.
 */
#include "board/view/GameBgCard.h"

#include "board/core/GameBgTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// The picker's height and the width of its scroll content are worked out from this size too.
constexpr engine::Vector2 kCardSize{180, 280};
constexpr float kBottomHeight = 80.0f;
constexpr float kCardSpacing = 16.0f;

engine::RectTransform* AddRect(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
}

// With the anchors at opposite corners the size delta is added to the parent's size, so zero fills
// it. Callers then set a negative delta for a margin: -12 makes the rect 12 units smaller each
// way.
void Stretch(engine::RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
}

// Without user data the answer is 1, the number of the first card, as the cards count from 1.
int PlayerBgIndex() {
    const UserData* user = GameDataManager::Instance().UserData.get();
    return user ? user->GameBgIndex : 1;
}

engine::GameObject* BuildCard(engine::Transform* parent) {
    engine::RectTransform* root = AddRect("GameBgCard", parent);
    root->SetSizeDelta(kCardSize);
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));
    root->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* mask = AddRect("Mask", root);
    Stretch(mask);
    mask->SetSizeDelta({-12, -12});
    mask->gameObject()->AddComponent<engine::Image>();
    mask->gameObject()->AddComponent<engine::Mask>();
    engine::RectTransform* image = AddRect("Image", mask);
    Stretch(image);
    // Picture, strip and mark are left out of hit testing, so a tap falls through to what lies
    // behind them.
    image->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RectTransform* bottom = AddRect("Bottom", mask);
    // Anchors and pivot on the lower edge make the strip as wide as the mask, with its height
    // growing upward from the bottom.
    bottom->SetAnchorMin({0, 0});
    bottom->SetAnchorMax({1, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetSizeDelta({0, kBottomHeight});
    bottom->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RectTransform* select = AddRect("Select", root);
    select->SetAnchorMin({1, 1});
    select->SetAnchorMax({1, 1});
    select->SetSizeDelta({72, 72});
    auto* mark = select->gameObject()->AddComponent<engine::Image>();
    mark->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas, "ChangeBgCard"));
    mark->SetRaycastTarget(false);
    // Last, so that its Awake finds the children.
    root->gameObject()->AddComponent<GameBgCard>();
    return root->gameObject();
}
}  // namespace

// The paths must match the names and nesting that BuildCard gives the children. A child that isn't
// found leaves its reference empty, and the code using it tests for that.
void GameBgCard::Awake() {
    engine::GameObject* go = gameObject();
    _btn = go->GetComponent<engine::Button>();
    engine::Transform* t = transform();
    if (engine::Transform* c = t->Find("Mask/Image")) _image = c->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* c = t->Find("Mask/Bottom"))
        _bottom = c->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* c = t->Find("Select")) _selectState = c->gameObject();
    if (_btn) {
        // The listener holds a Ref instead of a bare pointer, so a click after the card is gone
        // does nothing. The index is read at the tap, so it is the one set last.
        engine::Ref<GameBgCard> self(this);
        _btn->onClick().AddListener([self] {
            if (!self) return;
            // The mark isn't touched here; it changes when ChangeBgCard arrives, so the card that
            // loses the choice is updated the same way as the one that gains it.
            if (UserData* user = GameDataManager::Instance().UserData.get())
                user->ChangeGameBgIndex(self->_index);
        });
    }
}

void GameBgCard::OnEnable() {
    // Must name the same event and method as OnDisable, or the handler would stay registered after
    // the card is switched off.
    EventManager::Instance().RegisterEvent(EventName::ChangeBgCard, this, &GameBgCard::OnChangeBgCard);
}

void GameBgCard::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ChangeBgCard, this, &GameBgCard::OnChangeBgCard);
}

void GameBgCard::SetIndex(int index) {
    _index = index;
    if (auto* image = _image.get())
        image->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas,
                                                                      GameTools::GameBgSpriteName(index)));
    if (auto* bottom = _bottom.get()) bottom->SetColor(GameTools::GetGameBgColor(index));
    // A new card has had no event yet, so the handler is called directly with the player's current
    // index. If that is 3, card 3 shows its mark and card 4 hides it.
    OnChangeBgCard(PlayerBgIndex());
}

void GameBgCard::OnChangeBgCard(int data) {
    if (auto* mark = _selectState.get()) mark->SetActive(data == _index);
}

void ChangeGameBg::Start() {
    // Closing only announces that the picker should not be visible; whoever answers the event does
    // the hiding.
    if (auto* btn = _btn.get())
        btn->onClick().AddListener(
            [] { EventManager::Instance().FireValueEvent(EventName::UpdateBgCardVisible, false); });
    _building = StartCoroutine(BuildCards());
}

engine::Routine ChangeGameBg::BuildCards() {
    _loaderTabBtnHandle =
        engine::AssetStore::Instance().LoadAsync<engine::Template>(GameBgCard::kTemplateKey);
    // The wait looks at the member through a pointer, so it also ends when the handle becomes
    // invalid, rather than waiting for a load that won't finish.
    engine::AssetHandle<engine::Template>* handle = &_loaderTabBtnHandle;
    co_await engine::Wait::Until([handle] { return !handle->IsValid() || handle->IsDone(); });
    if (!_loaderTabBtnHandle.IsValid() || !_loaderTabBtnHandle.Succeeded()) co_return;
    // This shared pointer keeps the template alive across the frames of the loop below, whatever
    // becomes of the handle.
    const std::shared_ptr<engine::Template> tpl = _loaderTabBtnHandle.Result();
    engine::ScrollRect* scroll = _scrollRect.get();
    // Without a scroll list or its content, the cards go directly under the picker.
    engine::Transform* content = scroll && scroll->content() ? scroll->content() : transform();
    for (int i = 1; i <= GameTools::kGameBgCount; ++i) {
        // Waiting before each card spreads the cost of instantiating them. The list is therefore
        // still incomplete for some frames after the load, and Building() stays true until the
        // routine ends.
        co_await engine::Wait::NextFrame();
        engine::GameObject* go = tpl ? tpl->Instantiate(content, false) : nullptr;
        // A failed instantiation ends the list here; the cards already made stay.
        if (!go) co_return;
        go->transform()->SetLocalPosition({0, 0, 0});
        if (auto* card = go->GetComponent<GameBgCard>()) card->SetIndex(i);
    }
}

void ChangeGameBg::OnDestroy() {
    // Pairs with the single LoadAsync in BuildCards. The handle is still invalid if the picker
    // goes before that call.
    if (_loaderTabBtnHandle.IsValid()) engine::AssetStore::Instance().Release(_loaderTabBtnHandle);
}

void RegisterGameBgTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(GameBgCard::kTemplateKey,
                           [](engine::Transform* parent) { return BuildCard(parent); });
}

ChangeGameBg* BuildChangeGameBg(engine::Transform* parent) {
    engine::RectTransform* root = AddRect("ChangeGameBg", parent);
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 0});
    root->SetPivot({0.5f, 0});
    // Comes to 280 + 120 = 400 units, standing on the parent's lower edge.
    root->SetSizeDelta({0, kCardSize.y + 120});
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.12f, 0.12f, 0.16f, 0.92f));
    engine::RectTransform* view = AddRect("Scroll View", root);
    Stretch(view);
    // Leaves a view 300 high for cards of 280; the shift down by 40 below frees room at the top
    // for the close button.
    view->SetSizeDelta({-40, -100});
    view->SetAnchoredPosition({0, -40});
    view->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.05f));
    view->gameObject()->AddComponent<engine::Mask>();
    engine::RectTransform* content = AddRect("Content", view);
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    // The width is fixed from the count before any card exists. Four cards would give 4 * 196 + 16
    // = 800, while the cards and the gaps between them take 768.
    content->SetSizeDelta({GameTools::kGameBgCount * (kCardSize.x + kCardSpacing) + kCardSpacing, 0});
    auto* layout = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(kCardSpacing);
    layout->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetVertical(false);
    engine::RectTransform* close = AddRect("CloseBtn", root);
    close->SetAnchorMin({1, 1});
    close->SetAnchorMax({1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({90, 90});
    close->SetAnchoredPosition({-10, -6});
    close->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.85f, 0.3f, 0.3f, 1));
    auto* closeBtn = close->gameObject()->AddComponent<engine::Button>();
    auto* picker = root->gameObject()->AddComponent<ChangeGameBg>();
    // Filled in after AddComponent, which is in time because the picker reads both fields from
    // Start onward and has no Awake.
    picker->_btn = closeBtn;
    picker->_scrollRect = scroll;
    return picker;
}

}  // namespace tessavel
