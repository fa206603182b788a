// The twins' code-built templates. Each is built for the level in play: the board view of its
// mode in the board area, the tray the level's kind uses in the bottom bar, the places of the top
// bar and of the progress bar, the spacers around the board, the background card chooser, the
// scale button, the touch mask over the tray and the combo read-out.
#include <string>

#include "board/core/LevelGameData.h"
#include "board/modes/BlockBox.h"
#include "board/modes/BlockBoxTemplates.h"
#include "board/modes/TukuaiBox.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxTemplates.h"
#include "board/view/BoardViewFrame.h"
#include "board/view/GameBgCard.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/AdBanner.h"
#include "level/screen/AreaCompleteFlash.h"
#include "level/screen/AutoComplete.h"
#include "level/screen/ComboBar.h"
#include "level/screen/ComboCenterShow.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameProgress.h"
#include "level/screen/GameScreenRules.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GameTopBarNodes.h"
#include "level/launch/GameManager.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/WinButterflies.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// A grid or shaped board's side, and a tile or ring board's.
constexpr float kBoardSide = 960.0f;
constexpr float kCutBoardSide = 1024.0f;
constexpr float kTopBarHeight = 188.0f;
// The progress bar with its markers over the track.
constexpr float kProgressHeight = 140.0f;
constexpr float kBottomHeight = 300.0f;
constexpr float kBottomSpacer = 50.0f;
constexpr engine::Vector2 kScaleButtonSize{120, 120};

// Hangs from its top edge, so its anchored y is how far below the screen's top it starts.
engine::RectTransform* TopBand(const char* name, engine::Transform* parent, float height) {
    engine::RectTransform* rt = RectNode(name, parent, {0, height});
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    return rt;
}

// Centred on its own pivot, so a child's local origin is the band's middle.
engine::RectTransform* BottomBand(const char* name, engine::Transform* parent, float height) {
    engine::RectTransform* rt = RectNode(name, parent, {0, height}, {0, height / 2});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    return rt;
}

engine::LayoutElement* Spacer(const char* name, engine::Transform* parent, float height) {
    engine::RectTransform* rt = RectNode(name, parent, {0, 0});
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(height);
    return element;
}

float BoardSideOf(const LevelGameData& level) {
    switch (level.ActivityLevelType) {
        case ActivityLevelType::Tukuai:
        case ActivityLevelType::Ring:
        case ActivityLevelType::CompAllLevelGamePlayRing:
            return kCutBoardSide;
        default:
            return kBoardSide;
    }
}

template <class Panel>
engine::GameObject* BuildTwin(engine::Transform* parent, bool round, const GameScreenAddOn& addOn) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterGameBgTemplates(store);
    RegisterPieceBoxTemplates(store);
    LevelGameData* level = CurrentLevelGameData();

    engine::RectTransform* root = StretchedRectNode(Panel::kPanelName, parent);
    GameScreenViews v;

    engine::RectTransform* bg = StretchedRectNode("ImageBg", root);
    v.imageBg = bg->gameObject()->AddComponent<engine::Image>();
    v.imageBg->SetRaycastTarget(false);

    // The board area between the top bar's band and the bottom bar; the panel fits it on enter.
    v.gameCenter = StretchedRectNode("GameCenter", root);
    GameView* gridView = nullptr;
    GameViewForRound* roundView = nullptr;
    if (level) {
        const float side = BoardSideOf(*level);
        if (round)
            roundView = GameViewForRound::Create(v.gameCenter, *level, {side, side});
        else
            gridView = GameView::Create(v.gameCenter, *level, {side, side});
        v.minPieceY = level->PieceMinY.get();
        v.maxPieceY = level->PieceMaxY.get();
    }

    // The top bar's band: where its strip of buttons lies under the title plate.
    v.gameTopBarFit = TopBand("GameTopBarFit", root, kTopBarHeight);
    // The progress bar's strip hangs under the top bar's band.
    engine::RectTransform* progressFit = RectNode("GameProgressFit", v.gameTopBarFit, {0, kProgressHeight});
    progressFit->SetAnchorMin({0, 0});
    progressFit->SetAnchorMax({1, 0});
    progressFit->SetPivot({0.5f, 1});
    v.gameProgressFit = progressFit->gameObject()->AddComponent<engine::LayoutElement>();
    v.gameProgressFit->SetMinHeight(kProgressHeight);
    if (level) v.gameProgress = AddGameProgress(progressFit);
    v.comboFitTop = Spacer("ComboFitTop", root, 0.0f);
    v.comboFitBottom = Spacer("ComboFitBottom", root, kBottomSpacer);

    // The room for the banner across the very bottom; the bottom bar's band rests on it.
    v.adBanner = BuildAdBanner(root);
    // The bottom bar rests at its local origin inside its band; the win slides it down from there.
    engine::RectTransform* bottomBand = BottomBand("BottomBar", root, kBottomHeight);
    v.bottomBand = bottomBand;
    v.bottomMove = StretchedRectNode("BottomMove", bottomBand);
    v.bottomLayoutElement = v.bottomMove->gameObject()->AddComponent<engine::LayoutElement>();
    v.bottomLayoutElement->SetMinHeight(kBottomHeight);
    engine::RectTransform* bottomBg = StretchedRectNode("BottomBg", v.bottomMove);
    v.bottomBg = bottomBg->gameObject()->AddComponent<engine::RawImage>();
    v.bottomBg->SetRaycastTarget(false);

    // The trays: only the one the level's kind uses is made.
    const ActivityLevelType type = level ? level->ActivityLevelType : ActivityLevelType::Normal;
    const GameScreenRules::TrayKind tray = GameScreenRules::TrayOf(type);
    if (round) {
        if (level && tray == GameScreenRules::TrayKind::Piece)
            if (PieceBoxForRound* box = BuildPieceBoxForRound(v.bottomMove)) v.pieceBox = box->gameObject();
    } else if (level) {
        if (tray == GameScreenRules::TrayKind::Piece) {
            if (PieceBox* box = BuildPieceBox(v.bottomMove)) v.pieceBox = box->gameObject();
        } else if (tray == GameScreenRules::TrayKind::Block) {
            RegisterBlockBoxTemplate(store);
            v.blockBottomBand = BottomBand("BlockBottomBar", root, kBottomHeight);
            v.blockBottomMove = StretchedRectNode("BlockBottomMove", v.blockBottomBand);
            if (BlockBox* box = BuildBlockBox(v.blockBottomMove)) v.pieceBlockBox = box->gameObject();
            v.pieceBlockBoxPoolRoot = RectNode("PieceBlockBoxPoolRoot", root, {0, 0});
            v.pieceBlockBoxPoolRoot->gameObject()->SetActive(false);
        } else if (tray == GameScreenRules::TrayKind::Tukuai && gridView) {
            // The tile tray works on the board view's object.
            gridView->gameObject()->AddComponent<TukuaiBox>();
        }
    }

    v.pieceBoxTouchMask = StretchedRectNode("PieceBoxTouchMask", v.bottomMove)->gameObject();
    v.pieceBoxTouchMask->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0));
    v.pieceBoxTouchMask->SetActive(false);

    // Over the bottom bar's right end; the panel lifts it with the bar onto the banner spacer.
    engine::RectTransform* scale = RectNode("ScaleBtn", root, kScaleButtonSize, {-90, kBottomHeight + 90}, {1, 0});
    scale->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.85f));
    v.scaleBtn = scale->gameObject()->AddComponent<engine::Button>();
    // Its magnifier: the board zooms back out to its lowest step.
    barnodes::Icon(RectNode("Icon", scale, {kScaleButtonSize.x - 30, kScaleButtonSize.y - 30}), "IconZoom")
        ->SetRaycastTarget(false);

    // The top bar over the whole screen, its preview window over the board.
    if (level) {
        engine::RectTransform* board = gridView ? dynamic_cast<engine::RectTransform*>(gridView->transform())
                                       : roundView ? dynamic_cast<engine::RectTransform*>(roundView->transform())
                                                   : nullptr;
        engine::RectTransform* over = BoardViewOverlayOf(board);
        v.gameTopBar = AddGameTopBar(StretchedRectNode("GameTopBar", root), over ? over : board);
    }

    if (ChangeGameBg* chooser = BuildChangeGameBg(root)) {
        v.changeGameBg = chooser->gameObject();
        v.changeGameBg->SetActive(false);
    }

    engine::RectTransform* debug = RectNode("ComboDebugText", root, {600, 60}, {0, -300}, {0.5f, 1});
    v.comboDebugText = debug->gameObject()->AddComponent<engine::Text>();
    v.comboDebugText->SetRaycastTarget(false);
    debug->gameObject()->SetActive(false);
    if (level) v.combo = AddComboDisplay(root, v, round);

    // The butterflies leave from the top middle of the board area, where the combo display shows.
    v.butterFlyStart = RectNode("ButterFlyStart", v.gameCenter, {0, 0}, {0, 0}, {0.5f, 1});
    v.winButterflies = BuildWinButterflies(root);

    auto* panel = root->gameObject()->AddComponent<Panel>();
    // The flash of a finished area and its panel, and the developer's auto-complete.
    root->gameObject()->AddComponent<AreaCompleteFlash>();
    root->gameObject()->AddComponent<AutoComplete>();
    if constexpr (std::is_same_v<Panel, GameUIPanel>)
        panel->SetGameView(gridView);
    else
        panel->SetGameView(roundView);
    panel->Assign(v);
    if (addOn) addOn(*panel);
    return root->gameObject();
}
}  // namespace

void RegisterGameUIPanelTemplates(engine::AssetStore& store, GameScreenAddOn addOn) {
    // The biggest pictures the screen reads as it opens, decoded on the workers during the build:
    // the board's sprite atlas, the combo show's glows and the win ribbon.
    GameManager::AddScreenPrefetch("SpriteAtlas/Game.png", engine::AssetType::Texture);
    for (int glow = 1; glow <= 5; ++glow)
        GameManager::AddScreenPrefetch("Sprites/Game/ComboGlow_" + std::to_string(glow), engine::AssetType::Texture);
    GameManager::AddScreenPrefetch("Sprites/Game/Ribbon", engine::AssetType::Texture);
    // The sprites its widgets keep as it opens (the top bar's plates and coin, the banner's logo,
    // the butterflies, the prop lock): decoded on the workers too, not one after the other in the
    // opening frame.
    for (const char* sprite : {"Sprites/AdBanner/Logo", "Sprites/HelpGame/Plate", "Sprites/HelpGame/Pill",
                               "Sprites/Common/Coin", "Game/ButterflyBurst", "Game/ButterflyGlow", "Game/Butterfly",
                               "Sprites/Common/Lock"})
        GameManager::AddScreenPrefetch(sprite, engine::AssetType::Sprite);
    RegisterComboCenterShowTemplates(store);
    RegisterComboComponents();
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + GameUIPanel::kPanelName,
                           [addOn](engine::Transform* parent) { return BuildTwin<GameUIPanel>(parent, false, addOn); });
    store.RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameForRoundUIPanel::kPanelName,
        [addOn](engine::Transform* parent) { return BuildTwin<GameForRoundUIPanel>(parent, true, addOn); });
}

}  // namespace tessavel
