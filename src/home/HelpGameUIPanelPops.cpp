// The home panel's pop-up dispatch: each frame, while the player idles on the home view, the due
// type of the pop-up queue is acted on once. The panel runs the receive animations, the stage
// mode's two notices and the first chapter's guide itself; every other type goes to the feature
// pop-ups.
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "home/HelpGameUIPanel.h"
#include "home/HomePopPanels.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/CompAllLevelNotices.h"

namespace tessavel {

namespace {

// DispatchPopUps drops a type numbered outside 1 to 44 without running it or taking it out of the
// queue. A new type numbered 45 would therefore do nothing until kLastPopType is raised with it.
constexpr int kFirstPopType = 1;
constexpr int kLastPopType = 44;

}  // namespace

// Meant to be called again and again: it compares the queue's current type with the one seen last
// and acts only on a change. While a type waits in the queue for its animation or panel to finish,
// further calls return without starting it twice.
void HelpGameUIPanel::DispatchPopUps() {
    if (!_canShowPop || !UIManager::Instance().CheckIsMainSinglePanel() || HelpModule() ||
        !GameDataManager::Instance().KeepGameData.CanCheckOtherPopPanel)
        return;
    const PopType type = PopQueueManager::Instance().GetPopType();
    if (type == PopType::None) {
        // Forgetting the last type when the queue is empty lets the same type run again when it is
        // queued later. Without this, two combo gains with nothing between them would play only
        // the first.
        _prePopType = PopType::None;
        return;
    }
    if (type == _prePopType) return;
    // Recorded before the range check and before the action runs, so a dropped type is also looked
    // at once, and an action that ends at once cannot be entered again for the same entry.
    _prePopType = type;
    const int value = static_cast<int>(type);
    if (value < kFirstPopType || value > kLastPopType) return;
    RunPop(type);
}

// Starts the action and returns; the type is not removed here. The handlers in this class take
// their own type off the queue, some at once and some from a later callback, so a new case must do
// the same or the queue stays on it.
void HelpGameUIPanel::RunPop(PopType type) {
    switch (type) {
        case PopType::CompAllLevelNewContent:
            CheckShowNewContent();
            break;
        case PopType::ReceivePieces:
            TextureLoadManager::Instance().Clear();
            PlayReceivePiecesAnim();
            break;
        case PopType::ReceiveCombo:
            // This one spans several frames, so it runs as a coroutine and removes its type as its
            // last step.
            StartCoroutine(PlayReceiveComboAndOthersAnim());
            break;
        case PopType::ReceiveGold:
            PlayReceiveGoldAnim();
            break;
        case PopType::CompAllLevelGamePlay:
            CheckShowCompAllLevelGamePlay();
            break;
        case PopType::HelpPreThreeGuide:
            CheckShowHelpPreThreeGuide();
            break;
        default:
            // A type no owner has added an action for stays queued until it is removed.
            if (!HomePanelServices::Instance().popActions().Run(type))
                LogUtility::Log("no pop-up action for type " + std::to_string(int(type)));
            break;
    }
}

// The shown flag is cleared first and set again only once the notice is really going to be
// requested, so leaving early also leaves it false.
void HelpGameUIPanel::CheckShowNewContent() {
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    stages.SetHaveShowNewMainLevel(false);
    if (ActivityManager::Instance().CheckAllOver() || !stages.InGamePlay()) {
        PopQueueManager::Instance().RemovePopType(PopType::CompAllLevelNewContent);
        return;
    }
    stages.SetHaveShowNewMainLevel(true);
    // The notice offers give-up and continue only when started stages are unfinished.
    const bool haveProgress = stages.HaveProgress();
    homepop::PopPanelRequest request;
    request.panel = CompAllLevelGamePlayNewContentUIPanel::kPanelName;
    request.type = PopType::CompAllLevelNewContent;
    request.blocker = false;
    // The type leaves the queue when the panel has been created, not when it is closed. The
    // progress state is sent from here because the panel must exist to receive it. haveProgress is
    // captured by value so that this callback and the closing one judge by the same answer.
    request.created = [haveProgress](UIPanel*) {
        EventManager::Instance().FireValueEvent<bool>(EventName::CompNewContnetProgressState, haveProgress);
        PopQueueManager::Instance().RemovePopType(PopType::CompAllLevelNewContent);
    };
    request.boolClosed = [haveProgress](bool result) {
        // Only a true result with unfinished stages keeps the progress. False, or true when there
        // was no progress to keep, goes on to load the configuration and clear the data for a new
        // start.
        if (haveProgress && result) return;
        CompAllLevelGamePlayManager::Instance().LoadConfigAndCheckRes([](bool ready) {
            if (!ready) return;
            CompAllLevelGamePlayManager& m = CompAllLevelGamePlayManager::Instance();
            m.SyncStartIndex();
            m.ClearData();
            EventManager::Instance().PostNameEvent(EventName::StateToNormalLevelBtnChangeAnim);
        });
    };
    homepop::OpenPopPanel(std::move(request));
}

// The counterpart of CheckShowNewContent: this notice needs CheckAllOver to be true and the stage
// mode to be off, where the other needs the reverse of both.
void HelpGameUIPanel::CheckShowCompAllLevelGamePlay() {
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    // Shared by both ways out that show no notice: the level button gets its touch back and the
    // queue can move on. It is copied into the loading callback, which may run after this method
    // has returned.
    const auto giveBack = [] {
        EventManager::Instance().PostNameEvent(EventName::SetMainBtnLevelTouchEnable);
        PopQueueManager::Instance().RemovePopType(PopType::CompAllLevelGamePlay);
    };
    if (!ActivityManager::Instance().CheckAllOver() || stages.InGamePlay()) {
        giveBack();
        return;
    }
    stages.LoadConfigAndCheckRes([giveBack](bool ready) {
        if (!ready) {
            LogUtility::LogWarning("Home: the stage mode's configuration is not ready; it starts on a later visit");
            giveBack();
            return;
        }
        CompAllLevelGamePlayManager::Instance().ClearData();
        homepop::PopPanelRequest request;
        request.panel = CompAllLevelGamePlayOpenUIPanel::kPanelName;
        request.type = PopType::CompAllLevelGamePlay;
        request.blocker = false;
        // The mode is switched on when the notice closes, before the event is posted, so a
        // listener that asks InGamePlay already gets true. On the first entry the guide's type is
        // queued before this type is removed; on later entries the bubble is shown instead.
        request.closed = [] {
            CompAllLevelGamePlayManager& m = CompAllLevelGamePlayManager::Instance();
            m.SetInGamePlay(true);
            EventManager& e = EventManager::Instance();
            e.PostNameEvent(EventName::NormalToStateLevelBtnChangeAnim);
            if (m.HaveShowEntranceGuide()) {
                e.PostNameEvent(EventName::ShowMainLevelBubbleAnim);
            } else {
                m.SetHaveShowEntranceGuide(true);
                PopQueueManager::Instance().AddPopType(PopType::CompAllLevelGamePlayEntranceGuide);
            }
            PopQueueManager::Instance().RemovePopType(PopType::CompAllLevelGamePlay);
        };
        // A notice that cannot open leaves the level button usable.
        request.failed = [] { EventManager::Instance().PostNameEvent(EventName::SetMainBtnLevelTouchEnable); };
        homepop::OpenPopPanel(std::move(request));
    });
}

// Opens the decoration view when the shown scene is 1, one or two decorations are finished there
// and at least one star is left. With 2 finished and 1 star it fires; with 0 or 3 finished, or no
// star, it does not. The type is removed either way, so the check is made once per queued entry.
void HelpGameUIPanel::CheckShowHelpPreThreeGuide() {
    GameDataManager& data = GameDataManager::Instance();
    if (data.GetShowSceneId(-1) == 1) {
        const HelpGameData* progress = data.HelpGameData();
        // Missing progress data counts as nothing bought, which fails the test below and skips the
        // guide.
        const int bought = progress ? progress->GetCurSceneHadDecoratedFinishedCount(1) : 0;
        if ((bought == 1 || bought == 2) && data.StarCount() >= 1)
            EventManager::Instance().FireNameEvent(EventName::EnterDecoration);
    }
    PopQueueManager::Instance().RemovePopType(PopType::HelpPreThreeGuide);
}

}  // namespace tessavel
