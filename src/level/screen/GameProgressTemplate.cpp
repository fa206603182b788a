// The progress bar's widget tree: the track with its fill, the sweep light and the count, five
// markers along it (in-progress and done looks), and the burst played on a reached marker.
#include "level/screen/GameProgress.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

namespace {

using namespace barnodes;

// GameProgress::Init reads these sizes back from the widgets, so the marker places and fill widths
// follow a change made here.
constexpr float kTrackWidth = 900.0f;
constexpr float kTrackHeight = 36.0f;
constexpr float kMarkerSide = 72.0f;
const engine::Color kTrack{0.84f, 0.78f, 0.68f, 1};
const engine::Color kDone{0.35f, 0.72f, 0.45f, 1};

}  // namespace

GameProgress* AddGameProgress(engine::Transform* parent) {
    if (!parent) return nullptr;
    auto* root = RectNode("GameProgress", parent, {1000, 140});
    // The component is added before its widgets exist. OnEnable touches none of them, and the
    // references are filled in below.
    auto* bar = root->gameObject()->AddComponent<GameProgress>();
    bar->_progressLayoutElement = root->gameObject()->AddComponent<engine::LayoutElement>();
    // The height the strip takes in its layout; Start sets it to 0 when the real bar is not shown.
    bar->_progressLayoutElement->SetMinHeight(140);
    bar->_progressCanvasGroup = Group(root);

    auto* track = RectNode("ProgressBg", root, {kTrackWidth, kTrackHeight}, {0, -20});
    Fill(track, kTrack);
    bar->_progressBg = track;
    // Starts as a square whose height Init takes as the smallest fill width. Anchor and pivot sit
    // at the left edge, so a wider fill grows to the right only.
    auto* fill = RectNode("ProgressFront", track, {kTrackHeight, kTrackHeight}, {0, 0}, {0, 0.5f});
    fill->SetPivot({0, 0.5f});
    Fill(fill, kGreen);
    bar->_progressFront = fill;
    // A child of the fill, so x 0 is the fill's left end, where the sweep starts.
    auto* light = RectNode("SaoLight", fill, {40, kTrackHeight}, {0, 0}, {0, 0.5f});
    Fill(light, {1, 1, 1, 0.6f});
    light->gameObject()->SetActive(false);
    bar->_saoLightTransform = light;
    bar->_progressText = LocalLabel(RectNode("ProgressText", track, {300, kTrackHeight}, {0, -44}), 30);

    for (int i = 0; i < GameProgress::kMaxMilestones; ++i) {
        const std::string name = "Progress_" + std::to_string(i);
        // All markers start at the same x; Init spreads them by percent and turns off those
        // without a milestone.
        auto* marker = RectNode(name.c_str(), track, {kMarkerSide, kMarkerSide}, {0, 40});
        auto* inProgress = RectNode("InProgress", marker, {kMarkerSide, kMarkerSide});
        Icon(inProgress, "Coin");
        auto* over = RectNode("Over", marker, {kMarkerSide, kMarkerSide});
        Fill(over, kDone);
        Label(StretchedRectNode("Tick", over), 40, engine::Color::white())->SetText("✓");
        over->gameObject()->SetActive(false);
        bar->_progressGameObjects[size_t(i)] = marker;
        bar->_progressInProgressGameObjects[size_t(i)] = inProgress;
        bar->_progressOverGameObjects[size_t(i)] = over;
    }
    // Hidden under the root until WaitShowAnim moves it to a marker.
    auto* burst = RectNode("ProgressParticle", root, {120, 120});
    Fill(burst, {1, 0.9f, 0.4f, 0.6f});
    burst->gameObject()->SetActive(false);
    bar->_progressParticle = burst;
    return bar;
}

}  // namespace tessavel
