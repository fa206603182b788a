#pragma once
// The calendar's deck animation over its carousel: the close routine slides the cards into the
// centre card and shuts the box over them, then asks the calendar for the new month's cards; the
// open routine gathers the cards into the box at the centre card, opens it and deals them back.
// It removes itself at the end of the open routine. No buttons; the back key does nothing.
#include <vector>

#include "daily/calendar/DailyUIPanel.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

struct RefreshDailyRecordData {
    engine::Vector3 LocalPosition{0, 0, 0};
    engine::Vector3 Scale{1, 1, 1};
    float Alpha = 1;
};

struct DailyRefreshViews {
    engine::CanvasGroup* bgCanvasGroup = nullptr;
    engine::RectTransform* rootAnim = nullptr;
    engine::RectTransform* cardRoot = nullptr;
    engine::SkeletonGraphic* bgSkeleton = nullptr;
    engine::SkeletonGraphic* centerSkeleton = nullptr;
    engine::SkeletonGraphic* frontSkeleton = nullptr;
    engine::RectTransform* cardAnimRoot = nullptr;
    engine::CanvasGroup* headCanvasGroup = nullptr;
    engine::RectTransform* bgClipMask = nullptr;
    engine::GameObject* adBar = nullptr;
};

class DailyRefreshUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyRefreshUIPanel";
    static constexpr float kOpenClipHeight = 1500, kRestClipHeight = 1700;

    void Assign(const DailyRefreshViews& views) { _v = views; }
    bool running() const { return _running; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void DoKeyBack(int64_t) override {}

private:
    void OnDailyRefreshData(const RefreshDailyData& data);
    void OnLoadRefreshDataOver(const RefreshDailyData& data);
    void PlaceCentre(engine::Vector2 offset);
    void ShowBox(bool shown);
    void PlayBox(const char* animation);
    void SetClip(float height);
    engine::Routine DoClose();
    engine::Routine DoOpen();
    engine::Routine PlaySound(float lead);

    DailyRefreshViews _v;
    RefreshDailyData _refreshDailyData;
    std::vector<RefreshDailyRecordData> _leftRecordDataList;
    std::vector<RefreshDailyRecordData> _rightRecordDataList;
    RefreshDailyRecordData _centerRecordData;
    bool _running = false;
};

}  // namespace tessavel
