// "Main/PauseUIPanel" on the 1080 x 1920 canvas: the dimmed board behind a card with its title, the
// help and close buttons in the corners, three switch rows, restart and home, and the developer
// button (hidden outside developer builds).
#include <string>

#include "gameui/shell/AppUiTemplates.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "level/finish/PauseUIPanel.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

namespace {

using namespace barnodes;

constexpr engine::Color kRow{0.96f, 0.91f, 0.82f, 1};
constexpr engine::Color kRoof{0.55f, 0.33f, 0.2f, 1};
constexpr engine::Color kBlue{0.33f, 0.6f, 0.88f, 1};

// The image is filled white so that the sprite shows in its own colours. The keeper, a component
// on the panel's root, is asked for the sprite by key.
engine::Image* Sprite(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key) {
    engine::Image* image = Fill(rt, engine::Color::white());
    image->SetSprite(keeper->Keep(key));
    return image;
}

// A row with its label on the left and a switch on the right: the state sprite behind, the knob
// at the right while on and at the left while off.
ToggleBtn1* SwitchRow(const char* name, engine::Transform* body, float y, SpriteKeeper* keeper, int label) {
    // Across the 760 wide row the label runs from -360 to 100 and the switch from 170 to 350,
    // which leaves a gap of 70 between them.
    auto* row = RectNode(name, body, {760, 130}, {0, y});
    Fill(row, kRow);
    auto* text = RectNode("Label", row, {460, 100}, {-130, 0});
    LocalLabel(text, 50);
    if (auto* t = text->gameObject()->GetComponent<engine::Text>()) t->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Used without a null check: LocalLabel above must have put the LocalizationText on this node.
    text->gameObject()->GetComponent<LocalizationText>()->SetKey(label);
    auto* rt = RectNode("Switch", row, {180, 90}, {260, 0});
    engine::Image* image = Fill(rt, engine::Color::white(), true);
    rt->gameObject()->AddComponent<engine::Button>()->SetTargetGraphic(image);
    // Both knobs are built and handed to the toggle. Each is 70 wide and 45 off centre, so its
    // outer edge lies at 80, 10 inside the switch's edge at 90.
    auto* on = Fill(RectNode("On", rt, {70, 70}, {45, 0}), engine::Color::white());
    auto* off = Fill(RectNode("Off", rt, {70, 70}, {-45, 0}), engine::Color::white());
    auto* toggle = rt->gameObject()->AddComponent<ToggleBtn1>();
    toggle->SetSprites(keeper->Keep("Settings/Switch_On"), keeper->Keep("Settings/Switch_Off"));
    toggle->SetImages(image, on, off);
    return toggle;
}

// A small house: walls, door and a roof of two slanted beams.
void HouseIcon(engine::RectTransform* button) {
    auto* icon = RectNode("Icon", button, {110, 110}, {0, 8});
    Fill(RectNode("Walls", icon, {76, 56}, {0, -22}), engine::Color::white());
    // Door and walls stand on the same line: -33 - 17 and -22 - 28 both give -50.
    Fill(RectNode("Door", icon, {22, 34}, {0, -33}), kGold);
    for (float side : {-1.0f, 1.0f}) {
        auto* beam = RectNode("Roof", icon, {70, 16}, {side * 22, 18});
        // The tilt is opposite to the side: the left beam turns by +38 degrees and the right one
        // by -38, so both rise towards the middle. Half a beam spans about 35 * cos 38 = 27.6
        // across, more than the offset of 22, so they overlap at the ridge.
        beam->SetLocalEulerAngles({0, 0, -side * 38});
        Fill(beam, kRoof);
    }
}

engine::GameObject* BuildPausePanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(PauseUIPanel::kPanelName, parent);
    // The component is added before its buttons exist, so Awake must not use them; Start is the
    // first to do so.
    auto* panel = root->gameObject()->AddComponent<PauseUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Covers the whole screen and takes raycasts, so touches beside the card do not reach the
    // board.
    Fill(StretchedRectNode("FadeBg", root), kDim, true);

    auto* card = RectNode("AnimiNode", root, {880, 1180});
    Fill(card, kPanel, true);
    // The ribbon spans 495 to 625 while the card ends at 590, so it stands 35 above the card's top
    // edge. The corner buttons share its centre line.
    auto* ribbon = RectNode("Title", card, {620, 130}, {0, 560});
    Fill(ribbon, kGold);
    LocalLabel(StretchedRectNode("Text", ribbon), 60, engine::Color::white())->SetKey(UiText::SettingsTitle);

    auto* close = RectNode("CloseBtn", card, {100, 100}, {400, 560});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    panel->_closeBtn->SetTargetGraphic(Sprite(close, keeper, "Sprites/Common/Close"));
    auto* help = RectNode("HelpBtn", card, {100, 100}, {-400, 560});
    panel->_helpBtn = ButtonNode(help, kBlue);
    Label(StretchedRectNode("Text", help), 64, engine::Color::white())->SetText("?");

    // Rows are 130 high and 160 apart, which leaves 30 between them. A further row needs the
    // buttons below moved, as restart begins at -110 and the last row ends at -45.
    panel->_soundToggleBtn = SwitchRow("Sound", card, 340, keeper, UiText::Sound);
    panel->_musicToggleBtn = SwitchRow("Music", card, 180, keeper, UiText::Music);
    panel->_vibrationToggleBtn = SwitchRow("Vibration", card, 20, keeper, UiText::Vibration);

    auto* restart = RectNode("RestartBtn", card, {600, 140}, {0, -180});
    panel->_restartBtn = ButtonNode(restart, kGreen);
    // The same text key as the alert's confirm button, so the two always read alike.
    LocalLabel(StretchedRectNode("Text", restart), 54, engine::Color::white())->SetKey(PauseUIPanel::kRestartConfirm);
    auto* home = RectNode("HomeBtn", card, {600, 140}, {0, -360});
    panel->_homeBtn = ButtonNode(home, kGold);
    HouseIcon(home);

    auto* debug = RectNode("ShowDebugBtn", card, {220, 80}, {0, -510});
    panel->_showDebugBtn = ButtonNode(debug, {0.5f, 0.5f, 0.55f, 1});
    Label(StretchedRectNode("Text", debug), 36, engine::Color::white())->SetText("GM");
    // Stays hidden until the panel's Start sets it from DebugMode.
    debug->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

void RegisterPauseUIPanelTemplate(engine::AssetStore& store) {
    // The key is joined from the manager's prefix and the panel's own name, so a changed
    // kPanelName carries over to the template by itself.
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + PauseUIPanel::kPanelName, BuildPausePanel);
}

}  // namespace tessavel
