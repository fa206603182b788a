#pragma once
// The views of the board's 24 places: `MonopolySlot` shows one ring slot, dips and rises as the
// token lands on it, shows the idle glow under the token and plays what the slot does when the
// token stops (the event card, a mini game, or the slider's catch-up); `MonopolyRewardSlot` adds
// the bobbing reward icon with its amount and pays points, coins, dice and the double card by
// their flights. The board screen makes them from its slot templates, places them and drives them
// from the walk. Main thread only.
#include <optional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/MonopolySlotData.h"
#include "framework/assets/ResourceManager.h"

namespace tessavel {

class MonopolyMainUI;

class MonopolySlot : public AssetBehaviour {
public:
    engine::Ref<engine::Image> mCellIcon;
    engine::Ref<engine::Transform> mPlayerPos;
    engine::Ref<engine::SkeletonGraphic> mIdleSpine;
    engine::Ref<engine::Transform> RewardStartPos;
    engine::Ref<engine::SkeletonGraphic> mPoliceLight;

    virtual void SetData(MonopolyBaseSlotData* data, bool hasPlayer, MonopolyMainUI* mainUI);
    void SetPos(engine::Vector2 pos, int sibling);
    virtual void ShowSlot(float time);
    virtual engine::Sequence GetSlotDownSeq(float time);
    virtual engine::Sequence GetSlotUpSeq(float time);
    virtual void ShowPlayerStop(const std::optional<MonopolyExcuteReward>& reward, bool isLast, bool getReward);
    virtual void Restore();
    void SetIdleSpine(bool value);
    void OnGameStart();
    void OnGameEnd(int num);
    void OnEventEnd(MonoPolyEventType type, int num);
    void CloseAllTween();

    MonopolyBaseSlotData* data() const { return mSelfData; }
    float oldSlotY() const { return oldSlotY_; }
    bool idleShown() const { return mIdleSpine && mIdleSpine->gameObject()->activeSelf(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    MonopolyBaseSlotData* mSelfData = nullptr;
    engine::Ref<MonopolyMainUI> mMainUI;
    engine::Sequence mShowSlot;
    float oldSlotY_ = 0;
    engine::Ref<engine::Transform> oldIdleParent;
};

class MonopolyRewardSlot final : public MonopolySlot {
public:
    engine::Ref<engine::Image> mRewardIcon;
    engine::Ref<engine::Text> mRewardNum;
    engine::Ref<engine::SkeletonGraphic> RewardSpine;
    engine::Ref<engine::SkeletonGraphic> RewardShowSpine;
    engine::Sprite* mGold = nullptr;
    engine::Sprite* mMoney = nullptr;
    engine::Sprite* mDice = nullptr;
    engine::Sprite* mDoubleCard = nullptr;

    void SetData(MonopolyBaseSlotData* data, bool hasPlayer, MonopolyMainUI* mainUI) override;
    void ShowSlot(float time) override;
    engine::Sequence GetSlotDownSeq(float time) override;
    engine::Sequence GetSlotUpSeq(float time) override;
    void ShowPlayerStop(const std::optional<MonopolyExcuteReward>& reward, bool isLast, bool getReward) override;
    void Restore() override;
    void ShowYoyo();

    bool hasReward() const { return hasReward_; }
    bool bobbing() const { return yoyoTween.IsActive(); }
    float iconSize() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    MonopolyNoramlRewardSlotData* rewardSlot = nullptr;
    bool hasReward_ = false;
    bool mHasPlayer = false;
    bool needShowYoyo = false;
    float oldRewardY = 0;
    engine::Tweener yoyoTween;
    engine::Tweener iconShowTween;
};

}  // namespace tessavel
