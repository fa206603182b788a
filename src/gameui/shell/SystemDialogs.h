#pragma once
// The app shell's three small dialogs, each opened by name through UIManager and closed with its
// effect; the back key acts as its close button.
//   ExitUIPanel          quit (ends the game, saves written) or cancel
//   RemoveCacheUIPanel   clears the cached pictures, with a spinner while a clean-up runs
//   VersionCheckUIPanel  sends the player to the store page of a newer version
#include <optional>

#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "base/data/ConfigData.h"

namespace tessavel {

class ExitUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ExitUIPanel";
    engine::Button* quitButton() const { return _quitBtn.get(); }
    engine::Button* cancelButton() const { return _cancelBtn.get(); }

protected:
    void Awake() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Cancel(); }

private:
    void Cancel();
    engine::Ref<engine::Button> _quitBtn;
    engine::Ref<engine::Button> _cancelBtn;
};

class RemoveCacheUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "RemoveCacheUIPanel";
    // The spinner turns 45 degrees clockwise every 0.1 s.
    static constexpr float kSpinStep = 0.1f;
    static constexpr float kSpinDegrees = 45.0f;

    engine::Button* confirmButton() const { return _confirmBtn.get(); }
    engine::Button* closeButton() const { return _closeBtn.get(); }
    engine::RectTransform* spinner() const { return _inClearingTrans.get(); }
    bool spinning() const { return _spinning; }
    bool doneShown() const { return _overText && _overText->gameObject()->activeSelf(); }
    bool questionShown() const { return _normalText && _normalText->gameObject()->activeSelf(); }

    void Assign(engine::Button* confirm, engine::Button* close, engine::Text* question, engine::Text* done,
                engine::RectTransform* spinner);
    void Confirm();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }
    void OnDestroy() override;

private:
    void Close();
    void ShowSpinner();
    void StopSpinner();
    engine::Routine Spin();
    void OnClearCacheComplete(const EventObject&);

    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Text> _normalText;
    engine::Ref<engine::Text> _overText;
    engine::Ref<engine::RectTransform> _inClearingTrans;
    engine::RoutineHandle _animSequence;
    bool _spinning = false;
};

class VersionCheckUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "VersionCheckUIPanel";
    engine::Button* confirmButton() const { return _confirmBtn.get(); }
    engine::Button* closeButton() const { return _closeBtn.get(); }
    void Assign(engine::Button* confirm, engine::Button* close) {
        _confirmBtn = confirm;
        _closeBtn = close;
    }
    // Opens the configuration's store link when it is an https link on the store host; without a
    // loaded configuration, or with any other link, it logs and opens nothing. The dialog stays.
    void Confirm();

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }
    void OnDestroy() override;

private:
    void Close();
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::Button> _closeBtn;
    std::optional<ConfigData> _configData;
};

// The store link of a root configuration, if it may be opened: an https link on the store host.
bool IsOpenableDownloadLink(const std::string& link);

}  // namespace tessavel
