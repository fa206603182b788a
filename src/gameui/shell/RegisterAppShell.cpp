/*
 * Connects the shell's sound, clock and vibration services to the framework through seams that are
 * set once per composition. Two managers get a per-frame step, and a decompose hook takes back the
 * script clock, stops the network clock and resets the audio and the settings. The adapters hold
 * no state of their own and forward to the singletons.
 */
#include "gameui/shell/RegisterAppShell.h"

#include <utility>

#include "gamedata/services/AudioManager.h"
#include "gamedata/services/NetTime.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/shell/AppUiServices.h"
#include "gameui/shell/AppUiTemplates.h"
#include "board/core/PieceEffectServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/testing/ScriptClock.h"
#include "framework/ui/UiServices.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

// Pieces that lock buzz through the vibration controller.
class PieceFeedback final : public IPieceFeedback {
public:
    void PlayVibrationComplete() override { VibrationController::Instance().PlayVibrationComplete(); }
};

// A script's `clock` lines set the network clock's date.
class NetTimeScriptClock final : public testing::IScriptClock {
public:
    void SetNow(DateTime local) override { NetTime::Instance().SetOverride(local); }
    // The current time is read first and then pinned with the offset added: Advance(90) at
    // 10:00:00 sets 10:01:30.
    void Advance(double seconds) override { NetTime::Instance().SetOverride(Now().AddSeconds(seconds)); }
    DateTime Now() const override { return NetTime::Instance().Now(); }
};

}  // namespace

void RegisterAppShell(Composition& c) {
    c.Subsystem("app shell");
    RegisterAppUiTemplates(engine::AssetStore::Instance());
    UiServices::Instance().SetSounds(&c.Make<AudioManagerUiSounds>());
    RecordServices::Instance().SetAudioMutes(&c.Make<AudioManagerMutes>());
    PieceEffectServices::Instance().SetFeedback(&c.Make<PieceFeedback>());
    testing::SetScriptClock(&c.Make<NetTimeScriptClock>());

    ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
    // The steps look the singleton up on each run instead of capturing a pointer to it.
    driver.SetStep(ManagerSlot::AudioManager, [] { AudioManager::Instance().Update(); });
    driver.SetStep(ManagerSlot::NetTime, [] { NetTime::Instance().Update(); });
    // The first scene's start-up binds the audio manager to its root itself.
    if (!c.firstScene())
        c.OnRoot([](engine::Behaviour& root) { AudioManager::Instance().Init(root.gameObject()); });
    // The script clock was installed as a raw pointer to an object made through this composition,
    // so it is cleared here before anything else.
    c.OnDecompose([] {
        testing::SetScriptClock(nullptr);
        NetTime::Instance().Stop();
        AudioManager::Instance().ResetForTests();
        AppUiServices::Instance().settings() = {};
    });
}

}  // namespace tessavel
