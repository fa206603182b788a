/*
 * Builds a card of localized tips in code and runs it as a panel. The registered template creates
 * the nodes and assigns the button and the clear row, and Start then wires them and adapts the
 * card to the current level and language. The close button, the back key and a missing level all
 * go through ClosePanel. Update separately watches for a held two-finger touch that opens the
 * developer panel.
 */
#include "level/screen/GameGuideTipUIPanel.h"

#include <string>

#include "base/const/AppConst.h"
#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

namespace {
// The platform's numbers of the Chinese languages, whose texts read better without line breaks.
bool WithoutLineBreaks(int language) { return language == 6 || language == 40 || language == 41; }

constexpr engine::Vector2 kCardSize{900, 1100};
constexpr float kRowHeight = 200.0f;
// The tips the card lists: hint, zoom, background and, on picture levels, clear.
constexpr int kTipKeys[] = {2000003, 2000005, 2000007};
constexpr int kClearTipKey = 2000006;

// The row hangs from the card's top centre, so y is negative and grows downwards. The text comes
// from the key through LocalizationText and is not set here.
engine::Text* TipRow(engine::Transform* parent, const char* name, int key, float y) {
    engine::RectTransform* row = RectNode(name, parent, {kCardSize.x - 100, kRowHeight}, {0, y}, {0.5f, 1});
    auto* text = row->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor(engine::Color(0.25f, 0.2f, 0.15f, 1));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    row->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}

engine::GameObject* BuildCard(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(GameGuideTipUIPanel::kPanelName, parent);
    root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));
    engine::RectTransform* card = RectNode("Card", root, kCardSize);
    card->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.98f, 0.95f, 0.88f, 1));
    float y = -120;
    int i = 0;
    for (int key : kTipKeys) {
        TipRow(card, ("Tip" + std::to_string(i++)).c_str(), key, y);
        // Each step is the row height plus a gap of 20, so the rows sit at -120, -340 and -560,
        // and the clear tip follows at -780.
        y -= kRowHeight + 20;
    }
    // The clear tip is the last row, so hiding it leaves no hole between the others.
    engine::GameObject* clear = TipRow(card, "ClearTip", kClearTipKey, y)->gameObject();
    engine::RectTransform* close = RectNode("BtnClose", card, {300, 120}, {0, 80}, {0.5f, 0});
    close->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.3f, 0.65f, 0.35f, 1));
    auto* button = close->gameObject()->AddComponent<engine::Button>();
    // Start reads both references, so they have to be assigned before it runs.
    root->gameObject()->AddComponent<GameGuideTipUIPanel>()->Assign(button, clear);
    return root->gameObject();
}
}  // namespace

void GameGuideTipUIPanel::Assign(engine::Button* close, engine::GameObject* clear) {
    _btnClose = close;
    _clearGameObject = clear;
}

void GameGuideTipUIPanel::Start() {
    UIPanel::Start();
    const LevelGameData* level = CurrentLevelGameData();
    // Without a level in play there is nothing to fit the tips to, so the panel closes before any
    // listener is added.
    if (!level) {
        ClosePanel();
        return;
    }
    if (engine::Button* close = _btnClose.get()) {
        // The listener holds a Ref and checks it on each click, so a click after the panel is gone
        // does nothing.
        engine::Ref<GameGuideTipUIPanel> self(this);
        close->onClick().AddListener([self] {
            if (GameGuideTipUIPanel* panel = self.get()) panel->ClosePanel();
        });
    }
    if (engine::GameObject* clear = _clearGameObject.get())
        clear->SetActive(level->ActivityLevelType == ActivityLevelType::Normal);
    // Runs after the clear row is switched on or off, since the search leaves out inactive
    // objects. The breaks are erased, not replaced by spaces: "a\nb" becomes "ab".
    if (WithoutLineBreaks(LocalizationManager::Instance().GetCurrLanguage()))
        for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(false)) {
            std::string s = text->text();
            std::erase(s, '\n');
            text->SetText(s);
        }
}

void GameGuideTipUIPanel::Update() {
    UIPanel::Update();
    // Any count other than two restarts the hold, so a third finger or a brief lift means waiting
    // the full time again.
    if (GameTools::GetTouchCount() != 2) {
        _waitTime = kHoldSeconds;
        return;
    }
    _waitTime -= engine::Time::deltaTime();
    if (_waitTime > 0.0f) return;
    // Rearmed before the checks below, so a continued hold tries again after another full wait and
    // not on every frame.
    _waitTime = kHoldSeconds;
    // The developer panel is for developer builds only.
    if (!AppConst::DebugMode) return;
    UIManager& ui = UIManager::Instance();
    if (!ui.CheckPanelIsShow(kDebugPanel)) ui.ShowPanelAsync(kDebugPanel, {}, true);
}

void GameGuideTipUIPanel::DoKeyBack(int64_t) { ClosePanel(); }

void GameGuideTipUIPanel::ClosePanel() {
    // The button and the back key can both ask to close; only the first request reaches the UI
    // manager.
    if (closing_) return;
    closing_ = true;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// The key is the manager's template prefix plus kPanelName, the same name ClosePanel removes the
// panel by, so the two must stay in step.
void RegisterGameGuideTipTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + GameGuideTipUIPanel::kPanelName, &BuildCard);
}

}  // namespace tessavel
