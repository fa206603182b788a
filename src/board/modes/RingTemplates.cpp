// The code-built ring template. What the ring relies on: the ring image centred on the ring, and
// the touch band, named "Touch", over it; the image itself takes no touches, so a touch outside
// the band reaches the rings behind.
#include "board/modes/RingPiece.h"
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
// How quickly a ring catches up with the finger, in seconds.
constexpr float kRingSmoothTime = 0.02f;

engine::GameObject* BuildRing(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("RingPiece", parent, kDefaultSize);
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();

    engine::RectTransform* icon = RectNode("RawIcon", root, kDefaultSize);
    auto* raw = icon->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);

    engine::RectTransform* touch = RectNode("Touch", root, kDefaultSize);
    touch->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));

    // Fields before the ring's own creation step reads them.
    auto* ring = root->gameObject()->AddComponent<RingPiece>();
    ring->rawIcon = raw;
    ring->canvasGroup = group;
    ring->RectTrans = root;
    ring->TouchRect = touch;
    ring->smoothTime = kRingSmoothTime;
    return root->gameObject();
}

}  // namespace

void RegisterRingTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(kRingPieceTemplate, BuildRing);
}

}  // namespace tessavel
