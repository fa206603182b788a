/*
 * Builds and drives the dark, see-through copy of a piece's image that is drawn beside it, with
 * one class for grid pieces and one for shaped ones. The Build functions make the two templates;
 * BindPiece copies a piece's picture, size, rotation and scale onto a shadow and leaves the image
 * disabled; FollowPiece, run from Update, enables the image and places it. Two drag events, heard
 * while the shadow is enabled, set scale and position as well. Both classes share the helpers at
 * the top, which take the piece's direction from its level record.
 */
#include "board/core/PieceShadow.h"

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

// Gives null both for a missing component and for one whose transform is not a RectTransform, so
// callers need to test only the result.
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

// The shadow's step from its piece: (a, b) is 1/15 of the image's own size; a turn by 90 or 270
// swaps them; any other direction than a quarter turn has no step.
bool ShadowStep(Vector2 image, int direction, Vector2& step) {
    // A 150 by 300 image gives a = 10 and b = 20, so the step is (10, 20) at 0 or 180 and (20, 10)
    // at 90 or 270. FollowPiece adds x and subtracts y, which puts the shadow to the right and
    // below at every quarter turn.
    const float a = image.x / 15, b = image.y / 15;
    if (direction == 0 || direction == 180) {
        step = {a, b};
        return true;
    }
    if (direction == 90 || direction == 270) {
        step = {b, a};
        return true;
    }
    // The step is left unwritten here, so it may be read only after a true result.
    return false;
}

// The drag step of "UpdateDragPieceShadowPositionAndScale": the shadow's scaled image, turned.
bool DragStep(Vector3 at, int direction, float w, float h, Vector3& out) {
    // Here the offset itself turns clockwise with the direction, unlike in ShadowStep. With w = 10
    // and h = 20 it is (10, -20) at 0, (-20, -10) at 90, (-10, 20) at 180 and (20, 10) at 270.
    switch (direction) {
        case 0:
            out = {at.x + w, at.y - h, at.z};
            return true;
        case 90:
            out = {at.x - h, at.y - w, at.z};
            return true;
        case 180:
            out = {at.x - w, at.y + h, at.z};
            return true;
        case 270:
            out = {at.x + h, at.y + w, at.z};
            return true;
    }
    return false;
}

Vector3 ScaleOf(const Piece* piece) {
    const engine::Transform* t = piece->RectTrans ? piece->RectTrans.get() : piece->transform();
    return t->localScale();
}
Vector3 ScaleOf(const PieceForRound* piece) {
    const engine::Transform* t = piece->RectTrans ? piece->RectTrans.get() : piece->transform();
    return piece->GetLocalScale() * t->localScale().x;
}

// The pointer form of any_cast yields null on a type mismatch instead of throwing. The payload
// must hold exactly a Ref<P>; both shadow kinds listen to the same events, and this is what makes
// each ignore the other kind's pieces.
template <class P>
P* PieceInEvent(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<P>>(&data);
    return ref ? ref->get() : nullptr;
}

// The scale is set before the checks, so it still follows the piece when the position has to stay
// as it is. The step uses the scaled size: an image 150 wide at scale 2 gives w = 20.
template <class S, class P>
void DragPositionAndScale(S* shadow, const engine::Graphic* image, P* piece) {
    const Vector3 scale = ScaleOf(piece);
    shadow->transform()->SetLocalScale(scale);
    const engine::RectTransform* rect = RectOf(image);
    // A piece whose level has ended no longer has its record.
    if (!rect || !piece->LevelData || !piece->level()) return;
    const Vector2 size = rect->sizeDelta();
    const float w = size.x * scale.x / 15, h = size.y * scale.y / 15;
    Vector3 to;
    if (DragStep(piece->transform()->localPosition(), piece->LevelData->CurPieceDirection, w, h, to))
        shadow->transform()->SetLocalPosition(to);
}

template <class S, class P>
void FollowPiece(S* shadow, engine::Graphic* image, P* piece) {
    // A piece held when its level ended keeps its shadow until both go, but not its record.
    if (!piece || !image || !piece->level()) return;
    // Ends the hidden time that began in BindPiece.
    image->SetEnabled(true);
    const engine::RectTransform* rect = RectOf(image);
    Vector2 step;
    // Without a rectangle, a record or a quarter turn the shadow keeps its last position, but
    // still takes the piece's scale below.
    if (rect && piece->LevelData &&
        ShadowStep(rect->sizeDelta(), piece->LevelData->CurPieceDirection, step)) {
        const Vector3 at = piece->transform()->localPosition();
        shadow->transform()->SetLocalPosition({at.x + step.x, at.y - step.y, at.z});
    }
    shadow->transform()->SetLocalScale(ScaleOf(piece));
}

engine::RectTransform* Centred(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    return rt;
}

const engine::Color kShadowColor(0, 0, 0, 0.35f);

engine::GameObject* BuildShadow(engine::Transform* parent) {
    auto* root = Centred("PieceShadow", parent);
    root->SetSizeDelta({100, 100});
    auto* image = Centred("Icon", root);
    image->SetSizeDelta({150, 150});
    auto* graphic = image->gameObject()->AddComponent<JigsawPieceGraphic>();
    graphic->SetColor(kShadowColor);
    // The shadow lies near the pieces and must not catch pointer hits meant for them.
    graphic->SetRaycastTarget(false);
    auto* shadow = root->gameObject()->AddComponent<PieceShadow>();
    shadow->_icon = graphic;
    return root->gameObject();
}

engine::GameObject* BuildShadowForRound(engine::Transform* parent) {
    auto* root = Centred("PieceShadowForRound", parent);
    root->SetSizeDelta({100, 100});
    // The icon gets no size here, because BindPiece sizes it from the texture and then from the
    // piece.
    auto* image = Centred("Icon", root);
    auto* raw = image->gameObject()->AddComponent<engine::RawImage>();
    raw->SetColor(kShadowColor);
    raw->SetRaycastTarget(false);
    auto* shadow = root->gameObject()->AddComponent<PieceShadowForRound>();
    shadow->_icon = raw;
    return root->gameObject();
}

}  // namespace

void RegisterPieceShadowTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(kPieceShadowTemplate, BuildShadow);
    store.RegisterTemplate(kPieceShadowForRoundTemplate, BuildShadowForRound);
}

// ---- Grid ---------------------------------------------------------------------------------------

void PieceShadow::Awake() {
    // Without an icon the reference is empty too, and the methods below then skip the image work.
    if (GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate || !_icon) {
        _refIcon = engine::Ref<engine::Graphic>(_icon.get());
        return;
    }
    // Atlas mode: the shader image gives way to a raw image with its colour and hit flag.
    JigsawPieceGraphic* icon = _icon.get();
    engine::GameObject* go = icon->gameObject();
    // Both values are read before the destroy, since the icon must not be touched after it.
    const engine::Color color = icon->color();
    const bool raycast = icon->raycastTarget();
    // Destroyed at once, so that the object never carries the old graphic and the raw image
    // together. Clearing _icon then sends BindPiece down its raw image branch.
    engine::DestroyImmediate(icon);
    _icon = {};
    auto* raw = go->AddComponent<engine::RawImage>();
    raw->SetColor(color);
    raw->SetRaycastTarget(raycast);
    _iconRawImage = raw;
    _refIcon = engine::Ref<engine::Graphic>(raw);
}

void PieceShadow::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateDragPieceShadowScale, this,
                         &PieceShadow::OnUpdateDragPieceShadowScale);
    events.RegisterEvent(EventName::UpdateDragPieceShadowPositionAndScale, this,
                         &PieceShadow::OnUpdateDragPieceShadowPositionAndScale);
}

// Each call must name the same event, object and method as its partner in OnEnable. A disabled
// shadow thus gets no drag events.
void PieceShadow::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateDragPieceShadowScale, this,
                           &PieceShadow::OnUpdateDragPieceShadowScale);
    events.UnRegisterEvent(EventName::UpdateDragPieceShadowPositionAndScale, this,
                           &PieceShadow::OnUpdateDragPieceShadowPositionAndScale);
}

void PieceShadow::BindPiece(Piece* piece) {
    _bindPiece = engine::Ref<Piece>(piece);
    // Binding null only drops the old piece; the shadow's look and active flag stay, and
    // UpdateShadowPosition does nothing until the next bind.
    if (!piece) return;
    LevelGameData* level = piece->level();
    if (JigsawPieceGraphic* icon = _icon.get()) {
        icon->SetGameTexture(level ? level->GameTexture.get() : nullptr);
        if (piece->pieceGraphic) icon->CopyFrom(*piece->pieceGraphic);
    } else if (engine::RawImage* raw = _iconRawImage.get()) {
        raw->SetTexture(level && level->PieceTexture ? engine::BorrowTexture(level->PieceTexture.get()) : nullptr);
        raw->SetUvRect(piece->GetUVRect());
    }
    // Size and rotation go on the image while the scale goes on the root. FollowPiece later reads
    // this size back to work out its step.
    if (engine::RectTransform* rect = RectOf(_refIcon.get())) {
        rect->SetSizeDelta(piece->GetSize());
        rect->SetRotation(piece->GetRotation());
    }
    transform()->SetLocalScale(ScaleOf(piece));
    // Shown from the first step that places it.
    if (engine::Graphic* image = _refIcon.get()) image->SetEnabled(false);
    // Comes last, so that a shadow woken from inactive subscribes and updates with its piece
    // already set.
    gameObject()->SetActive(true);
}

void PieceShadow::UpdateShadowPosition() {
    FollowPiece(this, _refIcon.get(), _bindPiece.get());
}

// Acts on the piece in the event without comparing it to the bound one; the next Update takes the
// scale from the bound piece again.
void PieceShadow::OnUpdateDragPieceShadowScale(const EventObject& data) {
    if (Piece* piece = PieceInEvent<Piece>(data)) transform()->SetLocalScale(ScaleOf(piece));
}

void PieceShadow::OnUpdateDragPieceShadowPositionAndScale(const EventObject& data) {
    if (Piece* piece = PieceInEvent<Piece>(data)) DragPositionAndScale(this, _refIcon.get(), piece);
}

// ---- Shaped -------------------------------------------------------------------------------------

void PieceShadowForRound::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateDragPieceShadowScale, this,
                         &PieceShadowForRound::OnUpdateDragPieceShadowScale);
    events.RegisterEvent(EventName::UpdateDragPieceShadowPositionAndScale, this,
                         &PieceShadowForRound::OnUpdateDragPieceShadowPositionAndScale);
}

void PieceShadowForRound::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateDragPieceShadowScale, this,
                           &PieceShadowForRound::OnUpdateDragPieceShadowScale);
    events.UnRegisterEvent(EventName::UpdateDragPieceShadowPositionAndScale, this,
                           &PieceShadowForRound::OnUpdateDragPieceShadowPositionAndScale);
}

void PieceShadowForRound::BindPiece(PieceForRound* piece) {
    _bindPiece = engine::Ref<PieceForRound>(piece);
    if (!piece) return;
    LevelGameData* level = piece->level();
    if (engine::RawImage* icon = _icon.get()) {
        const engine::Texture2D* texture = nullptr;
        // A missing level, map or entry for the piece's Id leaves the texture null, so a reused
        // shadow does not keep its former piece's picture.
        if (level && level->PieceTextureMap)
            if (auto found = level->PieceTextureMap->find(piece->TemplateData.Id);
                found != level->PieceTextureMap->end())
                texture = found->second.get();
        icon->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);
        // Must come before the block below, because the piece's own anchors and size have to
        // replace the native ones.
        icon->SetNativeSize();
        if (engine::RectTransform* rect = RectOf(icon)) {
            rect->SetAnchorMin(piece->GetAnchorMin());
            rect->SetAnchorMax(piece->GetAnchorMax());
            rect->SetSizeDelta(piece->GetSize());
            rect->SetRotation(piece->GetRotation());
        }
        // Kept hidden until FollowPiece has a piece with a live level to follow.
        icon->SetEnabled(false);
    }
    transform()->SetLocalScale(ScaleOf(piece));
    gameObject()->SetActive(true);
}

void PieceShadowForRound::UpdateShadowPosition() {
    FollowPiece(this, _icon.get(), _bindPiece.get());
}

void PieceShadowForRound::OnUpdateDragPieceShadowScale(const EventObject& data) {
    if (PieceForRound* piece = PieceInEvent<PieceForRound>(data)) transform()->SetLocalScale(ScaleOf(piece));
}

void PieceShadowForRound::OnUpdateDragPieceShadowPositionAndScale(const EventObject& data) {
    if (PieceForRound* piece = PieceInEvent<PieceForRound>(data)) DragPositionAndScale(this, _icon.get(), piece);
}

}  // namespace tessavel
