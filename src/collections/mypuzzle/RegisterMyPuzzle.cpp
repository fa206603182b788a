#include "collections/mypuzzle/RegisterMyPuzzle.h"

#include "collections/mypuzzle/MyPuzzleContent.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterMyPuzzle(Composition& c) {
    c.Subsystem("my puzzles");
    // "Main/MyPuzzleUIPanel", which its home button opens (and "EnterMyPuzzlePanel" after a
    // collection or photo level), the delete dialog, and the button the home places in its column.
    RegisterMyPuzzleTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
