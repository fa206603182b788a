#pragma once
// One tile of a tile-swap level. A tile shows the picture under its home slot (slot `Index`) and
// stands in the slot its save entry names (Position (s, s)); a tap selects it and a second tap on
// a tile of the same template swaps the two, as does a drag dropped on such a tile. A tile that
// arrives home is complete: it fades out and takes no more touches. Tiles are pooled scene
// objects; a tile reads the level in play (its data, difficulty row and tile table) each time it
// is loaded, so a tile reused for a later level plays that level. Main thread only.
#include <utility>

#include "board/core/LevelHandle.h"
#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "gamedata/records/LevelRecords.h"

namespace engine {
class AssetStore;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

namespace tessavel {

class LevelGameData;

// The tile template and the pool tiles are taken from.
inline constexpr const char* kTukuaiPieceTemplate = "Game/TukuaiPiece";
inline constexpr const char* kTukuaiPiecePool = "InGameViewPiecePool";
// Tiles move at this speed (board-layer units per second) when they swap.
inline constexpr float kTukuaiSwapSpeed = 1500.0f;
// How long input stays locked after every drag end.
inline constexpr float kTukuaiDragEndLock = 0.2f;

// The orientation code a template name starts with (its leading decimal digits); 0 when it has
// none or they do not fit an int.
int TukuaiTemplateCode(const std::string& templateName);

// (template, sub-index) of tile number `index`: numbers run through the templates in list order,
// template t owning UseTemplatePieceCount[t] of them; a number beyond every template is (0, 0).
std::pair<int, int> GetTemplateIndexAndSubTemplateIndex(const TukuaiDifficultyData& row, int index);

class TukuaiPiece : public engine::Behaviour,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    // Scene references (set by the template).
    engine::Ref<engine::RawImage> rawIcon;
    engine::Ref<engine::RectTransform> _imgBlink;  // the hint glow, with its own opacity group
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The tile image's material while the glow blinks.
    engine::Material mAlphaClipMaterial = engine::Material::AlphaClip(0.5f);

    int Index = 0;
    int _templateIndex = 0;
    int _subTemplateIndex = 0;
    // The tile's entry in the level save record's piece map; the record owns it.
    PieceGameData* LevelData = nullptr;
    // The board layer the tile hangs under (set by the board view on "PlaceTukuaiGameView").
    engine::Ref<engine::RectTransform> RectParent;
    engine::Ref<engine::RectTransform> RectTrans;
    engine::Ref<engine::RectTransform> TouchRect;  // its object is named "Touch"
    engine::Ref<engine::GameObject> _selectImage;
    engine::Ref<engine::Image> _selectSpriteImage;
    engine::Ref<engine::Transform> _particleTransform;
    engine::Ref<engine::RawImage> _clickMask;
    engine::Ref<engine::Transform> _hintParticleTransform;
    engine::Sequence _fadeSequence, _scaleSequence;

    void LoadPiece();
    std::pair<int, int> GetTemplateIndexAndSubTemplateIndex(int index) const;
    // The centre of the slot the tile occupies, in board-layer units.
    engine::Vector3 GetLocalSavePosition() const;
    void ChangeSquarePieceWithAnother(TukuaiPiece* other);
    void ChangePlaceWithAnother(TukuaiPiece* other) { ChangeSquarePieceWithAnother(other); }
    void HintBink();
    void StopHintBlink();
    void OnlyPlayParticle();
    void CheckEnter();
    engine::Vector2 GetSize() const;
    void SetRaycast(bool isRaycast);
    void SavePieceData() {}
    void UpdateDiffuseAnimScale(engine::Transform* target);

    // The touch handlers.
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    bool IsComplete() const;
    bool dragSelf() const { return _dragSelf; }
    bool inEnter() const { return _inEnter; }
    LevelGameData* level() const { return _levelGameData.get(); }
    const TukuaiDifficultyData& difficultyRow() const { return _tukuaiDifficultyData; }
    // The slot the tile occupies (Position.x of its save entry).
    int Slot() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AdoptLevel();
    void Select();
    void ShowSlotBackground(int slot, bool visible) const;
    void SlideBack();
    void Complete();
    // The tile whose touch area lies first (topmost) under the screen point, if it shares this
    // tile's template; null otherwise.
    TukuaiPiece* FindDropTarget(engine::Vector2 screenPoint) const;
    engine::Vector2 ScreenPosition() const;

    LevelHandle _levelGameData;
    TukuaiDifficultyData _tukuaiDifficultyData;
    bool _dragSelf = false;
    bool _inEnter = false;
};

// Registers "Game/TukuaiPiece" and "Prefabs/TukuaiBgItem" (the sparkle and the ripple come with
// the board core's particle templates).
void RegisterTukuaiTemplates(engine::AssetStore& store);

}  // namespace tessavel
