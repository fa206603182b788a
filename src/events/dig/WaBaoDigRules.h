#pragma once
// The dig screen's digging rules that need no scene: where the rockets of a salvo go and the paths
// they fly, the hit effects' scale by theme, the order in which a cleared grid's last covers flip,
// the stickers a grid shows complete, the level award's text, title and tip, the sticker popups'
// turn, and the rules tip's pictures and texts by theme.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "events/dig/WaBaoData.h"

namespace tessavel::wabao {

// ---- The tap and the firework bar -----------------------------------------------------------------

inline constexpr float kWandHideDelay = 0.7f;
inline constexpr float kHitShowDelay = 0.2f;
inline constexpr float kHitHideDelay = 1.0f;
inline constexpr float kBreakHideDelay = 1.0f;
inline constexpr float kFlipHideDelay = 2.0f;
inline constexpr float kPointFlight = 0.3f;
inline constexpr float kPointHideDelay = 0.5f;
inline constexpr float kAfterRemoveWait = 0.3f;
inline constexpr float kBarFill = 0.2f;
inline constexpr float kBarParticleHide = 2.0f;
inline constexpr float kTipScale = 0.2f;
inline constexpr float kTipAutoClose = 2.0f;
inline constexpr float kFireworkLoop = 0.7f;
inline constexpr float kShopDelay = 0.5f;
inline constexpr int kTipWand = 2;  // the event's wand after which the bar's tip opens by itself

// The wand animation's name: theme 10003's skeleton names it "actve".
const char* WandAnimation(int themeId);
// The scale of a hit or break effect on a cell `cellWidth` wide: × 100 / 204 (10001, 10002), 100
// (10003), × 150 / 165 (10000).
float HitEffectScale(int themeId, float cellWidth);
// The bar's fill for a point count.
float BarFill(int points);

// ---- Rockets --------------------------------------------------------------------------------------

inline constexpr float kRocketStagger = 0.1f;
inline constexpr float kRocketFlight = 1.0f;
inline constexpr float kRocketHitEffectDelay = 0.3f;
inline constexpr float kRocketBurstHide = 0.7f;

// The cells a salvo of `rockets` aims at, in launch order, from the covered cells with a sticker
// (in grid order). With at least as many candidates as rockets each rocket takes a different cell,
// `pick(count)` choosing a position in [0, count) among the candidates left; with fewer, each
// candidate gets one and the rest go, one at a time, to the first candidate with covers to spare.
// Returns the rockets that found no cell.
int PlanRockets(const std::vector<WaBaoCellData>& cells, int rockets, const std::function<int(int)>& pick,
                std::vector<int>& targets);
// The (a, b) of slot i's control points: (4/5, 5/6), (3/4, 4/5), then (2/3, 3/4).
std::pair<float, float> RocketFactors(int slot);
// The two control points of a rocket from s to e in slot `slot`: the path bows away from the cell
// first, then turns in.
std::pair<engine::Vector3, engine::Vector3> RocketControls(engine::Vector3 s, engine::Vector3 e, int slot);
engine::Vector3 CubicBezier(engine::Vector3 s, engine::Vector3 c1, engine::Vector3 c2, engine::Vector3 e, float t);
// The unit direction from `from` to `to`; zero when they lie 0.00001 or closer.
engine::Vector3 Heading(engine::Vector3 from, engine::Vector3 to);

// ---- Collection and the level's end ---------------------------------------------------------------

inline constexpr float kLiftDelay = 0.5f;
inline constexpr float kArrivalDelay = 0.2f;
inline constexpr float kAwardDelay = 1.2f;
inline constexpr float kStartCheckDelay = 0.5f;
inline constexpr float kBoxFlight = 0.5f;

// The distinct stickers whose cells are all uncovered but still carry the id, in grid order.
std::vector<std::string> CompletedStickers(const std::vector<WaBaoCellData>& cells);
// The distinct stickers of the grid ("0" left out), in grid order.
std::vector<std::string> GridStickers(const std::vector<WaBaoCellData>& cells);
// The reveal of a cleared grid: the cells that still carry covers, from the last row up and, in a
// row, from the left; the k-th flips k-th.
std::vector<int> RevealOrder(const std::vector<WaBaoCellData>& cells, int rows, int columns);

// What the running event puts in place of a picture (13), frame (11) or avatar (10) award.
struct EventRewardIds {
    bool known = false;
    int pictureId = 0, headFrameId = 0, headId = 0;
};
// The award with the event's ids in place; the configured value when they are not known.
WaBaoAwardData EventAward(const WaBaoAwardData& award, const EventRewardIds& ids);
// "id_value" for each award, joined by "|".
std::string AwardText(const std::vector<WaBaoAwardData>& awards, const EventRewardIds& ids);
inline constexpr int kAwardTitleKey = 4040029;
inline constexpr int kLateAwardTitleKey = 4040030;
inline constexpr int kLateAwardTipKeys[2] = {4040022, 4040023};
inline constexpr int kLateAwardLevel = 14;
int AwardTitleKey(int levelIndex);
bool AwardHasTip(int levelIndex);

// ---- Popups ---------------------------------------------------------------------------------------

// The sticker's turn on its popup: IconRot quarter turns clockwise.
inline float IconRotationZ(int iconRot) {
    return static_cast<float>(iconRot) * -90.0f;
}

struct TipContent {
    int themeId = 0;
    const char* prefix = "";
    std::array<int, 4> keys{};
};
// Null for a theme outside the four.
const TipContent* FindTipContent(int themeId);
// "Assets/Textures/Texture/Wabao/<theme>/<prefix>_img_illustrate_0<n>", n = 1 … 4.
std::string TipPictureKey(const TipContent& tip, int n);

}  // namespace tessavel::wabao
