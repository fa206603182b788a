/*
 * Fills the invitation when it starts, then lets it end by one road: the buttons, the back key and
 * the start action all finish in ClosePanel, which acts once and asks the UI manager to remove the
 * panel. The start action sets the next screen going before it closes, so its later steps run
 * without this panel and capture nothing from it. OnDestroy gives back what Start took: the sprite
 * handle and the bubble animation.
 */
#include "events/leaderboard/RankOpenUIPanel.h"

#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankRules.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "home/HomePopServices.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/CompAllLevelGamePlayUIPanel.h"

namespace tessavel {

namespace {

constexpr const char* kMergeBuyBoxPanel = "NewMergeBuyBoxUIPanel";

engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

}  // namespace

void RankOpenUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(false); });
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStart(); });
    UiServices::Instance().PlaySound(rank::kPopUpSound);
    const int tier = RankManager::Instance().RankType();
    _rankIconSpriteHandle = GameTools::GetSprite(rank::CupPictureKey(tier));
    if (_rankIconImage) {
        engine::Sprite* cup = SpriteOf(_rankIconSpriteHandle);
        _rankIconImage->SetSprite(cup);
        _rankIconImage->SetEnabled(cup != nullptr);
    }
    if (_titleText) {
        // A key of 0 leaves the title text as it was.
        if (const int key = rank::OpenTitleKey(tier)) _titleText->SetKey(key);
    }
    if (_startBtn) {
        _bubbleAnimData = GameTools::PlayBubbleAnim(_startBtn->transform(), 1.0f, -1, false, 1.0f);
        _bubbling = true;
    }
}

void RankOpenUIPanel::OnStart() {
    // A second tap during the close must not enter another level or start another load.
    if (_closing) return;
    if (GameTools::CheckCanEnterNextLevel()) {
        ActivityManager::Instance().EnterNextLevel();
        ClosePanel(true);
        return;
    }
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    if (!stages.InGamePlay()) {
        ClosePanel(false);
        return;
    }
    // The touch blocker goes up before the load, and each way out takes it down again: a failed
    // check, the shown board, or the last callback given to ShowPanelAsync.
    UIManager::Instance().ShowPanel(rank::kIgnoreTouchPanel, {}, false);
    stages.LoadConfigAndCheckRes([](bool ok) {
        UIManager& ui = UIManager::Instance();
        if (!ok) {
            ui.RemovePanel(rank::kIgnoreTouchPanel, {}, false);
            return;
        }
        ui.ShowPanelAsync(
            CompAllLevelGamePlayUIPanel::kPanelName, {}, true, {}, {},
            [](UIPanel*) {
                UIManager& u = UIManager::Instance();
                u.RemovePanel(rank::kIgnoreTouchPanel, {}, false);
                u.RemovePanel(kMergeBuyBoxPanel, {}, false);
                const std::string board = HomePopServices::Instance().mergeEvent().GetMainViewName();
                if (!board.empty()) u.RemovePanel(board, {}, false);
            },
            {}, [] { UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false); });
    });
    ClosePanel(false);
}

void RankOpenUIPanel::ClosePanel(bool confirm) {
    if (_closing) return;
    // Set before the callback runs, so a callback that closes the panel again returns at once
    // instead of reporting twice.
    _closing = true;
    if (BoolCloseCallback) BoolCloseCallback(confirm);
    UIManager::Instance().RemovePanel(rank::kOpenPanel);
}

void RankOpenUIPanel::OnDestroy() {
    // Runs however the panel is destroyed, while BoolCloseCallback needs ClosePanel; the local
    // keeps the callable alive during its own call.
    if (auto close = std::move(CloseCallback)) close();
    BoolCloseCallback = nullptr;
    GameTools::ReleaseSprite(_rankIconSpriteHandle);
    if (_bubbling && _startBtn) GameTools::StopBubbleAnim(_startBtn->transform(), _bubbleAnimData, 1.0f);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
