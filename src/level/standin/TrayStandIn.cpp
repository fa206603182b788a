/*
 * Builds plain buttons in code and turns the player's holdings into a hint request. RequestHint
 * reads the current user data, lets HintRequest choose the payment and fires the result as an
 * event. Nothing is deducted here: the request only says how the hint is to be paid.
 */
#include "level/standin/TrayStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::TrayStandIn {

namespace {
constexpr engine::Vector2 kButtonSize{220, 110};
}  // namespace

void AddButton(engine::Transform* parent, const char* name, const char* label, float x,
               std::function<void()> onClick) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // Anchors and pivot share the parent's top middle, so x = 0 centres the button and -90 leaves
    // 90 units between the two top edges.
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(kButtonSize);
    rt->SetAnchoredPosition({x, -90});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.93f, 0.62f, 0.2f, 1));
    auto* button = go->AddComponent<engine::Button>();
    button->onClick().AddListener(std::move(onClick));
    auto* textObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", rt);
    auto* textRect = static_cast<engine::RectTransform*>(textObject->transform());
    // Stretched anchors with a zero size delta give the label the button's own size, whatever
    // kButtonSize is.
    textRect->SetAnchorMin({0, 0});
    textRect->SetAnchorMax({1, 1});
    textRect->SetSizeDelta({0, 0});
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetFontSize(44);
    text->SetColor(engine::Color(1, 1, 1, 1));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetText(label);
}

std::optional<HintData> HintRequest(const UserData& user) {
    if (user.GetItemCount(ItemType::HintFree) > 0 || user.GetItemCount(ItemType::Hint) > 0)
        return HintData{.UseItem = true};
    // Without a price entry gold is never offered. With a price of 100, holding exactly 100 is
    // enough.
    auto price = ConstData::ItemBuyCostMap.find(ItemType::Hint);
    if (price != ConstData::ItemBuyCostMap.end() && user.GetItemCount(ItemType::Gold) >= price->second)
        return HintData{.UseGold = true};
    return std::nullopt;
}

void RequestHint() {
    const UserData* user = GameDataManager::Instance().UserData.get();
    // Missing user data is treated like a player with nothing to pay with.
    std::optional<HintData> hint = user ? HintRequest(*user) : std::nullopt;
    if (!hint) {
        LogUtility::Log("Hint: no hint item and not enough gold (the shop comes with level play)");
        return;
    }
    EventManager::Instance().FireValueEvent(EventName::HintPiece, *hint);
}

}  // namespace tessavel::TrayStandIn
