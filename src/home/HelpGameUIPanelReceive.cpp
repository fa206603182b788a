// The home panel's receive animations: what a level earned is already in the records; here it flies
// home from a fly panel into its counter, and only then does the counter show the new value.
#include <memory>

#include "base/const/AppConst.h"
#include "gameui/shell/AppUiServices.h"
#include "board/core/PlayCountServices.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gameui/rewards/AwardPanels.h"
#include "home/HelpGameUIPanel.h"
#include "home/HomePopPanels.h"
#include "level/finish/FinishEvents.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

constexpr const char* kCheckRankStart = "CheckRankStart";
constexpr FunctionType kMergeFunction = static_cast<FunctionType>(22);

// Writes nothing unless AppConst::LogOpen is set; callers still build the message string.
void Verbose(const std::string& message) {
    if (AppConst::LogOpen) LogUtility::Log("[ReceiveCombo] " + message);
}

}  // namespace

// ---- Pieces ----------------------------------------------------------------------------------------

void HelpGameUIPanel::PlayReceivePiecesAnim() {
    // Runs in three steps: the difference between owned and shown stars is taken, a fly panel
    // carries it to the piece icon, and the end callback brings the shown count up to date. The
    // queue entry and the touch blocker are held until one second after that.
    GameDataManager& data = GameDataManager::Instance();
    PopQueueManager& queue = PopQueueManager::Instance();
    const int stars = data.StarCount(), shown = data.ShowStarCount();
    // Nothing new to show, so the type is given back before the blocker is put up.
    if (shown >= stars) {
        queue.RemovePopType(PopType::ReceivePieces);
        return;
    }
    // With 7 stars owned and 5 shown, 2 pieces fly and the daily task is credited with 2.
    const int addCount = stars - shown;
    const HelpGameData* progress = data.HelpGameData();
    // Taken at the old shown count, as the state before the gain. The end callback compares it
    // with the count for the stars now owned, so the entrance chat appears only when the red point
    // goes from none to some.
    const int preRedPointCount = progress ? progress->GetRedPointCount(shown) : 0;
    homepop::ShowTouchBlocker();
    // The flight starts at the middle of the screen's width and three fifths of its height, for
    // example at (540, 1152) on a 1080 by 1920 screen, converted into world space of this panel's
    // rectangle.
    engine::Vector3 start{0, 0, 0};
    const engine::Vector2 screenPoint{static_cast<float>(engine::Screen::width() / 2),
                                      engine::Screen::height() * 3.0f / 5.0f};
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        static_cast<engine::RectTransform*>(transform()), screenPoint, nullptr, start);
    // The callbacks can outlive the panel, so they hold a reference that is tested before use. The
    // counting itself goes through the managers and does not need the panel.
    engine::Ref<HelpGameUIPanel> self(this);
    // The end of the flight, or at once when no fly panel can be made.
    auto landed = std::make_shared<bool>(false);
    // Copies of this callback go to the fly panel and to the failure handler. The flag is shared
    // through a pointer because a plain captured bool would be separate in each copy, and the
    // pieces could then be credited twice.
    auto end = [self, addCount, preRedPointCount, landed] {
        if (*landed) return;
        *landed = true;
        GameDataManager& d = GameDataManager::Instance();
        // The star count is read again on landing, so the counter shows what is owned now and not
        // what was owned at the start.
        d.SetShowStarCount(d.StarCount());
        EventManager::Instance().PostNameEvent(QVObserver::Star_ShowChange);
        PlayCountServices::Instance().dailyTasks().CheckGetPieceCountTask(addCount);
        // The second's wait leaves the counter's change visible before touches and the next pop-up
        // are let in. CheckOtherLogic comes last, after the type and the blocker are gone, and
        // only if the panel still exists.
        DelayTaskManager::Instance().DelayToDo(1.0f, [self, preRedPointCount] {
            PopQueueManager::Instance().RemovePopType(PopType::ReceivePieces);
            homepop::RemoveTouchBlocker();
            GameDataManager& g = GameDataManager::Instance();
            const HelpGameData* now = g.HelpGameData();
            if (now && now->GetRedPointCount(g.StarCount()) > 0 && preRedPointCount < 1)
                EventManager::Instance().PostNameEvent(EventName::ShowHelpGameEntranceChat);
            if (HelpGameUIPanel* panel = self.get()) panel->CheckOtherLogic();
        });
    };
    engine::Ref<engine::RectTransform> target = _pieceIconTransform;
    // The request travels by event from the created callback, because the fly panel cannot receive
    // it before it exists. If the panel cannot be opened, the failure callback runs the same end
    // step, which also takes the blocker down.
    UIManager::Instance().ShowPanelAsync(
        kPiecesPanel, {}, true, {}, {},
        [start, end, target, addCount](UIPanel*) {
            GetPiecesStruct request;
            request.StartPosition = start;
            request.Callback = end;
            request.Target = target;
            request.Count = addCount;
            EventManager::Instance().FireValueEvent(EventName::FinishGetPieceStartPosition, request);
        },
        {}, [end] {
            LogUtility::LogError("Home: the pieces' fly panel could not be opened; the pieces are counted in at once");
            end();
        });
}

// ---- Coins -----------------------------------------------------------------------------------------

void HelpGameUIPanel::PlayReceiveGoldAnim() {
    // The coins are already in the balance. They are taken out again so that the award panel can
    // show them arriving.
    GameDataManager& data = GameDataManager::Instance();
    if (!data.UserData) {
        PopQueueManager::Instance().RemovePopType(PopType::ReceiveGold);
        return;
    }
    // With 150 coins owned and 100 recorded before the gain, modifyGold is 50: the balance drops
    // to 100 and the panel is told to award 50.
    const int modifyGold = data.UserData->GetItemCount(ItemType::Gold) - data.UserData->PreRecordGoldCount;
    // The gain is taken back out for the award panel to count it in again. Not saved: until the
    // panel credits it, the stored balance keeps the coins.
    data.UserData->UpdateItemCount(ItemType::Gold, -modifyGold, true, false, 0);
    homepop::PopPanelRequest request;
    request.panel = kAwardPanel;
    request.type = PopType::ReceiveGold;
    request.created = [modifyGold](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::GetAward, GetCoinRewardData{modifyGold, 1});
        // Removed as soon as the award has been handed over, without waiting for the panel to
        // close.
        PopQueueManager::Instance().RemovePopType(PopType::ReceiveGold);
    };
    // Without the panel nobody would credit the coins, so the amount taken out is put back (100
    // becomes 150 again), the recorded count is cleared and the data is saved.
    request.failed = [modifyGold] {
        GameDataManager& d = GameDataManager::Instance();
        if (!d.UserData) return;
        d.UserData->UpdateItemCount(ItemType::Gold, modifyGold, true, false, 0);
        d.UserData->PreRecordGoldCount = 0;
        d.SaveUserData(false);
    };
    homepop::OpenPopPanel(std::move(request));
}

// ---- Combo points and event items ------------------------------------------------------------------

engine::Routine HelpGameUIPanel::PlayReceiveComboAndOthersAnim() {
    // Starts every receive animation that applies, then waits across frames until the shared
    // counter is back at zero. At most one of the loop activity's two animations runs, between the
    // combo's and the dice's.
    _doAnimCount = 0;
    Verbose("PlayReceiveComboAndOthersAnim Start");
    engine::Ref<HelpGameUIPanel> self(this);
    // Makes a start and end pair that raises and lowers _doAnimCount. PlayGainAnim calls the start
    // only when there is something to fly, so an empty gain leaves the counter alone. The name is
    // kept as a bare pointer and used after this call, so pass string literals.
    auto counted = [self](const char* name) {
        return std::pair<std::function<void()>, std::function<void()>>{
            [self, name] {
                Verbose(std::string(name) + " Start");
                if (self) ++self->_doAnimCount;
            },
            [self, name] {
                Verbose(std::string(name) + " End");
                if (self) --self->_doAnimCount;
            }};
    };
    {
        auto [s, e] = counted("PlayReceiveComboAnim");
        PlayReceiveComboAnim(s, e);
    }
    switch (AppUiServices::Instance().loopActivities().GetLoopActvityId()) {
        case LoopActvityId::Merge: {
            auto [s, e] = counted("PlayReceiveNewMergeBoxAnim");
            PlayReceiveNewMergeBoxAnim(s, e);
            break;
        }
        case LoopActvityId::Wabao: {
            auto [s, e] = counted("PlayReceiveMagicWandAnim");
            PlayReceiveMagicWandAnim(s, e);
            break;
        }
        default:
            break;
    }
    {
        auto [s, e] = counted("PlayReceiveChristmasDiceAnim");
        PlayReceiveChristmasDiceAnim(s, e);
    }
    // The starts are called directly inside the calls above, before any panel opens, so the
    // counter is complete here: two gains with something to show give 2. The result is stored
    // because the counter has changed by the time the blocker has to be removed.
    const bool showIgnorePanel = _doAnimCount > 0;
    Verbose(std::string("showIgnorePanel: ") + (showIgnorePanel ? "True" : "False"));
    if (showIgnorePanel) {
        Verbose("ShowPanel IgnoreTouchPanel");
        homepop::ShowTouchBlocker();
    }
    // A fly panel that never reports its end must not hold the blocker for ever.
    float waited = 0;
    // Waits at least one frame even when nothing was started, and then leaves at once.
    do {
        co_await engine::Wait::NextFrame();
        waited += engine::Time::deltaTime();
        // The counter is tested along with the time, so a last animation that ends in the same
        // frame as the limit is not logged as an error.
        if (_doAnimCount >= 1 && waited >= kComboLimitSeconds) {
            LogUtility::LogError("Home: the receive animations did not end within 10 s; the blocker is removed");
            break;
        }
    } while (_doAnimCount >= 1);
    if (showIgnorePanel) {
        Verbose("RemovePanel IgnoreTouchPanel");
        homepop::RemoveTouchBlocker();
    }
    // Reached both after a normal end and after the time limit, so a stuck fly panel does not hold
    // up the pop-ups behind it.
    PopQueueManager::Instance().RemovePopType(PopType::ReceiveCombo);
}

// Maps a gain to the service that counts it. Dice leaves the switch to reach the final return, so
// there is a result on every path. With no default case, compilers that check enum switches can
// point out a value added later.
IHomeGain& HelpGameUIPanel::GainOf(HomeGain gain) {
    HomePanelServices& services = HomePanelServices::Instance();
    switch (gain) {
        case HomeGain::Combo: return services.leaderboardGains();
        case HomeGain::MagicWand: return services.digGains();
        case HomeGain::MergeBox: return services.loopMergeGains();
        case HomeGain::Dice: break;
    }
    return services.boardGameGains();
}

// The common path of the four receive animations. Returning early calls neither started nor ended;
// once started has been called, ended follows after the landing or after a failed opening. The
// caller's count of running animations depends on this pairing.
void HelpGameUIPanel::PlayGainAnim(HomeGain gain, const char* panel, std::string_view requestEvent,
                                   engine::RectTransform* target, std::function<void()> started,
                                   std::function<void()> ended) {
    IHomeGain& gains = GainOf(gain);
    if (!gains.IsOpen()) return;
    bool progressAwards = false;
    // What flies is the part not shown yet: 12 counted and 9 shown gives 3.
    int count = gains.Count() - gains.ShownCount();
    if (gain == HomeGain::MergeBox && count <= 0) {
        // No boxes to show: the progress awards waiting fly instead.
        count = HomePanelServices::Instance().loopMergeGains().ProgressAwardsWaiting();
        progressAwards = true;
    }
    if (count <= 0) return;
    // Called before the panel is requested, since that request may finish in a later frame and the
    // caller reads its counter right after this method returns.
    if (started) started();
    // Shared by all copies of the end callback, so that a second report neither marks the gain nor
    // calls ended again.
    auto done = std::make_shared<bool>(false);
    auto end = [gain, progressAwards, ended, done] {
        if (*done) return;
        *done = true;
        // The gain is marked as shown on landing, not at the start. Progress awards have their own
        // mark, so flying them leaves the box count untouched.
        if (progressAwards)
            HomePanelServices::Instance().loopMergeGains().MarkProgressAwardsShown();
        else
            GainOf(gain).MarkShown();
        if (progressAwards)
            DelayTaskManager::Instance().DoNextFrame([] {
                EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, kMergeFunction);
            });
        // The caller's counter, and with it the blocker, is held 0.2 s beyond the landing. For the
        // combo the rank check is posted at that moment and the leaderboard is sorted 0.4 s later,
        // about 0.6 s after the landing.
        DelayTaskManager::Instance().DelayToDo(0.2f, [gain, ended] {
            if (ended) ended();
            if (gain != HomeGain::Combo) return;
            EventManager::Instance().PostNameEvent(kCheckRankStart);
            DelayTaskManager::Instance().DelayToDo(
                0.4f, [] { HomePanelServices::Instance().leaderboard().ForceSortWithSelfNewData(); });
        });
    };
    engine::Ref<engine::RectTransform> to(target);
    // Copied into a string because the callback may run after the text behind the view is gone.
    const std::string eventName(requestEvent);
    UIManager::Instance().ShowPanelAsync(
        panel, {}, true, {}, {},
        [end, to, count, eventName, gain, progressAwards](UIPanel*) {
            // Merge boxes use their own request type, which also carries whether progress awards
            // are flying. The other gains share one type and differ in the event name.
            if (gain == HomeGain::MergeBox) {
                NewMergeGetBoxStruct request{end, to, count, {0, 0}, progressAwards};
                EventManager::Instance().FireValueEvent(eventName, request);
                return;
            }
            GetComboStruct request;
            request.Callback = end;
            request.Target = to;
            request.Count = count;
            EventManager::Instance().FireValueEvent(eventName, request);
        },
        {}, [end, panel] {
            // A fly panel that cannot be made ends its animation at once.
            LogUtility::LogError(std::string("Home: \"") + panel + "\" could not be opened; its gain is counted in");
            end();
        });
}

// This wrapper and the three below only choose the gain, the fly panel, the event that panel is
// sent and the icon flown to; whether anything plays is decided in PlayGainAnim.
void HelpGameUIPanel::PlayReceiveComboAnim(std::function<void()> started, std::function<void()> ended) {
    PlayGainAnim(HomeGain::Combo, kComboPanel, "FinishGetComboEndPosition", _rankIconTransform.get(),
                 std::move(started), std::move(ended));
}

void HelpGameUIPanel::PlayReceiveMagicWandAnim(std::function<void()> started, std::function<void()> ended) {
    PlayGainAnim(HomeGain::MagicWand, kMagicWandPanel, "FinishGetMagicWandEndPosition", _wabaoIconTransform.get(),
                 std::move(started), std::move(ended));
}

// Also covers the progress awards, which fly to the same icon when no new boxes are waiting.
void HelpGameUIPanel::PlayReceiveNewMergeBoxAnim(std::function<void()> started, std::function<void()> ended) {
    PlayGainAnim(HomeGain::MergeBox, kMergeBoxPanel, "FinishGetNewMergeBoxEndPosition", _newMergeIconTransform.get(),
                 std::move(started), std::move(ended));
}

void HelpGameUIPanel::PlayReceiveChristmasDiceAnim(std::function<void()> started, std::function<void()> ended) {
    PlayGainAnim(HomeGain::Dice, kDicePanel, "FinishGetChristmasDiceEndPosition", _christmasIconTransform.get(),
                 std::move(started), std::move(ended));
}

}  // namespace tessavel
