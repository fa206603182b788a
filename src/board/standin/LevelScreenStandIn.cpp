/*
 * Builds the preview window, the background picture with its bottom strip, two top buttons and the
 * area choice around a board, and keeps them working while the level runs. Add creates the objects
 * and hands them to a LevelScreenHost, which then reacts to button clicks and to the
 * EventManager's background and lock events. The preview's open state lives in the level's save
 * record, not in the host, so TogglePreview changes record and window together and CheckPreview
 * restores the window from the record at start. Preview finds the host again by the root object's
 * name.
 */
#include "board/standin/LevelScreenStandIn.h"

#include <cmath>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/LockTouchData.h"
#include "board/view/GameBgCard.h"
#include "board/view/GameBgTools.h"
#include "board/view/GamePreviewWidget.h"
#include "board/view/SingleAreaTouch.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

namespace {
constexpr engine::Vector2 kButtonSize{220, 110};
// The strip under the board: the tray's band.
constexpr float kStripHeight = 300.0f;

engine::RectTransform* AddRect(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
}

void Stretch(engine::RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
}

// `at` runs from the parent's top centre to the button's own top centre, so a negative y goes
// down. With a width of 220, the two buttons at x -130 and 130 span -240 to -20 and 20 to 240,
// which leaves a gap of 40 between them.
engine::Button* AddButton(engine::Transform* parent, const char* name, const char* label,
                          engine::Vector2 at) {
    engine::RectTransform* rt = AddRect(name, parent);
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(kButtonSize);
    rt->SetAnchoredPosition(at);
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.3f, 0.55f, 0.85f, 1));
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* textRect = AddRect("Text", rt);
    Stretch(textRect);
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor(engine::Color(1, 1, 1, 1));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetText(label);
    return button;
}

// Falls back to background 1 while there is no user data.
int PlayerBgIndex() {
    const UserData* user = GameDataManager::Instance().UserData.get();
    return user ? user->GameBgIndex : 1;
}

// The screen's share that lives as long as the level's panel: the background, the picker's
// visibility, the preview toggle and the area overlay.
class LevelScreenHost : public engine::Behaviour {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> strip;
    engine::Ref<GamePreviewWidget> preview;
    engine::Ref<engine::GameObject> picker;
    engine::Ref<engine::GameObject> areaOverlay;
    engine::Ref<engine::Transform> pickerParent;

    void ApplyBg(int index) {
        if (auto* image = background.get())
            image->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
                GameTools::kGameAtlas, GameTools::GameBgSpriteName(index)));
        if (auto* image = strip.get()) image->SetColor(GameTools::GetGameBgColor(index));
    }
    void OnChangeBgCard(int index) { ApplyBg(index); }
    // The picker is built at the first request to show it and merely switched on and off after
    // that; a request to hide one that was never built does nothing.
    void OnUpdateBgCardVisible(bool visible) {
        if (!picker && visible && pickerParent) picker = BuildChangeGameBg(pickerParent.get())->gameObject();
        if (auto* go = picker.get()) go->SetActive(visible);
    }
    void TogglePicker() { OnUpdateBgCardVisible(!(picker && picker->activeSelf())); }

    // The top bar's preview button.
    void TogglePreview() {
        LevelGameData* level = CurrentLevelGameData();
        LevelGameSaveData* record = level ? level->LevelGameSaveData.get() : nullptr;
        GamePreviewWidget* window = preview.get();
        if (!record || !window) return;
        record->InPreview = !record->InPreview;
        if (record->InPreview) {
            // The first opening passes false and sets the flag afterwards, so later openings of
            // this record pass true; setting it before the call would lose that difference.
            window->ShowPreview(record->UseItemPreview, LevelScreenStandIn::kPreviewFitHeight);
            record->UseItemPreview = true;
        } else {
            window->HidePreview();
        }
    }
    // The in-level screen's check when the level opens.
    void CheckPreview() {
        LevelGameData* level = CurrentLevelGameData();
        const LevelGameSaveData* record = level ? level->LevelGameSaveData.get() : nullptr;
        GamePreviewWidget* window = preview.get();
        if (!window) return;
        if (record && record->InPreview)
            window->ShowPreview(true, LevelScreenStandIn::kPreviewFitHeight);
        else
            window->HidePreview();
    }
    // Locking the area switches the overlay off, and nothing in the host brings it back; an event
    // without LockArea leaves it as it is.
    void OnUpdateLockTouchState(const LockTouchData& data) {
        if (data.LockArea)
            if (auto* go = areaOverlay.get()) go->SetActive(false);
    }

protected:
    void Start() override {
        ApplyBg(PlayerBgIndex());
        CheckPreview();
    }
    void OnEnable() override {
        auto& events = EventManager::Instance();
        events.RegisterEvent(EventName::ChangeBgCard, this, &LevelScreenHost::OnChangeBgCard);
        events.RegisterEvent(EventName::UpdateBgCardVisible, this, &LevelScreenHost::OnUpdateBgCardVisible);
        events.RegisterEvent(EventName::UpdateLockTouchState, this, &LevelScreenHost::OnUpdateLockTouchState);
    }
    // Mirrors OnEnable entry for entry, so a disabled host gets no calls; an event added there
    // needs its counterpart here.
    void OnDisable() override {
        auto& events = EventManager::Instance();
        events.UnRegisterEvent(EventName::ChangeBgCard, this, &LevelScreenHost::OnChangeBgCard);
        events.UnRegisterEvent(EventName::UpdateBgCardVisible, this, &LevelScreenHost::OnUpdateBgCardVisible);
        events.UnRegisterEvent(EventName::UpdateLockTouchState, this,
                               &LevelScreenHost::OnUpdateLockTouchState);
    }
};

// One button per area over the board, laid out as the split's rows and columns (area 1 top-left).
engine::GameObject* BuildAreaOverlay(engine::RectTransform* board, const AreaData& areas) {
    engine::RectTransform* overlay = AddRect("AreaOverlay", board);
    Stretch(overlay);
    overlay->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.35f));
    const engine::Vector2Int rc = areas.RowColumn();
    // At least one row and one column, because both are divisors below.
    const int rows = std::max(1, rc.x), columns = std::max(1, rc.y);
    for (int i = 1; i <= rows * columns; ++i) {
        // An area whose count has x 0 gets no button, but the others keep their numbers and
        // places.
        if (areas.AreaPieceCount(i).x == 0) continue;
        // Areas are numbered from 1 along the rows from the top, while anchors measure y from the
        // bottom, hence the 1 minus. With 2 rows and 3 columns, area 5 gives row 1 and column 1,
        // so its anchors run from (1/3, 0) to (2/3, 0.5).
        const int row = (i - 1) / columns, column = (i - 1) % columns;
        engine::RectTransform* cell = AddRect(("Area_" + std::to_string(i)).c_str(), overlay);
        cell->SetAnchorMin({float(column) / columns, 1.0f - float(row + 1) / rows});
        cell->SetAnchorMax({float(column + 1) / columns, 1.0f - float(row) / rows});
        cell->SetSizeDelta({-16, -16});
        cell->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.25f));
        cell->gameObject()->AddComponent<engine::Button>();
        cell->gameObject()->AddComponent<SingleAreaTouch>()->Index = i;
        engine::RectTransform* textRect = AddRect("Text", cell);
        Stretch(textRect);
        auto* text = textRect->gameObject()->AddComponent<engine::Text>();
        text->SetFontSize(72);
        text->SetColor(engine::Color(1, 1, 1, 1));
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        text->SetText(std::to_string(i));
    }
    return overlay->gameObject();
}
}  // namespace

namespace LevelScreenStandIn {

void Add(engine::Transform* parent, engine::RectTransform* board, LevelGameData& level) {
    if (!parent || !board) return;
    engine::AssetStore& store = engine::AssetStore::Instance();
    // The preview template has to be registered before the Load further down asks for it by key.
    RegisterGameBgTemplates(store);
    RegisterGamePreviewTemplate(store);
    engine::RectTransform* root = AddRect("LevelScreenStandIn", parent);
    Stretch(root);
    auto* host = root->gameObject()->AddComponent<LevelScreenHost>();
    host->pickerParent = root;

    // Behind everything of the panel: the background picture and the strip under the board.
    engine::RectTransform* bg = AddRect("GameBg", parent);
    Stretch(bg);
    bg->SetAsFirstSibling();
    host->background = bg->gameObject()->AddComponent<engine::Image>();
    host->background->SetRaycastTarget(false);
    engine::RectTransform* strip = AddRect("Bottom", bg);
    strip->SetAnchorMin({0, 0});
    strip->SetAnchorMax({1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, kStripHeight});
    host->strip = strip->gameObject()->AddComponent<engine::Image>();
    host->strip->SetRaycastTarget(false);
    // Applied here as well as in Start, so the player's background is already set before the
    // host's Start runs.
    host->ApplyBg(PlayerBgIndex());

    if (auto tpl = store.Load<engine::Template>(GamePreviewWidget::kTemplateKey))
        if (engine::GameObject* go = tpl->Instantiate(board, false)) {
            host->preview = go->GetComponent<GamePreviewWidget>();
            engine::Ref<LevelScreenHost> self(host);
            // The close button closes it as the preview button does.
            host->preview->SetCloseCallback([self] {
                if (self) self->TogglePreview();
            });
            // Starts closed; CheckPreview opens it again from the host's Start if the record says
            // so.
            host->preview->HidePreview();
        }

    engine::Ref<LevelScreenHost> self(host);
    AddButton(root, "PreviewButton", "Preview", {-130, -220})->onClick().AddListener([self] {
        if (self) self->TogglePreview();
    });
    AddButton(root, "BgButton", "Bg", {130, -220})->onClick().AddListener([self] {
        if (self) self->TogglePicker();
    });
    // A board with one area offers no choice, and on one whose area is already locked the choice
    // has been made, so neither gets the overlay.
    if (level.AreaData && level.AreaData->AreaCount() >= 2 && !level.AreaData->LockArea())
        host->areaOverlay = BuildAreaOverlay(board, *level.AreaData);
}

// Also null when the preview template could not be loaded or instantiated, because the host then
// keeps an empty reference.
GamePreviewWidget* Preview(engine::Transform* parent) {
    engine::Transform* root = parent ? parent->Find("LevelScreenStandIn") : nullptr;
    auto* host = root ? root->gameObject()->GetComponent<LevelScreenHost>() : nullptr;
    return host ? host->preview.get() : nullptr;
}

}  // namespace LevelScreenStandIn
}  // namespace tessavel
