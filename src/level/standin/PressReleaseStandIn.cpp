/*
 * Once per frame this turns the presses recorded by the shared drag gesture into a release. While
 * touches last it only remembers that a press was seen; on the first frame without one it clears
 * both recorded presses and unfades the Complete pieces of both piece tables.
 */
#include "level/standin/PressReleaseStandIn.h"

#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace tessavel {

namespace {
template <class Table>
void UnfadeLocked(const Table& table) {
    // A null table is passed over, as are entries whose piece is gone or has no level data.
    if (!table) return;
    for (const auto& [cell, ref] : *table)
        if (auto* piece = ref.get();
            piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete))
            piece->SetFade(false);
}
}  // namespace

PressReleaseStandIn* PressReleaseStandIn::Create(engine::Transform* parent) {
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return engine::GameObject::Create("PressRelease", parent)->AddComponent<PressReleaseStandIn>();
}

void PressReleaseStandIn::Update() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) {
        pressed_ = false;
        return;
    }
    DragGesture& gesture = DragGesture::Current();
    const bool press = gesture.Grid.Pressed || gesture.Shaped.Pressed;
    if (engine::Input::touchCount() > 0) {
        pressed_ = pressed_ || press;
        return;
    }
    // A tap that began and ended between two updates never set the latch, but its recorded press
    // still counts here.
    if (!pressed_ && !press) return;
    pressed_ = false;
    gesture.Grid.Pressed.reset();
    gesture.Shaped.Pressed.reset();
    UnfadeLocked(level->PieceTable);
    UnfadeLocked(level->PieceTableForRound);
}

}  // namespace tessavel
