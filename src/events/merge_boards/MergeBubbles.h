#pragma once
// The bubble over an item: a timed item that the player keeps by paying coins or pops for free into
// the board's small gold; once its ten minutes run out it turns into the small gold by itself. The
// icon sits on the item's picture object and follows the item view that holds it (swaps move the
// picture object between cells), counting down once a second as "mm:ss".
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class MergeBoardPanel;
class MergeItemView;

class MergeBubbleIcon : public engine::Behaviour {
public:
    static constexpr const char* kName = "Bubble";
    static constexpr const char* kExpireSound = "FishClickSound";
    static constexpr int kWayPopped = 0, kWayBought = 1, kWayExpired = 2;

    // Set by the template.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RectTransform> pao;
    engine::Ref<engine::CanvasGroup> paoGroup;
    engine::Ref<engine::GameObject> timeObj;
    engine::Ref<engine::Text> txtTime;

    void VisitFields(engine::FieldVisitor& v) override;

    // Starts a bubble that ends at `time` (ms), or clears the icon.
    void Init(MergeItemView* item, bool isShowAD, std::int64_t time);
    void PlayAni(const std::string& name);
    // One step of the countdown; past the end the bubble expires.
    void UpdateTime();
    // Popped: the small gold, with the bubble bursting.
    void OnClickGiveUp();
    // Paid for: the item stays as an ordinary item.
    void OnBuySuccess();
    // What a confirmed dialog changes at once (the bubble leaves the list, the cell keeps no time,
    // the countdown stops); the burst follows with PlayBurst.
    void CommitGiveUp();
    void CommitBuy();
    void PlayBurst(float scale);

    std::int64_t endTime() const { return _endTime; }
    bool isStartTimeDown() const { return _isStartTimeDown; }
    MergeItemView* newMergeItem() const;
    MergeBoardPanel* board() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine TimeDown();
    void StopTimeDown();
    void ShowAs(int id);

    std::int64_t _endTime = 0;
    bool _isStartTimeDown = false;
    // The burst is playing: the icon does not follow the view until it ends.
    bool _bursting = false;
    engine::RoutineHandle _timeDown;
};

// The three boards' icons are one class.
using NewMergeIcon = MergeBubbleIcon;
using EasterMergeIcon = MergeBubbleIcon;
using OpenDoorMergeIcon = MergeBubbleIcon;

}  // namespace tessavel
