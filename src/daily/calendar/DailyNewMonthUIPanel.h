#pragma once
// The announcement of a new month of the daily calendar (new rules): the month's picture, its
// title and tip, a confirm and a close button. The home screen opens it at most once a month and
// decides what follows; the panel only tells whether the player confirmed (the close button and
// the back key answer no). The close button moves to its place half a second after the start.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

struct DailyNewMonthViews {
    engine::Button* closeBtn = nullptr;
    engine::Button* confirmBtn = nullptr;
    engine::Image* bgImage = nullptr;  // the month picture; keeps the template's frame without one
    engine::Text* titleText = nullptr;
    engine::Text* tipText = nullptr;
    engine::Transform* closePositionTarget = nullptr;
};

class DailyNewMonthUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyNewMonthUIPanel";
    static constexpr const char* kPopSound = "SoundCommon/PopUp";
    static constexpr float kCloseMoveAt = 0.5f;

    void Assign(const DailyNewMonthViews& v) { _v = v; }
    const DailyNewMonthViews& views() const { return _v; }
    // The picture's key of the month it started in, and whether it was found.
    const std::string& pictureKey() const { return _bgImageKey; }
    bool pictureLoaded() const { return _bgImageHandle != nullptr; }
    bool closeMoved() const { return _closeMoved; }

    // Calls the yes-or-no callback with `confirm`, then removes the panel; once only.
    void ClosePanel(bool confirm);

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(false); }

private:
    void LoadPicture(int year, int month);

    DailyNewMonthViews _v;
    std::shared_ptr<engine::Asset> _bgImageHandle;
    std::string _bgImageKey;
    engine::RoutineHandle _moveClose;
    bool _closeMoved = false;
    bool _closing = false;
};

}  // namespace tessavel
