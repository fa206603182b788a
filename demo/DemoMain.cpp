// The tessavel-demo executable: the game with its demo scenes, for `--demo NAME` (tests and
// screenshots); without --demo it runs the game as `tessavel` does.
#include <cstdio>

#include "app/compose/ComposeGame.h"
#include "app/main/RunGame.h"
#include "board/authoring/RoundMaskAuthorScene.h"
#include "demos/BoardDemo.h"
#include "demos/ContinueDemo.h"
#include "demos/DifficultyDemo.h"
#include "demos/FinishDemo.h"
#include "demos/GameTopBarDemo.h"
#include "demos/GiftBoxDemo.h"
#include "demos/GuideDemo.h"
#include "demos/HelpGameSceneTalkDemo.h"
#include "demos/HouseAdsDemo.h"
#include "demos/LevelButtonDemo.h"
#include "demos/LevelListDemo.h"
#include "demos/MergePanelsDemo.h"
#include "demos/PanelDemo.h"
#include "demos/RewardsDemo.h"
#include "demos/RingDemo.h"
#include "demos/RingListDemo.h"
#include "demos/ScenePartsDemo.h"
#include "demos/StageScreensDemo.h"
#include "demos/StoreDemo.h"
#include "demos/StoryMapDemo.h"
#include "demos/TukuaiDemo.h"
#include "demos/UiDemo.h"
#include "demos/VisualsDemo.h"
#include "demos/WidgetDemo.h"

namespace {

// Hands the command line to RunGame together with a function that builds the requested demo scene.
// That function compares the request's name with each known name in turn; the names are all
// different, so at most one builder runs, and an unknown name builds nothing and prints nothing.
// Many builders also get a `ready` function that asks whether the game's start-up is over, and the
// board demos get a `done` function that reports a board that could not be built.
void BuildDemo(const tessavel::DemoRequest& r) {
    if (r.name == "ui") engine::BuildUiDemoScene();
    if (r.name == "panels") tessavel::BuildPanelDemo();
    if (r.name == "widgets") tessavel::BuildWidgetDemo();
    if (r.name == "visuals") tessavel::BuildVisualsDemo();
    // The start-up check is passed as a function and not as a value, so the demo can ask again
    // later instead of being stuck with the answer at the time of this call.
    if (r.name == "rewards")
        tessavel::BuildRewardsDemo([] { return tessavel::GameStartUpOver(); },
                                   &tessavel::ShowDemoGiftBox);
    if (r.name == "giftbox") tessavel::BuildGiftBoxDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "guide") tessavel::BuildGuideDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "topbar")
        tessavel::BuildTopBarDemo({.ready = [] { return tessavel::GameStartUpOver(); }});
    if (r.name == "difficulty")
        tessavel::BuildDifficultyDemo(
            {.levelId = 1, .ready = [] { return tessavel::GameStartUpOver(); }});
    if (r.name == "level-buttons")
        tessavel::BuildLevelButtonDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "path-continue")
        tessavel::BuildPathContinueDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "stage-continue")
        tessavel::BuildStageContinueDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "stage-notices")
        tessavel::BuildStageNoticesDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "scene-parts")
        tessavel::BuildScenePartsDemo([] { return tessavel::GameStartUpOver(); });
    if (r.name == "scene-talk")
        tessavel::BuildSceneTalkDemo([] { return tessavel::GameStartUpOver(); });
    // Both names share one builder and differ in quality alone: "continue" sets highQuality to
    // true, "continue-low" to false.
    if (r.name == "continue" || r.name == "continue-low")
        tessavel::BuildContinueDemo({.levelId = 1, .highQuality = r.name == "continue", .ready = [] {
                                         return tessavel::GameStartUpOver();
                                     }});
    // One builder again: "finish-award" sets award to true and "finish-picture" sets it to false.
    if (r.name == "finish-award" || r.name == "finish-picture")
        tessavel::BuildFinishDemo(
            {.award = r.name == "finish-award", .ready = [] { return tessavel::GameStartUpOver(); }});
    // This builder and the next two get no start-up check.
    if (r.name == "ring-list") tessavel::BuildRingListDemo();
    if (r.name == "house-ads") tessavel::BuildHouseAdsDemo();
    if (r.name == "store") tessavel::BuildStoreDemo();
    if (r.name == "merge-panels")
        tessavel::BuildMergePanelsDemo(r.theme, [] { return tessavel::GameStartUpOver(); });
    if (r.name == "story-map")
        tessavel::BuildStoryMapDemo(
            {.chapter = r.chapter, .ready = [] { return tessavel::GameStartUpOver(); }});
    if (r.name == "level-list")
        tessavel::BuildLevelListDemo({.ready = [] { return tessavel::GameStartUpOver(); }});
    // The request's three numbers are shape, id and layout, in that order. The first is cast
    // without a range check here, so it has to be a value of TukuaiType already.
    if (r.name == "tukuai")
        tessavel::BuildTukuaiDemo({.shape = static_cast<tessavel::TukuaiType>(r.tukuai[0]),
                                   .id = r.tukuai[1],
                                   .layout = r.tukuai[2],
                                   .ready = [] { return tessavel::GameStartUpOver(); },
                                   .done =
                                       [](bool built) {
                                           // Only a failure is reported, and only on stderr; the
                                           // callback neither ends the program nor changes its
                                           // exit code.
                                           if (!built)
                                               std::fprintf(stderr,
                                                            "tessavel: the tile board was not built\n");
                                       }});
    // The ring setup comes from the request, but no seed is passed on.
    if (r.name == "ring")
        tessavel::BuildRingDemo({.rings = r.rings,
                                 .seed = std::nullopt,
                                 .ready = [] { return tessavel::GameStartUpOver(); },
                                 .done =
                                     [](bool built) {
                                         if (!built)
                                             std::fprintf(stderr,
                                                          "tessavel: the ring board was not built\n");
                                     }});
    // Three names share this builder: "round" sets only .round, "block" sets only .block, and
    // "grid" leaves both false. A difficulty of exactly -100 becomes 0, while any other value goes
    // through as it is, so -1 stays -1 and 3 stays 3. The tray is on unless the request says
    // loose.
    if (r.name == "grid" || r.name == "round" || r.name == "block")
        tessavel::BuildBoardDemo({.round = r.name == "round",
                                  .difficulty = r.difficulty == -100 ? 0 : r.difficulty,
                                  .atlas = r.atlas,
                                  .rotate = r.rotate,
                                  .tray = !r.loose,
                                  .block = r.name == "block",
                                  .ready = [] { return tessavel::GameStartUpOver(); },
                                  .done =
                                      [](bool built) {
                                          if (!built)
                                              std::fprintf(stderr,
                                                           "tessavel: the demo board was not built\n");
                                      }});
    // Gets neither a start-up check nor a `done` function, just the request's own values.
    if (r.name == "round-mask-author") tessavel::BuildRoundMaskAuthorDemo(r.demoId, r.outDir, r.exported);
}

}  // namespace

// BuildDemo is passed as a pointer, so RunGame decides when it is called. RunGame's result becomes
// the exit code.
int main(int argc, char** argv) { return tessavel::RunGame(argc, argv, &BuildDemo); }
