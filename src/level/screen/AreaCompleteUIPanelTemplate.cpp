// "Main/AreaCompleteUIPanel" on the 1080 x 1920 canvas: the dimmed board behind, the light and the
// bursts, the picture in its frame (the whole picture darkened, the finished areas over it in
// colour), the count of finished areas and the tapping hand.
#include <string>

#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "level/screen/AreaCompleteUIPanel.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

namespace {

using namespace barnodes;

// Raycasts are switched off because these images lie over the full-screen button, and the tap has
// to pass through them to reach it.
engine::RawImage* Raw(engine::RectTransform* rt, engine::Color colour = engine::Color::white()) {
    auto* image = rt->gameObject()->AddComponent<engine::RawImage>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// Builds the tree from back to front: later siblings draw over earlier ones, so moving a block
// changes what covers what. The panel component is added first so that each node can be stored in
// its field as it is made.
engine::GameObject* BuildAreaCompletePanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(AreaCompleteUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<AreaCompleteUIPanel>();
    panel->ShowUIStyle = UIStyle::ScaleForAreaComplete;
    panel->HideUIStyle = UIStyle::Fade;
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* bg = StretchedRectNode("FadeBg", root);
    panel->_bg = ButtonNode(bg, kDim);

    auto* node = RectNode("AnimiNode", root, {760, 860}, {0, 60});
    auto* light = RectNode("RotateLight", node, {900, 900});
    Fill(light, {1, 0.92f, 0.55f, 0.35f});
    light->SetLocalEulerAngles({0, 0, 45});
    light->gameObject()->SetActive(false);
    panel->_rotateLight = light;
    const engine::Color bursts[] = {{1, 0.85f, 0.3f, 0.4f}, {0.6f, 0.9f, 1, 0.4f}, {1, 0.6f, 0.8f, 0.4f},
                                    {0.7f, 1, 0.6f, 0.4f}};
    // The squares turn by 0, 22.5, 45 and 67.5 degrees. A square looks the same again after 90, so
    // no two of them coincide. The loop bound must match the number of colours above.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Particle_" + std::to_string(i + 1);
        auto* burst = RectNode(name.c_str(), node, {840, 840});
        burst->SetLocalEulerAngles({0, 0, float(i) * 22.5f});
        Fill(burst, bursts[i]);
        burst->gameObject()->SetActive(false);
        panel->mParticles.emplace_back(burst);
    }

    auto* frame = RectNode("Frame", node, {660, 660}, {0, 20});
    Fill(frame, kPanel);
    auto* icon = RectNode("IconRoot", node, {620, 620}, {0, 20});
    // The tint multiplies the picture, leaving about a third of its brightness at full opacity.
    // Frame and picture share one centre, so 660 against 620 leaves a border of 20 on each side.
    panel->_iconRoot = Raw(icon, {0.32f, 0.32f, 0.36f, 1});
    // Names count from 1 and slots from 0: "Mask_1" sits in slot 0 and "Mask_9" in slot 8. Each
    // starts hidden.
    for (int i = 0; i < AreaCompleteUIPanel::kMaxAreas; ++i) {
        const std::string name = "Mask_" + std::to_string(i + 1);
        auto* mask = RectNode(name.c_str(), icon, {620, 620});
        panel->_iconMask[size_t(i)] = Raw(mask);
        // Stretched inside its mask node, so it follows whatever place and size that node is
        // given.
        panel->_iconFront[size_t(i)] = Raw(StretchedRectNode("IconFront", mask));
        mask->gameObject()->SetActive(false);
    }

    auto* ribbon = RectNode("Ribbon", node, {640, 120}, {0, -390});
    Fill(ribbon, kGold);
    auto* tip = RectNode("TipComplete", ribbon, {600, 110});
    panel->_tipComplete = LocalLabel(tip, 52, engine::Color::white());

    auto* hint = RectNode("Tip", root, {160, 160}, {0, -620});
    panel->_tip = Group(hint);
    Fill(hint, engine::Color::white())->SetSprite(keeper->Keep("Guide/Hand"));
    return root->gameObject();
}

}  // namespace

void RegisterAreaCompleteUIPanelTemplate(engine::AssetStore& store) {
    // Only the builder function is handed over here; no node exists until it is called.
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + AreaCompleteUIPanel::kPanelName,
                           BuildAreaCompletePanel);
}

}  // namespace tessavel
