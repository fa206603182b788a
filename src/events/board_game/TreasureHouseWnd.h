#pragma once
// The board's card-flip mini game "TreasureHouseWnd": face-down cards and three lines of three
// slots, one line per treasure kind. Each tap flips one card and draws its treasure at that moment;
// the treasure lights the next slot of its kind's line, and the first kind revealed three times
// wins its line's points (by the pass level), reported through the games' result contract.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/ShootBubbleWnd.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/ImageWidgets.h"

namespace tessavel {

namespace GameTools {
// The points of a full line of `kind` at pass `level` (past the table's last row, its last row).
int TreasureLineValue(int level, int kind);
}  // namespace GameTools

class TreasureBox : public engine::Behaviour {
public:
    static constexpr const char* kLight = "ani_cardlight";
    static constexpr const char* kFlip = "ani_cardlflip";
    static constexpr const char* kGet = "ani_getcard";
    static constexpr const char* kGetIdle = "ani_getcard_idle";
    static constexpr const char* kFlopSound = "Assets/Monopoly/AddressableAsset/TreasureHouseCDN/Sounds/Flop";

    engine::Ref<engine::SkeletonGraphic> mSpine;
    engine::Ref<engine::Button> mCardBtn;
    engine::Ref<engine::Image> mTreasureImg;
    std::function<void(TreasureBox*)> mOnClickCard;
    int mCardIndex = -1;
    int mCurNum = 0;
    float _waitTime = 0;
    // Whether the treasure follows the card's skeleton (the winning cards let it go).
    bool mFollowBone = true;

    void Register(std::function<void(TreasureBox*)> onClickCard);
    // The card's own tap: reports it and stops listening (one tap per card, refused or not).
    void OnClickCard();
    void OpenBox(int index, int curNum, engine::Sprite* sprite, std::function<void(int, int)> AfterOpen);
    void Shining(int index);
    void ShiningComplete();
    void ShowSaoguang();
    bool listening() const { return listening_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine OpenRoutine(std::function<void(int, int)> AfterOpen);
    void Play(const char* name, bool loop, const char* then = nullptr);
    bool listening_ = false;
    int clickId_ = -1;
};

class TreasureLineItem {
public:
    engine::Ref<engine::RectTransform> mRoot;
    engine::Ref<QVImage> mIcon;
    engine::Ref<engine::SkeletonGraphic> mSpineFx;
    int mToken = -1;

    void Init(engine::RectTransform* rootTf, engine::Sprite* sprite);
    // "boom" on the slot, then its icon in colour 0.5 s later.
    void Complete();
    void OnRecycle();
};

class TreasureLine : public engine::Behaviour {
public:
    static constexpr float kRevealPause = 0.2f;
    static constexpr float kBoomWait = 1.3f;

    std::vector<engine::Ref<engine::RectTransform>> ItemsTrans;
    engine::Ref<engine::Text> mRewardText;
    engine::Ref<engine::CanvasGroup> mCompeletedBgTf;
    engine::Ref<engine::SkeletonGraphic> mSpineFx;
    engine::Ref<engine::RectTransform> _scaleRoot;
    engine::Sprite* mSprite = nullptr;
    int mRewardValue = 0;
    std::unique_ptr<std::vector<TreasureLineItem*>> mLineItems;
    std::function<void(bool, int)> mOnFinish;
    int mCompletedNum = 0;
    std::unique_ptr<std::vector<engine::RoutineHandle>> mAnimCoro;

    void Init(engine::Sprite* sp, int value, std::function<void(bool, int)> act);
    // One more reveal of this line's kind: lights the next slot, and celebrates a full line.
    void Compeleted();
    bool full() const { return full_; }

protected:
    void OnDestroy() override;

private:
    engine::Routine Reveal(int slot);
    std::vector<std::unique_ptr<TreasureLineItem>> items_;
    bool full_ = false;
};

class TreasureHouseWnd : public UIPanel {
public:
    static constexpr const char* kPanelName = "TreasureHouseWnd";
    static constexpr const char* kMusic = "Assets/Monopoly/AddressableAsset/MiniGameSettleCDN/Sounds/MiniGame_Pop_BGM";
    static constexpr const char* kFlop3Sound = "Assets/Monopoly/AddressableAsset/TreasureHouseCDN/Sounds/Flop3";
    static constexpr int kKinds = 3;
    static constexpr int kToWin = 3;

    std::vector<engine::Sprite*> mTreasureSprites;
    engine::Ref<engine::Transform> mBgTf;
    engine::Ref<engine::Transform> mWindowContent;
    engine::Ref<engine::SkeletonGraphic> mOpeningSpine;
    engine::Ref<engine::SkeletonGraphic> mTitleSpine;
    std::vector<engine::Ref<TreasureLine>> mLines;
    engine::Ref<engine::Transform> mBoxRoot;
    engine::Ref<engine::Transform> mLineRoot;
    bool IsCompeleted = false;
    std::map<int, int> mRecord;
    std::vector<engine::Ref<TreasureBox>> mBoxes;
    GameStateChange mGetMoney;
    engine::Ref<engine::Transform> mGuideSpine;
    static bool mGameRunning;
    engine::RoutineHandle mTouchGuideCoro;

    void SetData(const std::any& data);
    void OnClickCard(TreasureBox* box);
    void OnOpenBoxAnimOver(int Index, int num);
    void OnLineAnimOver(bool isOver, int value);
    void OnCloseWnd();
    void OnClickBack() {}

    bool resultShown() const { return resultShown_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine LayoutRoutine();
    engine::Routine GuideRoutine();
    void HideGuide();
    bool resultShown_ = false;
    bool reported_ = false;
};

}  // namespace tessavel
