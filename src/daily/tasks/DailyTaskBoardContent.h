#pragma once
// The task board's code-built panels on the 1080 x 1920 canvas: "Main/DailyTaskUIPanel" (the card
// with the star bar and its chests, the tip and countdown, five row slots and the seven day tabs),
// "Main/DailyTaskGetStarUIPanel" (the star that flies) and "Main/DailyTaskSingleAwardUIPanel" (the
// coin milestone's "+N" with its claim button and coin burst).
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterDailyTaskBoardTemplates(engine::AssetStore& store);

}  // namespace tessavel
