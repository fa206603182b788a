#include "events/leaderboard/RegisterLeaderboard.h"

#include <functional>
#include <utility>

#include "board/core/PlayCountServices.h"
#include "engine/assets/AssetStore.h"
#include "events/leaderboard/RankContent.h"
#include "events/leaderboard/RankManager.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/services/NotificationManager.h"
#include "home/HomePanelServices.h"

namespace tessavel {

namespace {

RankManager& Rank() {
    return RankManager::Instance();
}

// What a won level reports, and the path's unlock of the event.
class RankPlayCounts final : public ILeaderboardCounts {
public:
    int TotalComboCount() const override { return Rank().TotalComboCount(); }
    void SetTotalComboCount(int count) override { Rank().SetTotalComboCount(count); }
    void AddCompleteLevel() override { Rank().AddCompleteLevel(); }
    void RankOpen() override { Rank().RankOpen(); }
    bool RankShownListEmpty() const override { return Rank().GetRankShowDataList().empty(); }
    void ReAddRankData() override { Rank().ReAddRankData(); }
};

// The home's re-sort once the combo points have flown.
class RankHomeSort final : public IHomeLeaderboard {
public:
    void ForceSortWithSelfNewData() override { Rank().ForceSortWithSelfNewData(); }
};

// The combo points that fly home: the record's total, shown once they have flown.
class RankComboGain final : public IHomeGain {
public:
    bool IsOpen() override { return true; }
    int Count() override { return Rank().TotalComboCount(); }
    int ShownCount() override { return Rank().ShowComboCount(); }
    void MarkShown() override { Rank().SetShowComboCount(Rank().TotalComboCount()); }
};

class RankReminders final : public IReminderLeaderboard {
public:
    bool FeatureOpen() const override { return RankManager::FeatureOpen(); }
    int ShowComboCount() const override { return Rank().ShowComboCount(); }
    bool BeforeEnd() const override { return RankManager::NowMs() < Rank().EndTime(); }
};

}  // namespace

void RegisterLeaderboard(Composition& c) {
    c.Subsystem("leaderboard");
    PlayCountServices::Instance().SetLeaderboard(&c.Make<RankPlayCounts>());
    HomePanelServices& home = HomePanelServices::Instance();
    home.SetLeaderboard(&c.Make<RankHomeSort>());
    home.SetLeaderboardGains(&c.Make<RankComboGain>());
    NotificationManager::Instance().SetLeaderboard(&c.Make<RankReminders>());
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::RankManager,
                                           [] { RankManager::Instance().Update(); });
    // The home's button, "Main/RankOpenUIPanel", "Main/RankUIPanel" (also the home's pop-up
    // RankEnd) and "Main/RankTipView".
    RegisterLeaderboardTemplates(engine::AssetStore::Instance());
    // The first scene's start-up loads the record among its own loads.
    if (!c.firstScene())
        c.AddStartLoad("leaderboard", [](std::function<void()> done) {
            RankManager::Instance().LoadRankData(std::move(done));
        });
    c.OnDecompose([] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::RankManager, {});
        PlayCountServices::Instance().SetLeaderboard(nullptr);
        NotificationManager::Instance().SetLeaderboard(nullptr);
        RankManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
