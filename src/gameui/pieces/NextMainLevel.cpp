/*
 * Works out how many grid demo levels earn a number of pieces, and enters the next one by shutting
 * off touches on the root canvas and then building the board.
 */
#include "gameui/pieces/NextMainLevel.h"

#include "board/standin/BoardDemo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

int GridDemoNextLevel::GetLevelCountWithPieceCount(int pieceCount) const {
    if (pieceCount <= 0) return 0;
    // Rounds up in whole numbers: one piece past a multiple of kPiecesPerLevel costs a further
    // level, an exact multiple does not.
    return (pieceCount + kPiecesPerLevel - 1) / kPiecesPerLevel;
}

void GridDemoNextLevel::EnterNextLevel() {
    ++entered_;
    // The screen the level opens from stays beneath it, out of reach of touches.
    if (engine::RectTransform* screen = UIManager::Instance().rootCanvas()) {
        engine::GameObject* go = screen->gameObject();
        auto* group = go->GetComponent<engine::CanvasGroup>();
        // Reuses the group on later entries.
        if (!group) group = go->AddComponent<engine::CanvasGroup>();
        group->SetBlocksRaycasts(false);
    }
    BuildBoardDemo({.tray = true,
                    .ready = nullptr,
                    .done = [](bool built) {
                        if (!built) LogUtility::LogError("next level: the grid demo level was not built");
                    }});
}

}  // namespace tessavel
