// The code-built tile templates. What the tile relies on: the selection frame lies under the
// image (its rim shows round the tile), the glow and the click mask over it, and the touch area,
// named "Touch", on top; the slot background's image is centred on the item.
#include "board/modes/TukuaiBgItem.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

namespace {

constexpr engine::Vector2 kDefaultSize{100, 100};

engine::GameObject* BuildTile(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("TukuaiPiece", parent, kDefaultSize);
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();

    engine::RectTransform* select = RectNode("Select", root, kDefaultSize);
    auto* frame = select->gameObject()->AddComponent<engine::Image>();
    frame->SetColor(engine::Color(1.0f, 0.84f, 0.2f, 1));
    frame->SetRaycastTarget(false);
    select->gameObject()->SetActive(false);

    engine::RectTransform* icon = RectNode("RawIcon", root, kDefaultSize);
    auto* raw = icon->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);

    engine::RectTransform* glow = RectNode("Glow", root, kDefaultSize);
    glow->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* glowImage = glow->gameObject()->AddComponent<engine::RawImage>();
    glowImage->SetRaycastTarget(false);
    glowImage->SetBlendMode(engine::BlendMode::Additive);
    glow->gameObject()->SetActive(false);

    engine::RectTransform* click = RectNode("ClickMask", root, kDefaultSize);
    auto* clickRaw = click->gameObject()->AddComponent<engine::RawImage>();
    clickRaw->SetRaycastTarget(false);
    click->gameObject()->SetActive(false);

    engine::RectTransform* touch = RectNode("Touch", root, kDefaultSize);
    touch->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));

    // Fields before the tile's own creation step reads them.
    auto* tile = root->gameObject()->AddComponent<TukuaiPiece>();
    tile->rawIcon = raw;
    tile->_imgBlink = glow;
    tile->canvasGroup = group;
    tile->RectTrans = root;
    tile->TouchRect = touch;
    tile->_selectImage = select->gameObject();
    tile->_selectSpriteImage = frame;
    tile->_clickMask = clickRaw;
    return root->gameObject();
}

engine::GameObject* BuildBgItem(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("TukuaiBgItem", parent, kDefaultSize);
    engine::RectTransform* bg = RectNode("Bg", root, kDefaultSize);
    auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
    bgImage->SetRaycastTarget(false);
    engine::RectTransform* picture = RectNode("TukuaiImage", root, kDefaultSize);
    auto* raw = picture->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    // A faint trace of the tile that belongs there.
    raw->SetColor(engine::Color(1, 1, 1, 0.3f));
    picture->gameObject()->SetActive(false);
    auto* item = root->gameObject()->AddComponent<TukuaiBgItem>();
    item->_rectTrans = root;
    item->_bgImage = bgImage;
    item->_tukuaiImage = raw;
    return root->gameObject();
}

}  // namespace

void RegisterTukuaiTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(kTukuaiPieceTemplate, BuildTile);
    store.RegisterTemplate(kTukuaiBgItemTemplate, BuildBgItem);
}

}  // namespace tessavel
