#pragma once
// The calendar's month progress on stepped frames: the game data with a few months of the
// calendar, the text tables, the gift box and reward templates, the touch blocker, the calendar's
// own templates (the month picture's panels with them) and analytics kept in memory. The clock
// stands on 20 April 2026 (new rules).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/DailyPiecePanels.h"
#include "daily/calendar/DailyUIPanel.h"
#include "engine/render/Screen.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/RectNodes.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/RewardContent.h"
#include "gameui/shell/AppUiTemplates.h"
#include "level/finish/DifficultyFixture.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/PaymentJournal.h"

namespace tessavel::testing {

inline LevelInfoDailyGroupData ProgressMonth(int year, int month, int days) {
    LevelInfoDailyGroupData group{year, month, {}};
    for (int day = 1; day <= days; ++day) {
        LevelInfoDailyData level;
        level.ID = 300000000 + year * 10000 + month * 100 + day;
        level.LevelType = 2;
        level.Year = year;
        level.Month = month;
        level.Day = day;
        group.levelList.push_back(level);
    }
    return group;
}

class CalendarProgressFixture : public DifficultyFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        DifficultyFixture::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        RegisterAppUiTemplates(store);
        RegisterRewardTemplates(store, false);
        RegisterGiftBoxPanelTemplates(store);
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
            root->gameObject()->AddComponent<IgnoreTouchPanel>();
            return root->gameObject();
        });
        RegisterDailyCalendarTemplates(store);
        // Two month pictures of the other-levels table, with their names.
        WriteContent("Config/Levels/LevelList_4.txt",
                     R"([{"ID": 500202604, "LevelType": 4, "Charge": 0, "ImageBuildIn": 0, "Weight": 0, "LocalizationKey": 2260400},)"
                     R"( {"ID": 500202605, "LevelType": 4, "Charge": 0, "ImageBuildIn": 0, "Weight": 0, "LocalizationKey": 2260500}])");
        StartData();
        bool texts = false;
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        ASSERT_TRUE(StepUntil([&] { return texts; }));
        gdm().dailyDataMgr()->SetMonths({ProgressMonth(2026, 2, 28), ProgressMonth(2026, 3, 31),
                                         ProgressMonth(2026, 4, 30), ProgressMonth(2026, 5, 31)});
        NetClock::Instance().SetSource([this] { return now_; });
        AppServices::Instance().SetAnalytics(&analytics);
        gdm().FragmentData->DailyMonthGetAwardList.reset();
        errors.clear();
    }
    void TearDown() override {
        PaymentJournal::StopAfterJournalForTests(false);
        NetClock::Instance().SetSource({});
        engine::Screen::ResetForTests();
        AppServices::Instance().ResetForTests();
        DifficultyFixture::TearDown();
    }

    static std::string Text(int key) { return LocalizationManager::Instance().GetLocalizationString(key); }
    static bool IsOpen(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    int Items(ItemType type) { return gdm().UserData->GetItemCount(type); }

    // The month's record as the flags record holds it, -1 without one.
    int Record(int year, int month) {
        const auto* r = DailyUIPanel::MonthRecord({year, month}, false);
        return r ? r->PreCompleteLevelCount : -1;
    }
    void SetRecord(int year, int month, int count) {
        DailyUIPanel::MonthRecord({year, month}, true)->PreCompleteLevelCount = count;
    }
    void SetDone(int year, int month, int count) { gdm().TestSetTargetMonthCompelteCount(year, month, count); }

    // The calendar opened on the month of the clock; every level the bar counts is summed into
    // `counted`. Returns once the deck animation has gone.
    DailyUIPanel* Open() {
        auto* panel = dynamic_cast<DailyUIPanel*>(UIManager::Instance().ShowPanel(DailyUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        panel->countDailyLevel = [this](int n) { counted += n; };
        EXPECT_TRUE(StepUntil([] { return IsOpen(DailyUIPanel::kRefreshPanel); }));
        EXPECT_TRUE(StepUntil([] { return !IsOpen(DailyUIPanel::kRefreshPanel); }));
        // Its end is posted to the next frame.
        for (int i = 0; i < 3; ++i) frames_.Step(kFrame);
        return panel;
    }
    void Close() {
        UIManager::Instance().RemovePanel(DailyUIPanel::kPanelName, {}, false);
        for (int i = 0; i < 5; ++i) frames_.Step(kFrame);
    }

    // Plays the month's progress out as a player would: each gift box collected once its button
    // shows (its tip kept), each piece panel closed once it lets itself be closed (its piece count
    // kept); true when the routine has ended within `limit` seconds and its payments are written.
    bool PlayOut(DailyUIPanel* panel, float limit = 90) {
        engine::Ref<DailyUIPanel> held = panel;
        UIPanel* lastBox = nullptr;
        UIPanel* lastPiece = nullptr;
        for (float t = 0; t < limit; t += kFrame) {
            if (!held) return false;
            if (auto* box = dynamic_cast<FlyRewardGiftBoxAndOpen*>(UIManager::Instance().FindPanel(giftbox::kPanelName));
                box && box->stage() == FlyRewardGiftBoxAndOpen::Stage::Shown) {
                if (box != lastBox && box->_tipText) {
                    tips.emplace_back(box->_tipText->text());
                    std::vector<int> ids;
                    for (const RewardConfig& r : box->commonRewards()) ids.push_back(r.itemId);
                    rewards.push_back(ids);
                }
                lastBox = box;
                box->OnGetRewardBtnClick();
            }
            if (auto* piece = dynamic_cast<DailyGetDailyPieceUIPanel*>(
                    UIManager::Instance().FindPanel(DailyGetDailyPieceUIPanel::kPanelName));
                piece && piece->record().PieceCount > 0) {
                if (piece != lastPiece) pieces.push_back(piece->record().PieceCount);
                lastPiece = piece;
                if (piece->canClose()) piece->TryClose();
            }
            if (!held->progressRunning() && gdm().paymentsInFlight() == 0) return Drain();
            frames_.Step(kFrame);
        }
        return false;
    }

    std::unique_ptr<FragmentData> FlagsOnDisk() {
        return FileUtility::DeSerializeBinaryFromFile<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    }
    std::unique_ptr<UserData> UserOnDisk() {
        return FileUtility::DeSerializeBinaryFromFile<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    }

    DateTime now_{2026, 4, 20, 10};
    KeptAnalytics analytics;
    int counted = 0;
    std::vector<std::string> tips;
    std::vector<int> pieces;
    std::vector<std::vector<int>> rewards;  // the item ids of each gift box, in order
};

}  // namespace tessavel::testing
