/*
 * Stateless helpers between the shop's cards and the game's singletons, with nothing kept from
 * call to call. Price and purchase both resolve a catalogue row through ProductOfRow, so the price
 * shown and the product bought belong to the same entry. The tween helpers first kill whatever
 * runs on their target, so repeated calls do not pile up.
 */
#include "monetization/ui/ShopStore.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/TipsManager.h"
#include "monetization/iap/IapManager.h"

namespace tessavel::shop {

const std::string& ProductOfRow(int row) {
    // The row is not checked here: it must lie within products(), and a negative one would turn
    // into a huge index.
    return IapManager::Instance().products()[static_cast<size_t>(row)].ProductId;
}

std::optional<std::string> StorePrice(int row) {
    std::optional<std::string> price = AppServices::Instance().purchases().Price(ProductOfRow(row));
    // An empty text counts as no price, so a caller's value_or falls back to the built-in price
    // instead of blanking the label.
    if (price && price->empty()) return std::nullopt;
    return price;
}

void BuyRow(int row) {
    AppServices::Instance().Buy(ProductOfRow(row), [](const PurchaseAnswer& answer) {
        if (answer.tipKey != 0) TipsManager::Instance().ShowTip(answer.tipKey, TipShowTime::Middle);
    });
}

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

void NetworkTip() {
    GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                       engine::Screen::height() / 2.0f);
}

void TurnPointer(const engine::Ref<engine::RectTransform>& pointer) {
    if (!pointer) return;
    engine::Transform* t = pointer.get();
    engine::Tween::Kill(t);
    const engine::Vector3 e = t->localEulerAngles();
    // The target set here is what Kill looks for on the next call.
    engine::Tween::DOLocalRotate(t, {0, 0, e.z - 90}, 0.2f).SetTarget(t);
}

void PopInTip(engine::Transform* tip, std::function<void()> shown) {
    if (!tip) return;
    engine::Tween::Kill(tip);
    tip->SetLocalScale({0, 0, 1});
    engine::Tween::DOScale(tip, 1.0f, 0.2f).SetTarget(tip).OnComplete(std::move(shown));
}

bool TouchDown(engine::Vector2& point) {
    if (engine::Input::touchCount() > 0) {
        // The first finger goes before the mouse; with neither down, point keeps its old value.
        point = engine::Input::GetTouch(0).position;
        return true;
    }
    if (!engine::Input::GetMouseButton(0)) return false;
    point = engine::Input::mousePosition();
    return true;
}

}  // namespace tessavel::shop
