/*
 * Runs one tile of the swap mode. LoadPiece dresses a pooled tile for the level in play and puts
 * it at its recorded slot; taps and drags then choose two tiles of the same template,
 * ChangeSquarePieceWithAnother swaps them, and a tile that reaches its home slot goes through
 * Complete. The record keeps slot s as Position (s, s), written when the swap's move has ended.
 * Tiles share the level's ClickTukuaiIndex (the selection), its ScaleTukuaiPiece (the drop target)
 * and one drag offset, which must be zeroed after a drag because taps are refused while it is set.
 */
#include "board/modes/TukuaiPiece.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceEffectOps.h"
#include "board/core/PieceEffectsCommon.h"
#include "board/core/PieceParticles.h"
#include "board/modes/TukuaiBgItem.h"
#include "board/modes/TukuaiHitAreas.h"
#include "board/modes/TukuaiTiles.h"
#include "gamedata/board/tables/TukuaiSlots.h"
#include "board/core/GameBgTools.h"
#include "engine/render/BorrowTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

// A drag is under way while the drag offset is not zero.
constexpr float kNoDragOffset = 9.9999994e-11f;

bool SeveralFingers() {
    return engine::Input::touchCount() > 1;
}

bool DragUnderWay() {
    return DragGesture::Current().Offset.sqrMagnitude() >= kNoDragOffset;
}

int At(const std::vector<std::int32_t>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : 0;
}

// The table is keyed by the index in both coordinates, so tile 5 is found under (5, 5). Null
// without a level, a table or such a tile.
TukuaiPiece* TileOf(const LevelGameData* level, int index) {
    if (!level || !level->TukuaiPieceTable) return nullptr;
    const engine::Ref<TukuaiPiece>* found = level->TukuaiPieceTable->find(Vector2(float(index), float(index)));
    return found ? found->get() : nullptr;
}

// StopHintBlink also kills moves on a tile's transform, so the handlers that call this test
// IsPlayAnim first.
void StopEveryHintBlink(const LevelGameData* level) {
    ForEachTile(level, [](TukuaiPiece* t) {
        if (!t->IsComplete()) t->StopHintBlink();
    });
}

void SetSize(engine::RectTransform* rect, Vector2 size) {
    if (rect) rect->SetSizeDelta(size);
}

void SetAngle(engine::Transform* t, float degrees) {
    if (t) t->SetLocalEulerAngles({0, 0, degrees});
}

const engine::Camera* UiCamera() {
    return PieceEffectOps::UiCamera();
}

// The touch targets under a point, borrowed for one test at a time.
std::vector<engine::RaycastResult>& DropTestList() {
    // One list serves all drop tests, so a drag step need not allocate its own. FindDropTarget
    // empties it before returning; a second test started while the first still reads it would
    // overwrite the hits.
    static std::vector<engine::RaycastResult> list = [] {
        std::vector<engine::RaycastResult> l;
        l.reserve(16);
        return l;
    }();
    return list;
}

}  // namespace

// Reads the leading digits of the name: "3_a" gives 3, "12b" gives 12, while "a3" and "" give 0.
// Numbers above INT_MAX also give 0; testing after each digit keeps the sum itself from
// overflowing.
int TukuaiTemplateCode(const std::string& templateName) {
    long long code = 0;
    size_t digits = 0;
    for (char c : templateName) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        code = code * 10 + (c - '0');
        if (code > INT_MAX) return 0;
        ++digits;
    }
    return digits == 0 ? 0 : int(code);
}

// Slots are numbered through the templates one after another. With counts 4 and 6, index 5 is
// template 1, sub-index 1, since template 1 starts at 4. A negative index or one past the last
// template gives {0, 0}, the same answer as index 0.
std::pair<int, int> GetTemplateIndexAndSubTemplateIndex(const TukuaiDifficultyData& row, int index) {
    int start = 0;
    for (size_t t = 0; t < row.UseTemplatePieceCount.size(); ++t) {
        const int count = row.UseTemplatePieceCount[t];
        if (index >= start && index < start + count) return {int(t), index - start};
        start += count;
    }
    return {0, 0};
}

// ---- Life ---------------------------------------------------------------------------------------

void TukuaiPiece::Awake() {
    AdoptLevel();
}

// Takes the handle and a copy of the difficulty row together, so that slot numbers and sizes come
// from the same level.
void TukuaiPiece::AdoptLevel() {
    LevelGameData* current = CurrentLevelGameData();
    _levelGameData = current ? current->Handle() : LevelHandle();
    _tukuaiDifficultyData = current ? current->TukuaiDifficultyData : TukuaiDifficultyData{};
}

void TukuaiPiece::OnDestroy() {
    _levelGameData.reset();
    RectParent = {};
    LevelData = nullptr;
    // Both particles are borrowed from pools and have to go back before the tile is gone. The
    // sequences are killed after that so that no later step works on this tile.
    pieceeffects::ReturnParticle(_particleTransform, kPieceParticleStarPool);
    pieceeffects::ReturnParticle(_hintParticleTransform, kPieceClickParticlePool);
    _fadeSequence.Kill();
    _scaleSequence.Kill();
    engine::Tween::Kill(transform());
}

bool TukuaiPiece::IsComplete() const {
    return LevelData && LevelData->PieceState == int(PieceStateID::Complete);
}

// Both coordinates of Position hold the slot, so x is enough. A tile without a record counts as
// standing in its home slot.
int TukuaiPiece::Slot() const {
    return LevelData ? int(LevelData->Position.x) : Index;
}

std::pair<int, int> TukuaiPiece::GetTemplateIndexAndSubTemplateIndex(int index) const {
    return tessavel::GetTemplateIndexAndSubTemplateIndex(_tukuaiDifficultyData, index);
}

// ---- Setting up ---------------------------------------------------------------------------------

void TukuaiPiece::LoadPiece() {
    // A pooled tile may come from an earlier level: it plays the level in play now.
    AdoptLevel();
    LevelGameData* lv = level();
    // Undoes what Complete leaves on a pooled tile: the object inactive, the group faded to 0 and
    // the touch area off. A hint ripple still held from earlier use goes back to its pool.
    gameObject()->SetActive(true);
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
    if (_clickMask) _clickMask->gameObject()->SetActive(false);
    pieceeffects::ReturnParticle(_hintParticleTransform, kPieceClickParticlePool);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (TouchRect) TouchRect->gameObject()->SetActive(true);

    // Pictures are stored under the index as text, tile 7 under "7". If there is none, the texture
    // is cleared so that an earlier level's picture does not stay on the tile.
    const engine::Texture2D* texture = nullptr;
    if (lv && lv->PieceTextureMap)
        if (auto it = lv->PieceTextureMap->find(std::to_string(Index)); it != lv->PieceTextureMap->end())
            texture = it->second.get();
    if (rawIcon) rawIcon->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);

    const TukuaiDifficultyData& row = _tukuaiDifficultyData;
    const int shape = lv && lv->LevelGameSaveData ? lv->LevelGameSaveData->TukuaiLevelType : -1;
    float r = 0;
    engine::RectTransform* frame = _selectImage ? static_cast<engine::RectTransform*>(_selectImage->transform())
                                                : nullptr;
    switch (shape) {
        case int(TukuaiType::EquilateralTriangle): {
            std::tie(_templateIndex, _subTemplateIndex) = GetTemplateIndexAndSubTemplateIndex(Index);
            if (_selectSpriteImage)
                _selectSpriteImage->SetSprite(
                    SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas, "triangle_select"));
            const float w = float(At(row.ImageSizeWidth, _templateIndex));
            const float h = float(At(row.ImageSizeHeight, _templateIndex));
            TriangleRaycastFilter* filter = nullptr;
            if (TouchRect) {
                filter = TouchRect->gameObject()->GetComponent<TriangleRaycastFilter>();
                if (!filter) filter = TouchRect->gameObject()->AddComponent<TriangleRaycastFilter>();
            }
            // The difference between the whole-number half and the exact half: 0 for an even size,
            // -0.5 for an odd one (101 gives 50 - 50.5). It puts the triangle's tip on the same
            // rounded middle that GetLocalSavePosition uses.
            const float a = float(int(w) / 2) - w / 2, b = float(int(h) / 2) - h / 2;
            const std::string name =
                _templateIndex < int(row.TemplateName.size()) ? row.TemplateName[size_t(_templateIndex)] : "";
            auto set = [&](float angle, Vector3 v1, Vector3 v2, Vector3 v3) {
                SetAngle(frame, angle);
                if (filter) filter->trianglePoints = {v1, v2, v3};
            };
            // The code says where the tip points: 1 up, 2 down, 3 right, 4 left. The frame's angle
            // turns an upward triangle the same way. Any other code leaves the angle and the
            // filter's points as they were.
            switch (TukuaiTemplateCode(name)) {
                case 1: set(0, {-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {a, h / 2, 0}); break;
                case 2: set(180, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {a, -h / 2, 0}); break;
                case 3: set(270, {-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, b, 0}); break;
                case 4: set(90, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, b, 0}); break;
                default: break;
            }
            break;
        }
        case int(TukuaiType::Rectangle): {
            std::tie(_templateIndex, _subTemplateIndex) = GetTemplateIndexAndSubTemplateIndex(Index);
            const std::string name =
                _templateIndex < int(row.TemplateName.size()) ? row.TemplateName[size_t(_templateIndex)] : "";
            const int code = TukuaiTemplateCode(name);
            // The angle goes to the frame and the touch area further down. For triangles it stays
            // 0, because there the filter's three points already describe the turned shape.
            r = code == 4 ? 135.0f : code == 3 ? 45.0f : 0.0f;
            break;
        }
        case int(TukuaiType::Square):
            r = row.Rotate;
            // All squares share template 0, so the template checks in taps and drops let any two
            // of them swap.
            _templateIndex = 0;
            break;
        default:
            break;
    }

    const Vector2 image(float(At(row.ImageSizeWidth, _templateIndex)),
                        float(At(row.ImageSizeHeight, _templateIndex)));
    const Vector2 touch(float(At(row.TouchSizeWidth, _templateIndex)),
                        float(At(row.TouchSizeHeight, _templateIndex)));
    SetSize(RectTrans.get(), image);
    if (rawIcon) SetSize(rawIcon->rectTransform(), image);
    if (_imgBlink) SetSize(_imgBlink.get(), image);
    SetSize(TouchRect.get(), touch);
    if (frame) {
        if (shape == int(TukuaiType::EquilateralTriangle)) {
            // The rim's picture is drawn once for every template: it is stretched to the tile's
            // triangle with a margin (turned, codes 3 and 4 lie on their side).
            const bool side = frame->localEulerAngles().z > 45.0f && frame->localEulerAngles().z < 315.0f &&
                              std::abs(frame->localEulerAngles().z - 180.0f) > 45.0f;
            // On its side the rim needs width and height exchanged: an 80 x 100 picture gives 124
            // x 104, which covers 104 x 124 after the quarter turn.
            frame->SetSizeDelta(side ? Vector2(image.y + 24, image.x + 24) : Vector2(image.x + 24, image.y + 24));
        } else {
            frame->SetSizeDelta({touch.x + 20, touch.y + 20});
            SetAngle(frame, r);
        }
    }
    SetAngle(TouchRect.get(), r);

    // The handlers run before the tile is placed, since a local position depends on the parent and
    // a handler may hang the tile under another one. A handler may also destroy the tile, so the
    // reference is tested before the tile is touched again.
    engine::Ref<TukuaiPiece> self(this);
    EventManager::Instance().FireValueEvent(EventName::PlaceTukuaiGameView, self);
    if (!self) return;

    transform()->SetLocalScale({1, 1, 1});
    transform()->SetAsLastSibling();
    transform()->SetLocalPosition(GetLocalSavePosition());

    if (engine::RectTransform* glow = _imgBlink.get())
        if (auto* glowImage = glow->gameObject()->GetComponent<engine::RawImage>(); glowImage && rawIcon)
            glowImage->SetTexture(rawIcon->sharedTexture());
    // The click mask copies the picture's texture, size and turn so that the hint ripple matches
    // the tile.
    if (_clickMask && rawIcon) {
        _clickMask->SetTexture(rawIcon->sharedTexture());
        SetSize(_clickMask->rectTransform(), image);
        _clickMask->transform()->SetLocalRotation(rawIcon->transform()->localRotation());
    }
    if (rawIcon) rawIcon->SetMaterial(engine::Material{});
    if (engine::RectTransform* glow = _imgBlink.get()) {
        // A blink cut off by the reload may still be running on the glow or its group; both are
        // stopped before the glow is hidden.
        engine::Tween::Kill(glow);
        if (auto* group = glow->gameObject()->GetComponent<engine::CanvasGroup>()) engine::Tween::Kill(group);
        glow->gameObject()->SetActive(false);
    }
    // The selection lives in the level, so a reloaded tile gets its frame back if it is the
    // selected one.
    if (_selectImage) _selectImage->SetActive(lv && lv->ClickTukuaiIndex == Index);
}

// Turns the current slot into the tile's centre: the slot's corner plus half the picture, halved
// as whole numbers. Corner (10, 20) with a 101 x 80 picture gives (60, 60). The answer changes as
// soon as Position is written, so a swap reads both places beforehand. An unknown shape gives the
// origin.
Vector3 TukuaiPiece::GetLocalSavePosition() const {
    const LevelGameData* lv = level();
    const TukuaiDifficultyData& row = _tukuaiDifficultyData;
    const int shape = lv && lv->LevelGameSaveData ? lv->LevelGameSaveData->TukuaiLevelType : -1;
    const int s = Slot();
    if (shape != int(TukuaiType::Square) && shape != int(TukuaiType::Rectangle) &&
        shape != int(TukuaiType::EquilateralTriangle))
        return {0, 0, 0};
    // Squares have the one template 0; the others number their slots through the templates.
    const auto [t, k] = shape == int(TukuaiType::Square) ? std::pair<int, int>(0, s)
                                                          : tessavel::GetTemplateIndexAndSubTemplateIndex(row, s);
    const engine::Vector2Int corner = GameTools::GetTukuaiTargetLocalPosition(TukuaiType(shape), row, t, k);
    return {float(corner.x + At(row.ImageSizeWidth, t) / 2), float(corner.y + At(row.ImageSizeHeight, t) / 2), 0};
}

Vector2 TukuaiPiece::GetSize() const {
    return rawIcon ? rawIcon->rectTransform()->sizeDelta() : Vector2();
}

// Whichever value is passed, the tile also moves behind its siblings.
void TukuaiPiece::SetRaycast(bool isRaycast) {
    if (rawIcon) rawIcon->SetRaycastTarget(isRaycast);
    transform()->SetAsFirstSibling();
}

void TukuaiPiece::UpdateDiffuseAnimScale(engine::Transform* target) {
    GameTools::SetParticleAnimScale(target, 1.0f);
}

// ---- Taps and drags -----------------------------------------------------------------------------

void TukuaiPiece::Select() {
    LevelGameData* lv = level();
    if (!lv) return;
    lv->ClickTukuaiIndex = Index;
    // The walk covers all tiles, so the frame of an earlier selection goes out as this one lights
    // up.
    ForEachTile(lv, [this](TukuaiPiece* t) {
        if (t->_selectImage) t->_selectImage->SetActive(t == this);
    });
    transform()->SetAsLastSibling();
}

// With nothing selected, a tap selects the tile. With a selection, tapping the same tile changes
// nothing, tapping one of the same template swaps the two, and tapping one of another template
// moves the selection there, because its slot has a different shape.
void TukuaiPiece::OnPointerClick(engine::PointerEventData&) {
    LevelGameData* lv = level();
    // The tap that comes with the release of a drag finds the drag offset still set.
    if (!lv || lv->IsPlayAnim || DragUnderWay() || SeveralFingers() || IsComplete()) return;
    StopEveryHintBlink(lv);
    lv->CanAutoHint = false;
    if (lv->ClickTukuaiIndex >= 0) {
        if (lv->ClickTukuaiIndex == Index) return;
        TukuaiPiece* selected = TileOf(lv, lv->ClickTukuaiIndex);
        if (selected && !selected->IsComplete() && selected->_templateIndex == _templateIndex) {
            selected->ChangeSquarePieceWithAnother(this);
            return;
        }
    }
    Select();
}

Vector2 TukuaiPiece::ScreenPosition() const {
    return engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), transform()->position());
}

// A refused start leaves _dragSelf unset, and the drag and end handlers then ignore the rest of
// the gesture.
void TukuaiPiece::OnBeginDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    if (!lv || lv->IsPlayAnim || SeveralFingers() || IsComplete()) return;
    StopEveryHintBlink(lv);
    lv->CanAutoHint = false;
    lv->CanRecordTime = true;
    _dragSelf = true;
    Select();
    // Keeps the tile from jumping under the finger: pressed at (310, 205) with the tile at (300,
    // 200), the offset is (10, 5), and OnDrag takes it off the finger's position again.
    DragGesture::Current().Offset = e.position - ScreenPosition();
    ShowSlotBackground(Slot(), true);
    lv->ScaleTukuaiPiece = {};
}

void TukuaiPiece::OnDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    if (!lv || lv->IsPlayAnim || SeveralFingers() || !_dragSelf) return;
    // The point is the tile's own position and not the finger's; it places the tile and also picks
    // the drop target. If it cannot be mapped into the parent, the tile stays where it is.
    const Vector2 p = e.position - DragGesture::Current().Offset;
    if (engine::RectTransform* parent = RectParent.get()) {
        Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, p, UiCamera(), local))
            transform()->SetLocalPosition({local.x, local.y, 0});
    }
    transform()->SetAsLastSibling();
    if (_selectImage) _selectImage->SetActive(true);
    // The target has to be stored before the walk, because each tile compares itself with it to
    // shrink or grow back.
    lv->ScaleTukuaiPiece = FindDropTarget(p);
    ForEachTile(lv, [](TukuaiPiece* t) { t->CheckEnter(); });
}

void TukuaiPiece::OnEndDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    if (!lv || !_dragSelf) return;
    DragGesture& gesture = DragGesture::Current();
    if (lv->IsPlayAnim) {
        // Input was locked under the drag: nothing is swapped, but no drag is left behind either.
        gesture.Offset = {};
        lv->ScaleTukuaiPiece = {};
        ForEachTile(lv, [](TukuaiPiece* t) { t->CheckEnter(); });
        // A tween on the tile may be a swap whose end writes the records. SlideBack would kill it,
        // so the move is left to finish and only the drag flag is cleared.
        if (engine::Tween::IsTweening(transform()))
            _dragSelf = false;
        else
            SlideBack();
        return;
    }
    if (SeveralFingers()) {
        // Every drag end leaves no drag behind: later taps are taken and no target stays shrunk.
        gesture.Offset = {};
        lv->ScaleTukuaiPiece = {};
        ForEachTile(lv, [](TukuaiPiece* t) { t->CheckEnter(); });
        PlayInputLock(kTukuaiDragEndLock);
        SlideBack();
        return;
    }
    lv->ScaleTukuaiPiece = {};
    ForEachTile(lv, [](TukuaiPiece* t) { t->CheckEnter(); });
    // The target is looked up again at the release point. The offset is needed for that and can be
    // zeroed only afterwards.
    TukuaiPiece* target = FindDropTarget(e.position - gesture.Offset);
    gesture.Offset = {};
    if (target) {
        ChangeSquarePieceWithAnother(target);
        PlayInputLock(kTukuaiDragEndLock);
        _dragSelf = false;
        return;
    }
    PlayInputLock(kTukuaiDragEndLock);
    SlideBack();
}

// A drag does not change the record, so GetLocalSavePosition still names the slot the tile came
// from. That slot's number is kept for the callback, which hides its background once the tile
// covers it again.
void TukuaiPiece::SlideBack() {
    const int slot = Slot();
    engine::Ref<TukuaiPiece> self(this);
    engine::Tween::Kill(transform());
    engine::Tween::DOLocalMove(transform(), GetLocalSavePosition(), 0.1f)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([self, slot] {
            if (self) self->ShowSlotBackground(slot, false);
        });
    _dragSelf = false;
}

// The first hit named "Touch" other than the tile's own decides alone. If it belongs to a finished
// tile, another template or another level, the answer is null and nothing behind it is tried.
TukuaiPiece* TukuaiPiece::FindDropTarget(Vector2 screenPoint) const {
    std::vector<engine::RaycastResult>& hits = DropTestList();
    engine::EventSystem::RaycastAllAt(screenPoint, hits);
    TukuaiPiece* found = nullptr;
    const engine::GameObject* own = TouchRect ? TouchRect->gameObject() : nullptr;
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* go = hit.gameObject.get();
        if (!go || go->name() != "Touch" || go == own) continue;
        TukuaiPiece* tile = go->GetComponentInParent<TukuaiPiece>();
        if (tile && tile != this && tile->level() == level() && !tile->IsComplete() &&
            tile->_templateIndex == _templateIndex)
            found = tile;
        break;
    }
    hits.clear();
    return found;
}

// Called for all tiles on each drag step; _inEnter makes the tweens start only when a tile becomes
// the target or stops being it, and not anew with each step.
void TukuaiPiece::CheckEnter() {
    const LevelGameData* lv = level();
    const bool target = lv && lv->ScaleTukuaiPiece.get() == this;
    engine::Transform* image = rawIcon ? rawIcon->transform() : nullptr;
    if (target && !_inEnter) {
        _inEnter = true;
        if (image) engine::Tween::DOScale(image, 0.9f, 0.2f);
        // 1.1111112 is 1 / 0.9, which cancels the picture's shrinking for a touch area that hangs
        // under it.
        if (TouchRect) engine::Tween::DOScale(TouchRect.get(), 1.1111112f, 0.2f);
        ShowSlotBackground(Slot(), true);
    } else if (!target && _inEnter) {
        _inEnter = false;
        engine::Ref<TukuaiPiece> self(this);
        if (TouchRect) engine::Tween::DOScale(TouchRect.get(), 1.0f, 0.2f);
        if (image)
            engine::Tween::DOScale(image, 1.0f, 0.2f).OnComplete([self] {
                // The background stays until the picture is back at full size, and the slot is
                // read at that moment because a swap may have changed it.
                if (self) self->ShowSlotBackground(self->Slot(), false);
            });
    }
}

// Backgrounds are keyed by the plain slot number, unlike the tile table with its pair. A slot
// without a background is passed over.
void TukuaiPiece::ShowSlotBackground(int slot, bool visible) const {
    const LevelGameData* lv = level();
    if (!lv || !lv->TukuaiBgMap) return;
    const engine::Ref<TukuaiBgItem>* found = lv->TukuaiBgMap->find(slot);
    if (TukuaiBgItem* item = found ? found->get() : nullptr) item->SetVisible(visible);
}

// ---- Swapping and completion --------------------------------------------------------------------

void TukuaiPiece::ChangeSquarePieceWithAnother(TukuaiPiece* other) {
    if (!other || other == this || !LevelData || !other->LevelData) return;
    // Slots and places of both tiles are read before anything moves, and the slot numbers go into
    // the callback, so the result does not depend on what the records say later.
    const int sA = Slot(), sB = other->Slot();
    const Vector3 eA = GetLocalSavePosition(), eB = other->GetLocalSavePosition();
    ShowSlotBackground(sA, true);
    ShowSlotBackground(sB, true);
    other->transform()->SetAsLastSibling();
    // The time grows with the distance, so long and short swaps move at the same speed. Both tiles
    // take equally long and arrive together.
    const float d = (eA - eB).magnitude() / kTukuaiSwapSpeed;
    engine::Tween::Kill(other->transform());
    engine::Tween::DOLocalMove(other->transform(), eA, d);
    PlayInputLock(d);
    transform()->SetAsLastSibling();
    engine::Tween::Kill(transform());
    engine::Ref<TukuaiPiece> a(this), b(other);
    // Only this tile's move carries the callback, and it settles the swap for both tiles. Until
    // then the records hold the old slots; if either tile or record is gone by the end, neither is
    // written.
    engine::Tween::DOLocalMove(transform(), eB, d).OnComplete([a, b, sA, sB] {
        TukuaiPiece* A = a.get();
        TukuaiPiece* B = b.get();
        if (!A || !B || !A->LevelData || !B->LevelData) return;
        A->ShowSlotBackground(sA, false);
        A->ShowSlotBackground(sB, false);
        // Position is written before the home test's Complete. With tile 7 in slot 3 and tile 3 in
        // slot 7, sB is 7 and sA is 3, so both tiles come home in one swap.
        A->LevelData->Position = {float(sB), float(sB)};
        const bool aHome = sB == A->Index;
        if (aHome) A->Complete();
        B->LevelData->Position = {float(sA), float(sA)};
        const bool bHome = sA == B->Index;
        if (bHome) B->Complete();
        LevelGameData* lv = A->level();
        if (!lv) return;
        if (!aHome && !bHome) {
            // Written with the level's next save.
            lv->ResetCombo(false);
            return;
        }
        // Feedback, save and win check come once per swap, after both records are up to date. The
        // check waits 0.5 seconds, as long as the fade in Complete.
        PieceEffectOps::PlayCompleteFeedback();
        GameDataManager::Instance().SaveLevelData(false);
        DelayTaskManager::Instance().DelayToDo(
            0.5f, [] { EventManager::Instance().PostNameEvent(EventName::CheckWin, true); }, lv->taskOwner());
    });
}

// Marks the record first, so IsComplete answers true while the tile is still fading. It neither
// saves nor checks for a win: the swap's callback does both once the two tiles are settled.
void TukuaiPiece::Complete() {
    LevelGameData* lv = level();
    if (!LevelData) return;
    LevelData->PieceState = int(PieceStateID::Complete);
    if (TouchRect) TouchRect->gameObject()->SetActive(false);
    if (_selectImage) _selectImage->SetActive(false);
    if (lv) lv->CurrPiecePos = {float(Index), float(Index)};
    engine::Ref<TukuaiPiece> self(this);
    if (engine::CanvasGroup* group = canvasGroup.get())
        engine::Tween::DOFade(group, 0.0f, 0.5f).OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
    if (lv) lv->AddCombo();
    OnlyPlayParticle();
    // Drops the selection if it was this tile, so that the next tap selects afresh.
    if (lv && lv->ClickTukuaiIndex == Index) {
        lv->ClickTukuaiIndex = -1;
        ForEachTile(lv, [](TukuaiPiece* t) {
            if (t->_selectImage) t->_selectImage->SetActive(false);
        });
    }
}

// ---- Effects ------------------------------------------------------------------------------------

void TukuaiPiece::OnlyPlayParticle() {
    // A star still held from an earlier call is returned before a new one is taken, so the tile
    // never holds two.
    if (!pieceeffects::HighQuality()) return;
    pieceeffects::ReturnParticle(_particleTransform, kPieceParticleStarPool);
    engine::Transform* star =
        pieceeffects::TakeParticle(kPieceParticleStarKey, kPieceParticleStarPool, transform());
    if (!star) return;
    _particleTransform = star;
    star->gameObject()->SetActive(true);
    // The scale follows the first template's picture width: 200 on an unturned level gives 2 x 200
    // / 400 = 1.
    const float s = 2.0f * float(At(_tukuaiDifficultyData.ImageSizeWidth, 0)) /
                    (_tukuaiDifficultyData.Rotate > 0 ? 434.0f : 400.0f);
    pieceeffects::Place(star, {}, {s, s, 1});
    GameTools::PlayParticleAnim(star);
    engine::Ref<TukuaiPiece> self(this);
    engine::Ref<engine::Transform> played(star);
    engine::Sequence later = engine::Tween::Sequence();
    later.AppendInterval(1.0f).AppendCallback([self, played] {
        // A later call may have replaced the star within the second; this callback then leaves the
        // newer one alone.
        if (self && self->_particleTransform.get() == played.get())
            pieceeffects::ReturnParticle(self->_particleTransform, kPieceParticleStarPool);
    });
    later.SetLink(gameObject());
}

void TukuaiPiece::HintBink() {
    engine::RectTransform* glow = _imgBlink.get();
    engine::CanvasGroup* glowGroup = glow ? glow->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // A hint may start while another is running. Its sequences and tweens are stopped and the
    // scale is set back to 1 first, or the new pulse would begin from a half-grown tile.
    _fadeSequence.Kill();
    _scaleSequence.Kill();
    if (glow) engine::Tween::Kill(glow);
    if (glowGroup) engine::Tween::Kill(glowGroup);
    engine::Tween::Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
    pieceeffects::ReturnParticle(_hintParticleTransform, kPieceClickParticlePool);

    if (_clickMask) {
        _clickMask->gameObject()->SetActive(true);
        if (engine::Transform* ripple = pieceeffects::TakeParticle(kPieceClickParticleKey, kPieceClickParticlePool,
                                                                   _clickMask->transform())) {
            // The ripple is not tied to the end of the blink. It is held until StopHintBlink, the
            // next HintBink, LoadPiece or OnDestroy returns it.
            _hintParticleTransform = ripple;
            ripple->gameObject()->SetActive(true);
            pieceeffects::Place(ripple, {}, {1, 1, 1});
            GameTools::SetParticleAnimScale(ripple, 1.0f);
            GameTools::PlayParticleAnim(ripple);
        }
    }

    _scaleSequence = engine::Tween::Sequence();
    // Six steps of 0.5 seconds make 3 seconds, the same as the glow's three rounds of 0.3 in and
    // 0.7 out, so both pulses end together.
    for (float s : {1.2f, 1.0f, 1.2f, 1.0f, 1.2f, 1.0f})
        _scaleSequence.Append(engine::Tween::DOScale(transform(), s, 0.5f));
    _scaleSequence.SetLink(gameObject());

    if (!glow) return;
    glow->gameObject()->SetActive(true);
    pieceeffects::Place(glow, {}, {1, 1, 1});
    if (glowGroup) glowGroup->SetAlpha(0);
    if (rawIcon) rawIcon->SetMaterial(mAlphaClipMaterial);
    _fadeSequence = engine::Tween::Sequence();
    if (glowGroup)
        for (int i = 0; i < 3; ++i)
            _fadeSequence.Append(engine::Tween::DOFade(glowGroup, 1.0f, 0.3f))
                .Append(engine::Tween::DOFade(glowGroup, 0.0f, 0.7f));
    engine::Ref<TukuaiPiece> self(this);
    // The picture wears the alpha-clip material for the length of the blink; the last step puts
    // the default one back.
    _fadeSequence.AppendCallback([self] {
        TukuaiPiece* p = self.get();
        if (!p) return;
        if (engine::RectTransform* g = p->_imgBlink.get()) engine::Tween::Kill(g);
        if (p->rawIcon) p->rawIcon->SetMaterial(engine::Material{});
    });
    _fadeSequence.SetLink(gameObject());
}

// Can be called whether or not a hint is running. It stops everything on the tile's transform,
// moves included, so it must come before a swap starts its tweens.
void TukuaiPiece::StopHintBlink() {
    _scaleSequence.Kill();
    engine::Tween::Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
    _fadeSequence.Kill();
    if (engine::RectTransform* glow = _imgBlink.get()) {
        engine::Tween::Kill(glow);
        if (auto* group = glow->gameObject()->GetComponent<engine::CanvasGroup>()) engine::Tween::Kill(group);
        glow->gameObject()->SetActive(false);
    }
    // Reset here as well, because a sequence that is killed midway does not get to the step that
    // restores the material.
    if (rawIcon) rawIcon->SetMaterial(engine::Material{});
    if (RectTrans) pieceeffects::RestoreCentrePivot(RectTrans.get());
    pieceeffects::ReturnParticle(_hintParticleTransform, kPieceClickParticlePool);
    if (_clickMask) _clickMask->gameObject()->SetActive(false);
}

}  // namespace tessavel
