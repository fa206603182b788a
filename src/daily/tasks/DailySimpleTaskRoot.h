#pragma once
// The banner of finished tasks: on "DailyTaskOver" it drops a row for each newly finished task in
// from the top of the screen (below the safe area), runs its bar to full, shows it as waiting to be
// claimed and lifts it out again; then it queues the board to open on the home screen. It sits on a
// layer over every panel, so rows drop in over a level's screens too.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class DailyTaskItem;

class DailySimpleTaskRoot : public BaseMonoBehaviour {
public:
    static constexpr const char* kLayerName = "DailyTaskLayer";
    static constexpr const char* kRootName = "DailySimpleTaskRoot";
    // Above the panels, below the developer widget and the splash.
    static constexpr int kSortingOrder = 80;
    static constexpr float kTopGap = 100.0f;
    static constexpr float kDropSpeed = 700.0f;
    static constexpr float kRowDelay = 0.1f;
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kRealLookDelay = 0.13f;

    void OnDailyTaskOver(const EventObject& data);
    // The rows now on screen, oldest first.
    const std::vector<engine::Ref<engine::RectTransform>>& inShowList() const { return _inShowList; }
    bool dirty() const { return _dirty; }

    // The layer (its own canvas, kept across scenes) with the root at its top edge.
    static DailySimpleTaskRoot* Build();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowRows();
    void Drop(DailyTaskItem* item, int dayIndex, int taskId, float delay, float slotY, float firstSlot);

    bool _dirty = false;
    std::vector<engine::Ref<engine::RectTransform>> _inShowList;
    std::shared_ptr<engine::Template> _handle;
};

}  // namespace tessavel
