// "Main/PropUnlockUIPanel" on the 1080 x 1920 canvas: the dimming background, the dialog with its
// title, the prop's icon in a ring of light, the explanation and the claim button.
#include "framework/ui/UIManager.h"
#include "level/screen/GameTopBarNodes.h"
#include "level/screen/PropUnlockUIPanel.h"

namespace tessavel {

namespace {

using namespace barnodes;

// Builds the panel's node tree and stores the parts it needs in the component's own fields, so
// _fadeBg, _centerTransform and the others are set by the time the root object is returned.
engine::GameObject* BuildPropUnlockPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(PropUnlockUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<PropUnlockUIPanel>();
    auto* bg = StretchedRectNode("FadeBg", root);
    Fill(bg, kDim, true);
    panel->_fadeBg = Group(bg);

    // The offsets below are measured within this 820 by 900 dialog. With centred pivots the claim
    // button covers y -415 to -285 and the explanation -260 to -100, which leaves a gap of 25
    // between them.
    auto* center = RectNode("Center", root, {820, 900});
    panel->_centerTransform = center;
    Fill(center, kPanel, true);

    auto* title = RectNode("TitleRoot", center, {700, 120}, {0, 360});
    panel->_tittleRoot = title;
    panel->_tittleCanvasGroup = Group(title);
    Fill(title, kGold);
    panel->_titleText = LocalLabel(StretchedRectNode("TitleText", title), 56, engine::Color::white());

    // Light, particle and icon root share the offset {0, 110}; moving one means moving all three,
    // or the 420 and 460 squares no longer frame the icon.
    auto* light = RectNode("RotateLight", center, {420, 420}, {0, 110});
    Fill(light, {1, 0.9f, 0.5f, 0.45f});
    panel->_rotateLight = light;
    auto* particle = RectNode("Particle", center, {460, 460}, {0, 110});
    Fill(particle, {1, 0.95f, 0.7f, 0.35f});
    panel->_particle = particle->gameObject();
    auto* iconRoot = RectNode("PropIconRoot", center, {260, 260}, {0, 110});
    panel->_propIconRoot = iconRoot;
    panel->_propIconImage = Icon(RectNode("PropIcon", iconRoot, {210, 210}), "IconProp_1");

    auto* content = RectNode("Content", center, {700, 160}, {0, -180});
    panel->_content = LocalLabel(content, 40);
    // The wrap mode is set on the node's Text component, and is skipped if the node has none.
    if (auto* text = content->gameObject()->GetComponent<engine::Text>())
        text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    panel->_contentCanvasGroup = Group(content);

    auto* claim = RectNode("ClaimBtn", center, {360, 130}, {0, -350});
    panel->_claimBtn = ButtonNode(claim, kGreen);
    Label(StretchedRectNode("Text", claim), 48, engine::Color::white())->SetText("OK");
    return root->gameObject();
}

}  // namespace

// Registers the builder function under the prefixed panel name; no panel is built here.
void RegisterPropUnlockUIPanelTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + PropUnlockUIPanel::kPanelName,
                           BuildPropUnlockPanel);
}

}  // namespace tessavel
