#include "board/core/SetupTemplates.h"

#include <functional>
#include <memory>
#include <utility>

#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// The tables may come after the wait has given up, or after the routine is gone: they land in
// state the routine only shares, and reach the setup only while it waits.
struct TemplatesArrival {
    std::unique_ptr<PieceMaskTable> grid;
    std::unique_ptr<PieceMaskTableForRound> shaped;
    bool loaded = false;
};
}  // namespace

engine::Routine LoadSetupTemplates(LevelSetup& setup, LevelDifficultyType difficulty, bool round, int frameLimit) {
    std::shared_ptr<TemplatesArrival> arrival = std::make_shared<TemplatesArrival>();
    // The answers are named before they are awaited: written inside the awaited call, a capturing
    // lambda is a temporary of the suspension, and this compiler released its capture too early.
    if (round) {
        std::function<void(std::unique_ptr<PieceMaskTableForRound>)> answer =
            [arrival](std::unique_ptr<PieceMaskTableForRound> table) {
                arrival->shaped = std::move(table);
                arrival->loaded = true;
            };
        co_await GameDataManager::GetLevelDifficultyMaskForRoundConfig(difficulty, std::move(answer));
    } else {
        std::function<void(std::unique_ptr<PieceMaskTable>)> answer = [arrival](std::unique_ptr<PieceMaskTable> table) {
            arrival->grid = std::move(table);
            arrival->loaded = true;
        };
        co_await GameDataManager::GetLevelDifficultyMaskData(difficulty, std::move(answer));
    }
    for (AnswerWait wait(frameLimit); !arrival->loaded && wait.Next();) co_await engine::Wait::NextFrame();
    if (!arrival->loaded) co_return;
    if (round)
        setup.TemplatesForRound = std::move(arrival->shaped);
    else
        setup.Templates = std::move(arrival->grid);
}

}  // namespace tessavel
