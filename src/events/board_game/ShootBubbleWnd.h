#pragma once
// The board's mini games: their launch (`GameTools::MonoPolyMiniGame`, with the result contract of
// both games: state 0 when play begins, 1 with the score when it is over) and the bubble game
// "ShootBubbleWnd": a ready screen, ten seconds of cash bubbles dropping across the screen that the
// player pops with a press, then the result panel; its total becomes board points.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/data/MonoPolyType.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

// (state, score): state 0 when a game begins (score 0), 1 when it is over with its score.
using GameStateChange = std::function<void(int, int)>;

// The bubble game's points of the four bubble kinds by pass level (the other board tables are
// values of AppConst).
inline const std::map<int, std::vector<int>> MonopolyShootGameRewardMap = {
    {0, {1, 2, 5, 8}},    {1, {2, 4, 6, 10}},   {2, {3, 6, 8, 12}},   {3, {4, 8, 10, 15}},  {4, {5, 8, 12, 15}},
    {5, {6, 10, 12, 20}}, {6, {7, 12, 15, 20}}, {7, {8, 12, 15, 25}}, {8, {9, 15, 20, 25}}, {9, {10, 15, 20, 30}},
};

namespace GameTools {
// Opens the game of `gameType` and returns at once: `BeginGame` when play starts, `FinishGame`
// with the score when it is over (either may be empty). Another type, or a panel that cannot be
// opened, reports 0 at once.
void MonoPolyMiniGame(MonoPolyGameType gameType, std::function<void()> BeginGame, std::function<void(int)> FinishGame);
// The points of a bubble of `kind` at pass `level` (past the table's last row, its last row); 0
// for a kind outside the row.
int ShootBubbleValue(int level, int kind);
}  // namespace GameTools

class ShootBubbleItem : public UITpl, public engine::IPointerDownHandler {
public:
    static constexpr const char* kKey = "Assets/Monopoly/AddressableAsset/ShootBubble/Prefabs/BubbleItem";
    static constexpr const char* kPlay = "pp_play";
    static constexpr const char* kLoop = "pp_loop";
    static constexpr const char* kEnd = "pp_end";
    static constexpr const char* kPopSound = "Assets/Monopoly/AddressableAsset/Audio/InMerge/Pop_Break";
    // The motion runs in steps of this length, whatever the frame rate.
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kLaunchSpeed = 400.0f;

    engine::Ref<engine::SkeletonGraphic> mBubbleSpine;
    engine::Ref<engine::Image> mIcon;
    engine::Ref<engine::Button> mBtn;
    engine::Ref<engine::RectTransform> mRT;
    bool mIsFloating = true;
    float mAngle = 0, mSpeed = 0;
    float mSpeedX = 0, mSpeedY = 0;
    engine::Vector2 mPos{0, 0};
    float halfScreenWidth = 0;
    float screenHeight = 0;
    int mCashValue = 0;
    engine::Sequence mDropping;
    std::function<void(ShootBubbleItem*)> mOnRecycle;
    float mBoardSize = 0;
    float mSpeedAddSpeedY = 0;
    std::function<void(engine::Transform*, int)> mOnShoot;

    void BindData(engine::Sprite* cashSprite, int cashValue, std::function<void(engine::Transform*, int)> onShoot);
    void Fire(std::function<void(ShootBubbleItem*)> recycle);
    // One step of the motion; recycles the bubble once it has dropped out of view.
    void Step(float dt);
    // The press: stops the bubble, plays its burst and reports its value (once).
    void Pop();
    void OnPointerDown(engine::PointerEventData&) override { Pop(); }

    void AddListener() override;
    void RemoveListener() override;
    void Recycle(const std::function<void()>& callback) override;
    // Below this the bubble is out of view.
    float RecycleBound() const { return -500.0f - mBoardSize; }

protected:
    void Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    float pending_ = 0;
    bool recycled_ = false;
};

class ShootBubbleReadyBoard : public engine::Behaviour {
public:
    static constexpr const char* kBeginSound = "Assets/Monopoly/AddressableAsset/ShootBubble/sounds/bubbles_begin";

    engine::Ref<engine::Button> mMaskBtn;
    engine::Ref<engine::SkeletonGraphic> mSpine;
    engine::Ref<engine::GameObject> mDescGo;
    engine::Ref<engine::SkeletonGraphic> _paopaop;
    engine::Ref<engine::CanvasGroup> mContinueTxt;
    engine::Ref<engine::CanvasGroup> mContinueCG;
    engine::Ref<engine::CanvasGroup> mReadyTf;
    engine::Ref<engine::CanvasGroup> mStartTf;
    std::function<void()> mOnReady;
    engine::Sequence mYoyoSeq;

    void Show();
    void Resgister(std::function<void()> onReady) { mOnReady = std::move(onReady); }
    void OnClickMaskBtn();
    bool countdownStarted() const { return countdown_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine Countdown();
    void Caption(engine::CanvasGroup* caption, const char* sound);
    bool maskHooked_ = false;
    bool countdown_ = false;
};

class ShootBoard : public engine::Behaviour {
public:
    static constexpr int kSeconds = 10;
    static constexpr float kFireInterval = 0.5f;
    static constexpr float kGuideDelay = 3.0f;

    engine::Ref<engine::Text> mTimeText;
    engine::Ref<engine::Image> mTimeImg;
    engine::Ref<engine::Text> mScoreText;
    engine::Ref<engine::Transform> mNumRoot;
    engine::Ref<engine::RectTransform> mBubbleRoot;
    std::array<engine::Sprite*, 4> mCashSprites{};
    static bool mGameRunning;
    engine::Ref<engine::Transform> mGuideSpine;
    engine::RoutineHandle mPopCoro, mTouchGuideCoro;
    int mTotalScore = 0;
    int mTotalSeconds = kSeconds;
    std::unique_ptr<std::vector<ShootBubbleItem*>> mBubbles;
    float leftBounds = 0, rightBounds = 0;
    int BubbleCount = 0;
    std::function<void(int)> mGameEnd;

    void StartGame();
    void StopGame();
    void Register(std::function<void(int)> onGameEnd) { mGameEnd = std::move(onGameEnd); }
    void FlushTime();
    // One half-second's bubble: none when the drawn kind has no picture or no value.
    ShootBubbleItem* GenereateBubble();
    void OnShoot(engine::Transform* tf, int value);
    void OnBubbleItemRecycle(ShootBubbleItem* item);

    bool draining() const { return draining_; }
    bool ended() const { return ended_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine PopRoutine();
    engine::Routine StopRoutine();
    engine::Routine GuideRoutine();
    void HideGuide();
    void UnhookClock();
    bool clockHooked_ = false;
    bool draining_ = false;
    bool ended_ = false;
};

class ShootBubbleWnd : public UIPanel {
public:
    static constexpr const char* kPanelName = "ShootBubbleWnd";
    static constexpr const char* kMusic = "Assets/Monopoly/AddressableAsset/MiniGameSettleCDN/Sounds/MiniGame_Pop_BGM";

    engine::Ref<ShootBubbleReadyBoard> mReadyBoard;
    engine::Ref<ShootBoard> mShootBorad;
    engine::Ref<engine::GameObject> _shadow;
    GameStateChange mGetMoneyAction;

    void SetData(const std::any& data);
    void OnGameReady();
    void OnGameEnd(int score);
    void OnCloseWnd();
    void OnClickBack() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Report(int state, int score) {
        if (mGetMoneyAction) mGetMoneyAction(state, score);
    }
    bool reported_ = false;
};

}  // namespace tessavel
