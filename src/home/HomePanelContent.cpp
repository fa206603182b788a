// The home screen's layout. What the panel relies on is the wiring of its fields; the look is a
// backdrop picture with the counters across the top, the decoration entrance and the feature icons
// at the sides and the big level button over the garden path.
#include "home/HomePanelContent.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gameui/shell/AppUiTemplates.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "gameui/FunctionBtnBase.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "home/HelpBtnRoot.h"
#include "home/HelpGameUIPanel.h"
#include "home/HomeDecorationContent.h"
#include "home/PieceBar.h"
#include "progression/MainBtn_Level.h"

namespace tessavel {

namespace {

// The clouds close in from both sides ("Show") and part again ("Hide").
constexpr const char* kChangeController = R"({
  "name": "HelpGameChange",
  "layers": [ { "name": "Base", "default": "Idle",
    "any": [ { "trigger": "Show", "to": "Show" }, { "trigger": "Hide", "to": "Hide" } ],
    "states": [
      { "name": "Idle", "duration": 1.0, "loop": true,
        "changes": [ { "path": "CloudLeft", "property": "localPosition", "keys": [ [0, -1900, 0, 0] ] },
                     { "path": "CloudRight", "property": "localPosition", "keys": [ [0, 1900, 0, 0] ] } ] },
      { "name": "Show", "duration": 0.4, "loop": false, "next": "Covered",
        "changes": [ { "path": "CloudLeft", "property": "localPosition", "keys": [ [0, -1900, 0, 0], [0.4, -380, 0, 0] ] },
                     { "path": "CloudRight", "property": "localPosition", "keys": [ [0, 1900, 0, 0], [0.4, 380, 0, 0] ] } ] },
      { "name": "Covered", "duration": 1.0, "loop": true,
        "changes": [ { "path": "CloudLeft", "property": "localPosition", "keys": [ [0, -380, 0, 0] ] },
                     { "path": "CloudRight", "property": "localPosition", "keys": [ [0, 380, 0, 0] ] } ] },
      { "name": "Hide", "duration": 0.5, "loop": false, "next": "Idle",
        "changes": [ { "path": "CloudLeft", "property": "localPosition", "keys": [ [0, -380, 0, 0], [0.5, -1900, 0, 0] ] },
                     { "path": "CloudRight", "property": "localPosition", "keys": [ [0, 380, 0, 0], [0.5, 1900, 0, 0] ] } ] }
    ] } ] })";

engine::Image* Picture(engine::RectTransform* rt, engine::Color color, engine::Sprite* sprite) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

engine::GameObject* Place(const std::string& key, engine::Transform* parent) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(key);
    if (!tpl) {
        LogUtility::LogError("Home: no template \"" + key + "\"");
        return nullptr;
    }
    return tpl->Instantiate(parent, false);
}

// A half of the cloud curtain: a wall of clouds a screen high.
engine::RectTransform* CloudWall(const char* name, engine::Transform* parent, SpriteKeeper* keeper, float side) {
    engine::RectTransform* wall = RectNode(name, parent, {1300, 2400}, {side * 1900, 0});
    Picture(StretchedRectNode("Body", wall), engine::Color{1, 1, 1, 1}, nullptr);
    engine::Sprite* cloud = keeper->Keep(kHomeCloudSprite);
    for (int i = 0; i < 8; ++i) {
        const float y = -1050.0f + i * 300.0f;
        Picture(RectNode("Puff", wall, {520, 330}, {-side * 650, y}), engine::Color{1, 1, 1, 1}, cloud);
    }
    return wall;
}

// A column of feature buttons, laid out top down; inactive buttons take no room. Five buttons with
// their name plates fit between the top bar and the decoration entrance below the column, which
// would hide a sixth's plate. So the sixth starts a second column beside the first, towards the
// screen's middle (`fromRight` for the column at the right edge), far enough that the widest name
// plates (208) do not meet.
engine::RectTransform* FeatureColumn(const char* name, engine::Transform* parent, float x, float anchorX,
                                     bool fromRight) {
    constexpr float kColumnWidth = 170;
    constexpr float kColumnPitch = 210;
    constexpr engine::Vector2 kButton{150, 170};
    engine::RectTransform* column = RectNode(name, parent, {kColumnWidth, 1180}, {x, -240}, {anchorX, 1});
    column->SetPivot({0.5f, 1});
    auto* grid = column->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kButton);
    grid->SetSpacing({kColumnPitch - kButton.x, 4});
    grid->SetStartAxis(engine::GridLayoutGroup::Axis::Vertical);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(kFeatureColumnRows);
    const int inset = int(kColumnWidth - kButton.x) / 2;
    engine::RectOffset padding;
    if (fromRight) {
        grid->SetStartCorner(engine::GridLayoutGroup::Corner::UpperRight);
        grid->SetChildAlignment(engine::TextAnchor::UpperRight);
        padding.right = inset;
    } else {
        grid->SetChildAlignment(engine::TextAnchor::UpperLeft);
        padding.left = inset;
    }
    grid->SetPadding(padding);
    return column;
}

}  // namespace

void PlaceHomeFeatureButtons(HelpGameUIPanel* panel, engine::Transform* view) {
    ForgetHomeFeatureButtons();
    engine::AssetStore& store = engine::AssetStore::Instance();
    auto place = [&store](std::span<const FunctionType> types, engine::Transform* column) {
        for (FunctionType type : types) {
            const std::string key = HomeFeatureButtonKey(type);
            if (!store.Exists(key, engine::AssetType::Template)) continue;
            engine::GameObject* go = Place(key, column);
            FunctionBtnBase* button = go ? go->GetComponent<FunctionBtnBase>() : nullptr;
            if (!button) {
                LogUtility::LogError("Home: \"" + key + "\" is no feature button");
                if (go) engine::Destroy(go);
                continue;
            }
            NoteHomeFeatureButton(type, button);
        }
    };
    place(HomeFeatureButtonsLeft(), FeatureColumn("FeatureButtons", view, 110, 0, false));
    engine::RectTransform* icons = FeatureColumn("FeatureIcons", view, -110, 1, true);
    place(HomeFeatureButtonsRight(), icons);

    panel->_functionBtnWaBao = FindHomeFeatureButton(FunctionType::WaBao);
    panel->_functionBtnWaBaoGift = FindHomeFeatureButton(FunctionType::WaBaoGift);
    panel->_functionBtnNewMerge = FindHomeFeatureButton(FunctionType::NewMerge);
    panel->_functionBtnNewMergeGift = FindHomeFeatureButton(FunctionType::NewMergeGift);
    panel->_functionBtnNewMergeProgressGift = FindHomeFeatureButton(FunctionType::NewMergeProgressGift);
    panel->_functionBtnLevelPromotion = FindHomeFeatureButton(FunctionType::LevelPromotion);
    // What flies home lands on its event's icon; with no such button, on the icon column.
    auto target = [icons](FunctionType type) {
        engine::RectTransform* icon = FunctionBtnIcon(FindHomeFeatureButton(type));
        return icon ? icon : icons;
    };
    panel->_rankIconTransform = target(FunctionType::Rank);
    panel->_wabaoIconTransform = target(FunctionType::WaBao);
    panel->_newMergeIconTransform = target(FunctionType::NewMerge);
    panel->_christmasIconTransform = target(FunctionType::Christmas);
}

engine::GameObject* BuildHelpGameUIPanel(engine::Transform* parent, const HomeSceneScreenBuilder& sceneScreen) {
    engine::RectTransform* root = StretchedRectNode(HelpGameUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    // Built inactive, so the panel wakes with its children (its talk layer among them) in place.
    go->SetActive(false);
    auto* keeper = go->AddComponent<SpriteKeeper>();
    go->AddComponent<engine::CanvasGroup>();
    auto* panel = go->AddComponent<HelpGameUIPanel>();

    // The backdrop, and the chapter's picture over it once a scene screen puts one there.
    engine::RectTransform* backdrop = StretchedRectNode("Backdrop", root);
    Picture(backdrop, engine::Color{1, 1, 1, 1}, keeper->Keep(kHomeBackdropSprite));
    auto* sceneBg = StretchedRectNode("SceneBg", root)->gameObject()->AddComponent<engine::RawImage>();
    sceneBg->SetRaycastTarget(false);
    sceneBg->SetEnabled(false);
    panel->_bgImage = sceneBg;

    // The decoration scene screen: the chapter's scene behind the home view, and the decoration
    // module once the home view has made way.
    if (sceneScreen) panel->_helpGameSceneUI = sceneScreen(root);

    // The home view's widgets, hidden while the decoration module is open.
    engine::RectTransform* view = StretchedRectNode("HomeView", root);
    panel->_homeView = view->gameObject()->AddComponent<engine::CanvasGroup>();

    // The top row: coins at the left, pieces beside them, the settings button at the right.
    engine::RectTransform* top = RectNode("TopBar", view, {1080, 200}, {0, -130}, {0.5f, 1});
    engine::RectTransform* coinRoot = RectNode("CoinRoot", top, {300, 90}, {-360, 0});
    if (engine::GameObject* bar = Place(std::string(kCoinBarKey), coinRoot)) panel->_coinBar = bar->GetComponent<CoinBar>();
    engine::RectTransform* pieceRoot = RectNode("PieceRoot", top, {300, 96}, {-20, 0});
    if (engine::GameObject* bar = Place(kPieceBarTemplate, pieceRoot))
        if (engine::Transform* icon = bar->transform()->Find("BgBtn/PieceIcon"))
            panel->_pieceIconTransform = dynamic_cast<engine::RectTransform*>(icon);
    BuildSettingButton(view);

    // The feature buttons every feature registered, in the columns' fixed order: the everyday
    // features down the left, the events down the right. A hidden button leaves no gap.
    PlaceHomeFeatureButtons(panel, view);

    // The decoration entrance at the lower left, the level button over the path.
    engine::RectTransform* helpRoot = RectNode("HelpBtnPlace", view, {260, 260}, {170, 560}, {0, 0});
    panel->_helpBtnTransform = helpRoot;
    HelpBtnRoot* entrance = nullptr;
    if (engine::GameObject* e = Place(kHelpBtnRootTemplate, helpRoot)) entrance = e->GetComponent<HelpBtnRoot>();
    engine::RectTransform* levelRoot = RectNode("LevelBtnPlace", view, {560, 200}, {0, 300}, {0.5f, 0});
    if (MainBtn_Level* level = BuildMainBtnLevel(levelRoot))
        if (entrance) entrance->mainBtn_Level = level;

    // The decoration dialogue draws here.
    StretchedRectNode(HelpGameUIPanel::kTalkShowLayer, root);

    // The cloud curtain between the home view and the decoration module, above everything.
    engine::RectTransform* change = StretchedRectNode("HelpGameChange", root);
    auto* changeGroup = change->gameObject()->AddComponent<engine::CanvasGroup>();
    changeGroup->SetAlpha(0);
    changeGroup->SetBlocksRaycasts(false);
    CloudWall("CloudLeft", change, keeper, -1);
    CloudWall("CloudRight", change, keeper, 1);
    auto* animator = change->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::FromJson(kChangeController, &error))
        animator->SetController(controller);
    else
        LogUtility::LogError("Home transition: " + error);
    panel->_helpGameChangeAnimator = animator;
    go->SetActive(true);
    return go;
}

void RegisterHomePanelTemplate(engine::AssetStore& store, std::function<void(engine::GameObject*)> extras,
                               HomeSceneScreenBuilder sceneScreen) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("HelpGameUIPanel")) registry.Register<HelpGameUIPanel>("HelpGameUIPanel");
    store.RegisterTemplate(kHomePanelTemplate, [extras = std::move(extras), sceneScreen = std::move(sceneScreen)](
                                                   engine::Transform* parent) {
        engine::GameObject* go = BuildHelpGameUIPanel(parent, sceneScreen);
        if (extras) extras(go);
        return go;
    });
}

}  // namespace tessavel
