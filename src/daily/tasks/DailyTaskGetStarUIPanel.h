#pragma once
// "DailyTaskGetStarUIPanel": the star a claim earns. Opened by the task board, it waits for
// "DailyTaskStarStartPosition" (a GetPiecesStruct: where the star starts, the counter it flies to,
// how many stars and what to do when the first lands), pops the star up with a squash and stretch,
// flies up to five copies along a curve to the counter (the first with a trail) and removes itself
// half a second after the first landing. The callback runs exactly once: without a trail the first
// star flies bare, without the landing burst it lands bare, and a count of nothing runs it and
// closes at once.
#include <functional>
#include <memory>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"
#include "gameui/rewards/AwardPanels.h"

namespace tessavel {

class DailyTaskGetStarUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyTaskGetStarUIPanel";
    static constexpr const char* kSound = "SoundGame/GameFinish";
    static constexpr int kMaxStars = 5;
    static constexpr float kPopSeconds = 0.6f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kStagger = 0.05f;
    static constexpr float kEndScale = 0.1f;
    static constexpr float kRemoveDelay = 0.5f;

    // The curve's two control points from s to e.
    static std::pair<engine::Vector3, engine::Vector3> Controls(engine::Vector3 s, engine::Vector3 e);
    static int StarCount(int count);

    engine::Ref<engine::RectTransform> _icon;

    void OnDailyTaskStarStartPosition(const GetPiecesStruct& data);
    bool callbackRun() const { return _callbackRun; }
    engine::GameObject* trail() const { return _trail.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override {}

private:
    void StartFlyToTarget();
    engine::Routine StartFly(engine::Vector3 start, engine::Vector3 end, int count);
    void Land(engine::GameObject* star, bool first);
    void RunCallbackOnce();

    GetPiecesStruct _data;
    std::function<void()> _callback;
    bool _callbackRun = false;
    bool _removing = false;
    engine::Sequence _popSequence;
    engine::AssetHandle<engine::Template> loadGetMergeItemHandle;
    engine::AssetHandle<engine::Template> _trailHandle;
    engine::Ref<engine::GameObject> _trail;
};

}  // namespace tessavel
