#pragma once
// The choice between the device's progress and the cloud's after a sign-in that found cloud
// progress ("SaveDataSelectProgressUIPanel"), and its confirmation
// ("SaveDataSelectProgressConfirmUIPanel").
//
// The choice panel is filled by "UpdateSaveDataSelectProgressShow" (the cloud summary); each side's
// button opens the confirmation with that side's progress, and the confirmation's use answers the
// choice panel's own close callback (true: the device's progress). Giving up the choice (close
// button, back key) signs the player out and removes the sign-in panel without its effect. Both
// close on "CloseAllSelectProgressPanel", the confirmation taking its blocker down first.
#include <string>
#include <unordered_map>

#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

// The payload of "SaveDataSelectProgress".
struct SaveDataSelectProgressConfirmData {
    bool UseLocal = false;
    int Level = 0;  // main path index
    int Gold = 0;
    int Piece = 0;  // stars
    tessavel::DateTime DateTime;
};

// One side's progress as the panels show it.
struct ProgressTexts {
    engine::Ref<engine::Text> level, gold, stars, time;
    void Show(const SaveDataSelectProgressConfirmData& progress) const;
};

class SaveDataSelectProgressUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataSelectProgressUIPanel";

    ProgressTexts _localTexts, _cloudTexts;
    engine::Ref<engine::Button> _localBtn, _cloudBtn, _closeBtn;

    // The device's and the cloud's progress as the columns show them.
    SaveDataSelectProgressConfirmData LocalProgress() const;
    SaveDataSelectProgressConfirmData CloudProgress() const;
    const std::unordered_map<std::string, std::string>& cloudData() const { return _cloudData; }
    const DateTime& dataTime() const { return _dataTime; }
    bool shown() const { return _shown; }

    void OnLocalClick();
    void OnCloudClick();
    void GiveUpSelectProgress();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { GiveUpSelectProgress(); }

private:
    void OnShow(const EventObject& data);
    void OnCloseAll(const EventObject&);
    void Confirm(const SaveDataSelectProgressConfirmData& progress);

    std::unordered_map<std::string, std::string> _cloudData;
    DateTime _dataTime;
    bool _shown = false;
    bool _answered = false;
};

class SaveDataSelectProgressConfirmUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataSelectProgressConfirmUIPanel";

    engine::Ref<LocalizationText> _titleText;
    ProgressTexts _texts;
    engine::Ref<engine::Button> _useBtn, _cancelBtn, _closeBtn;

    bool useLocal() const { return _useLocal; }
    void OnUse();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void OnProgress(const SaveDataSelectProgressConfirmData& data);
    void OnCloseAll(const EventObject&);

    bool _useLocal = false;
    bool _answered = false;
};

}  // namespace tessavel
