#pragma once
// The debug switch: a build whose first scene holds a DebugMgr runs as a developer build
// (AppConst::DebugMode and LogOpen on). It must exist before the persistent root starts, which
// reads both when it sets the log level and runs the memory gate; the first scene makes it first.
//
// Until the pause and not-enough-pieces panels carry their reveal controls, F12 is that control:
// it sets KeepGameData.ShowDebugBtn and fires "UpdateDebugBtnVisiblae".
#include "framework/Singleton.h"

namespace tessavel {

class DebugMgr : public MonoSingleton<DebugMgr> {
public:
    // Whether this binary was built with TESSAVEL_DEVELOPER_BUILD; a release build cannot turn
    // debug mode on.
    static bool DeveloperBuild();
    // Reveals the floating developer button, as the panels' reveal controls do.
    static void RevealDebugButton();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace tessavel
