// The code-built piece templates. Only these relations are fixed: the image and the click mask
// are centred on the piece's rect at 1.5 times its size (grid) or at the texture's size (shaped),
// and the flash and border images hang under the mask that clips them to the outline.
#include "board/core/JigsawPieceGraphic.h"
#include "board/core/Piece.h"
#include "board/core/PieceParticles.h"
#include "board/core/PieceShadow.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

namespace {
engine::RectTransform* Centred(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    return rt;
}

// The flash, its mask and the border image, shared by both kinds.
template <class P>
void AddEffects(P* piece, engine::RectTransform* root) {
    auto* mask = Centred("Mask", root);
    auto* maskImage = mask->gameObject()->AddComponent<engine::Image>();
    maskImage->SetRaycastTarget(false);
    // The outline's clip shows nothing of its own until an effect turns it on.
    maskImage->SetEnabled(false);
    auto* maskComponent = mask->gameObject()->AddComponent<engine::Mask>();
    maskComponent->SetShowMaskGraphic(false);
    maskComponent->SetEnabled(false);
    auto* blink = Centred("Blink", mask);
    blink->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    blink->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* border = Centred("Border", mask);
    auto* borderImage = border->gameObject()->AddComponent<engine::Image>();
    borderImage->SetRaycastTarget(false);
    border->gameObject()->SetActive(false);
    piece->_maskIcon = maskComponent;
    piece->_imgBlink = blink;
    piece->_blinkBorder = borderImage;
}

engine::GameObject* BuildPiece(engine::Transform* parent) {
    auto* root = Centred("Piece", parent);
    root->SetSizeDelta({100, 100});
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* image = Centred("PieceGraphic", root);
    image->SetSizeDelta({150, 150});
    auto* graphic = image->gameObject()->AddComponent<JigsawPieceGraphic>();
    auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
    auto* click = Centred("ClickMask", root);
    click->SetSizeDelta({150, 150});
    auto* clickGraphic = click->gameObject()->AddComponent<JigsawPieceGraphic>();
    clickGraphic->SetRaycastTarget(false);
    click->gameObject()->SetActive(false);
    // Fields before the piece's own creation step reads them.
    auto* piece = root->gameObject()->AddComponent<Piece>();
    piece->pieceGraphic = graphic;
    piece->_clickMask = clickGraphic;
    piece->canvasGroup = group;
    piece->RectTrans = root;
    piece->_touchShadow = shadow;
    AddEffects(piece, root);
    return root->gameObject();
}

engine::GameObject* BuildPieceForRound(engine::Transform* parent) {
    auto* root = Centred("PieceForRound", parent);
    root->SetSizeDelta({100, 100});
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* image = Centred("RawIcon", root);
    auto* raw = image->gameObject()->AddComponent<engine::RawImage>();
    auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
    auto* click = Centred("ClickMask", root);
    auto* clickRaw = click->gameObject()->AddComponent<engine::RawImage>();
    clickRaw->SetRaycastTarget(false);
    click->gameObject()->SetActive(false);
    auto* piece = root->gameObject()->AddComponent<PieceForRound>();
    piece->rawIcon = raw;
    piece->_clickMask = clickRaw;
    piece->canvasGroup = group;
    piece->RectTrans = root;
    piece->_touchShadow = shadow;
    piece->TopUI.name = "TopUI";
    AddEffects(piece, root);
    return root->gameObject();
}
}  // namespace

void RegisterPieceTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(kPieceTemplate, BuildPiece);
    store.RegisterTemplate(kPieceForRoundTemplate, BuildPieceForRound);
    RegisterPieceParticleTemplates(store);
    RegisterPieceShadowTemplates(store);
}

}  // namespace tessavel
