/*
 * Opens the board's mini games and runs the bubble-shooting one from its ready screen to the
 * reported score. The launcher turns the board's two callbacks into one state function and hands
 * it to the panel. The panel shows the ready screen, and the end of its countdown reports the
 * start and sets the play field going. The field takes bubbles from a pool on a timer, adds up the
 * popped values and, when the clock runs out, waits for the last bubbles to leave. The score then
 * goes through the result panel back to the board.
 */
#include "events/board_game/ShootBubbleWnd.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/TreasureHouseWnd.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GlobalFunc.h"
#include "framework/RandomU.h"
#include "framework/TimerMgr.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/AnimWidgets.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

using engine::Tween;

namespace {

float CanvasWidth() {
    UIRoot* root = UIRoot::Instance();
    const float w = root ? root->CanvasWidth() : 0.0f;
    // With no UI root, or one that has no width yet, a 1080 by 1920 canvas is assumed, so bounds
    // worked out from it do not collapse to zero.
    return w > 0 ? w : 1080.0f;
}

float CanvasHeight() {
    UIRoot* root = UIRoot::Instance();
    const float h = root ? root->CanvasHeight() : 0.0f;
    return h > 0 ? h : 1920.0f;
}

int PassLevel() {
    ChristmasManager& m = ChristmasManager::Instance();
    // Level 0 stands in while the event is not loaded, and ShootBubbleValue maps it to a row of
    // its table like any other level.
    return m.loaded() ? m.CurLevel() : 0;
}

int WeightedKind(const std::vector<WeightEntry>& weights) {
    std::vector<SerializeVector2> entries;
    for (const WeightEntry& w : weights) entries.emplace_back(w.x, w.y);
    return GlobalFunc::RandomWithWeight(entries);
}

}  // namespace

// ---- Launch --------------------------------------------------------------------------------------

namespace GameTools {

// Looks up what a bubble is worth. A level below the first row uses the first row, and any other
// missing level uses the last. With rows for 1 to 3, level 0 reads row 1 and level 7 reads row 3.
// A kind outside the row, or an empty table, gives 0, which GenereateBubble takes as no bubble.
int ShootBubbleValue(int level, int kind) {
    const auto& table = MonopolyShootGameRewardMap;
    if (table.empty()) return 0;
    auto it = table.find(level);
    const std::vector<int>& row =
        it != table.end() ? it->second : (level < table.begin()->first ? table.begin()->second : table.rbegin()->second);
    return kind >= 0 && kind < static_cast<int>(row.size()) ? row[static_cast<size_t>(kind)] : 0;
}

void MonoPolyMiniGame(MonoPolyGameType gameType, std::function<void()> BeginGame,
                      std::function<void(int)> FinishGame) {
    // Folds the two callbacks into one: state 0 is the start, and any other state is the end with
    // its score.
    GameStateChange change = [BeginGame, FinishGame](int state, int score) {
        if (state != 0) {
            if (FinishGame) FinishGame(score);
        } else if (BeginGame) {
            BeginGame();
        }
    };
    const char* panel = gameType == MonoPolyGameType::FlipBoard   ? TreasureHouseWnd::kPanelName
                        : gameType == MonoPolyGameType::CutFruits ? ShootBubbleWnd::kPanelName
                                                                  : nullptr;
    if (!panel) {
        // A game type without a panel ends at once with 0, so the board is not kept waiting.
        if (FinishGame) FinishGame(0);
        return;
    }
    // A game that cannot open would leave the board waiting: it reports nothing won.
    UIManager::Instance().ShowPanelAsync(
        panel, {}, true, {}, {},
        [change](UIPanel* p) {
            // Only the cast that matches the opened panel succeeds, so the state function goes to
            // that game alone.
            if (auto* shoot = dynamic_cast<ShootBubbleWnd*>(p)) shoot->SetData(change);
            if (auto* house = dynamic_cast<TreasureHouseWnd*>(p)) house->SetData(change);
        },
        {},
        [FinishGame, panel] {
            LogUtility::LogError(std::string("the mini game ") + panel + " did not open; it reports 0");
            if (FinishGame) FinishGame(0);
        });
}

}  // namespace GameTools

// ---- Bubble --------------------------------------------------------------------------------------

void ShootBubbleItem::Init() {
    mRT = dynamic_cast<engine::RectTransform*>(transform());
    mIsFloating = true;
}

// Readies a pooled bubble for another use. Recycle leaves recycled_ set and Pop leaves mIsFloating
// false, and with either of them Step, Update and Pop would return at once. Leftover time in
// pending_ is dropped so the new flight does not start with a jump.
void ShootBubbleItem::AddListener() {
    UITpl::AddListener();
    mIsFloating = true;
    recycled_ = false;
    pending_ = 0;
    if (mIcon) {
        engine::Color c = mIcon->color();
        // The icon starts clear and fades in, whatever alpha the last use left.
        c.a = 0;
        mIcon->SetColor(c);
        Tween::DOFade(mIcon.get(), 1.0f, 0.1f).SetLink(gameObject());
    }
    if (mBubbleSpine && mBubbleSpine->IsValid()) {
        mBubbleSpine->Initialize(true);
        mBubbleSpine->AnimationState().SetAnimation(0, kPlay, false);
        mBubbleSpine->AnimationState().AddAnimation(0, kLoop, true, 0.0f);
    }
}

void ShootBubbleItem::RemoveListener() {
    mIsFloating = false;
    // Without this, the end of an old drop sequence could recycle the bubble during its next use.
    mDropping.Kill();
}

void ShootBubbleItem::BindData(engine::Sprite* cashSprite, int cashValue,
                               std::function<void(engine::Transform*, int)> onShoot) {
    if (mIcon) mIcon->SetSprite(cashSprite);
    mCashValue = cashValue;
    mOnShoot = std::move(onShoot);
}

// Starts the flight from the bubble's current local position, so it has to be placed before this
// call.
void ShootBubbleItem::Fire(std::function<void(ShootBubbleItem*)> recycle) {
    mOnRecycle = std::move(recycle);
    const float size = 1.3f + 0.7f * RandomU::Range01();
    transform()->SetLocalScale({0, 0, 0});
    Tween::DOScale(transform(), size, 0.8f).SetLink(gameObject());
    // The angle runs from 30 to 150 degrees: a random 0 gives 30, 0.5 gives 90 and 1 gives 150.
    // Step subtracts mSpeedY, so 90 degrees is straight down, and the sine of at least 0.5 keeps a
    // downward part in every launch.
    mAngle = static_cast<float>(std::numbers::pi / 6 + (4 * std::numbers::pi / 6) * RandomU::Range01());
    mSpeed = kLaunchSpeed;
    mSpeedAddSpeedY = static_cast<float>(RandomU::RangeInt(2, 5));
    mSpeedX = mSpeed * std::cos(mAngle);
    mSpeedY = mSpeed * std::sin(mAngle);
    const engine::Vector3 p = transform()->localPosition();
    mPos = {p.x, p.y};
    // The turning points lie 60 units inside the canvas edges, at 480 either side for a width of
    // 1080.
    halfScreenWidth = CanvasWidth() * 0.5f - 60.0f;
    screenHeight = CanvasHeight();
    auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    mBoardSize = parent ? parent->rect().height : 0.0f;
}

// Advances one fixed step. The gain in speed is itself raised by 0.05 each step and is not scaled
// by dt: starting from 3, two steps add 3.05 and 3.10, 6.15 in all. The flight therefore depends
// on the number of steps, which is why Update feeds equal ones.
void ShootBubbleItem::Step(float dt) {
    if (!mIsFloating || recycled_) return;
    mSpeedAddSpeedY += 0.05f;
    const float a = mSpeedAddSpeedY;
    mPos.x += mSpeedX * dt;
    // The bubble may overshoot the edge a little before it turns. Its speed then grows in the new
    // direction, so the next equal step carries it back inside and it does not flip again there.
    if (mPos.x <= -halfScreenWidth || mPos.x >= halfScreenWidth) mSpeedX = -mSpeedX;
    mPos.y -= mSpeedY * dt;
    // The gain follows the sign of the speed, so sideways motion gets faster both ways.
    mSpeedX = mSpeedX >= 0 ? mSpeedX + a : mSpeedX - a;
    mSpeedY += a;
    transform()->SetLocalPosition({mPos.x, mPos.y, 0});
    if (mPos.y < RecycleBound()) Recycle({});
}

void ShootBubbleItem::Update() {
    if (!mIsFloating || recycled_) return;
    pending_ += engine::Time::deltaTime();
    // Spends the frame's time in whole steps and keeps the rest: 2.5 steps pending runs two and
    // leaves half. The small tolerance stops rounding from delaying a step that is due, and the
    // flags are checked again because a step may recycle the bubble.
    while (pending_ + 1e-6f >= kStep && mIsFloating && !recycled_) {
        pending_ -= kStep;
        Step(kStep);
    }
}

void ShootBubbleItem::Pop() {
    if (!mIsFloating || recycled_) return;
    // Cleared first, so a second tap on the same bubble returns early and cannot score twice.
    mIsFloating = false;
    if (mBubbleSpine && mBubbleSpine->IsValid()) mBubbleSpine->AnimationState().SetAnimation(0, kEnd, false);
    mDropping.Kill();
    mDropping = Tween::Sequence();
    if (mIcon) mDropping.Append(Tween::DOFade(mIcon.get(), 0.0f, 0.6f));
    else mDropping.AppendInterval(0.6f);
    mDropping.AppendInterval(0.4f);
    engine::Ref<ShootBubbleItem> self(this);
    mDropping.AppendCallback([self] {
        if (self) self->Recycle({});
    });
    mDropping.SetLink(gameObject());
    // The value is scored at the tap, while the bubble stays in the field's list until its drop is
    // over.
    if (mOnShoot) mOnShoot(transform(), mCashValue);
    UiServices::Instance().PlaySound(kPopSound);
}

// Both ways out end here: falling past the bound and finishing a pop. The flag keeps a bubble from
// entering the pool twice, which could hand one object to two users.
void ShootBubbleItem::Recycle(const std::function<void()>&) {
    if (recycled_) return;
    recycled_ = true;
    // The board drops the bubble from its list before the pool takes it back. Calling a copy keeps
    // the function alive even if mOnRecycle is replaced meanwhile.
    if (auto recycle = mOnRecycle) recycle(this);
    MonopolyObjectPool<ShootBubbleItem>::Inst().Release(this);
}

void ShootBubbleItem::OnDestroy() {
    mDropping.Kill();
    if (mIcon) mIcon->SetSprite(nullptr);
    UITpl::OnDestroy();
}

// ---- Ready screen --------------------------------------------------------------------------------

void ShootBubbleReadyBoard::Awake() {
    mContinueCG = mContinueTxt;
    if (mContinueCG) mContinueCG->SetAlpha(0);
    if (mStartTf) mStartTf->transform()->SetLocalScale({0, 0, 0});
    if (mReadyTf) mReadyTf->gameObject()->SetActive(false);
}

void ShootBubbleReadyBoard::Start() {
    if (_paopaop) {
        // The larger ratio is taken so the effect covers the canvas in both directions. A 1440 by
        // 1980 canvas gives 1.33 and 1, so the scale is 1.33.
        const float s = std::max(CanvasWidth() / 1080.0f, CanvasHeight() / 1980.0f);
        _paopaop->transform()->SetLocalScale({s, s, s});
    }
}

void ShootBubbleReadyBoard::Show() {
    if (mSpine) {
        mSpine->transform()->SetLocalScale({0, 0, 0});
        mSpine->transform()->SetAsFirstSibling();
    }
    StartCoroutine(ShowRoutine());
}

engine::Routine ShootBubbleReadyBoard::ShowRoutine() {
    if (mSpine && mSpine->IsValid()) {
        mSpine->AnimationState().SetAnimation(0, "active", false);
        mSpine->AnimationState().AddAnimation(0, "idle", true, 0.0f);
    }
    if (mSpine) mSpine->transform()->SetLocalScale({1, 1, 1});
    if (mMaskBtn) mMaskBtn->transform()->SetLocalScale({0, 0, 0});
    co_await engine::Wait::Seconds(0.6f);
    if (mContinueCG) Tween::DOFade(mContinueCG.get(), 1.0f, 0.4f).SetLink(gameObject());
    if (mMaskBtn) Tween::DOScale(mMaskBtn->transform(), 1.0f, 0.4f).SetDelay(0.2f).SetLink(gameObject());
    co_await engine::Wait::Seconds(0.45f);
    // The button listens only from 1.05 seconds on, so earlier taps do nothing. The flag stops a
    // second Show from adding the listener again.
    if (mMaskBtn && !maskHooked_) {
        maskHooked_ = true;
        engine::Ref<ShootBubbleReadyBoard> self(this);
        mMaskBtn->onClick().AddListener([self] {
            if (self) self->OnClickMaskBtn();
        });
    }
}

void ShootBubbleReadyBoard::OnClickMaskBtn() {
    // The countdown runs once.
    if (countdown_) return;
    countdown_ = true;
    StartCoroutine(Countdown());
}

void ShootBubbleReadyBoard::Caption(engine::CanvasGroup* caption, const char* sound) {
    if (!caption) return;
    engine::Transform* tf = caption->transform();
    tf->SetLocalScale({5, 5, 5});
    caption->SetAlpha(0);
    caption->gameObject()->SetActive(true);
    // The callback runs after this call has returned, so it holds its own copy of the sound name.
    std::string key = sound;
    engine::Sequence scale = Tween::Sequence();
    scale.Append(Tween::DOScale(tf, 1.0f, 0.3f).SetEase(engine::Ease::InOutSine));
    scale.AppendCallback([key] { UiServices::Instance().PlaySound(key); });
    scale.Append(Tween::DOScale(tf, 1.2f, 0.1f));
    scale.Append(Tween::DOScale(tf, 1.0f, 0.1f));
    scale.SetLink(gameObject());
    engine::Sequence fade = Tween::Sequence();
    fade.Append(Tween::DOFade(caption, 1.0f, 0.3f).SetEase(engine::Ease::InOutSine));
    fade.Append(Tween::DOFade(caption, 0.9f, 0.1f));
    fade.Append(Tween::DOFade(caption, 1.0f, 0.1f));
    fade.SetLink(gameObject());
}

// Clears the ready screen and plays the two captions; the waits add up to 3.5 seconds before the
// game starts. The tweens run beside the waits, so a changed duration needs its wait checked too.
engine::Routine ShootBubbleReadyBoard::Countdown() {
    if (mMaskBtn) {
        mMaskBtn->SetInteractable(false);
        Tween::DOScale(mMaskBtn->transform(), 0.0f, 0.4f).SetLink(gameObject());
    }
    if (mSpine) {
        engine::Transform* tf = mSpine->transform();
        Tween::DOLocalMoveY(tf, tf->localPosition().y + 1500.0f, 0.4f).SetLink(gameObject());
    }
    if (mContinueCG) Tween::DOFade(mContinueCG.get(), 0.0f, 0.4f).SetLink(gameObject());
    co_await engine::Wait::Seconds(0.5f);
    if (_paopaop) {
        _paopaop->gameObject()->SetActive(true);
        if (_paopaop->IsValid()) _paopaop->AnimationState().SetAnimation(0, "active", false);
    }
    UiServices::Instance().PlaySound(kBeginSound);
    co_await engine::Wait::Seconds(0.2f);
    Caption(mReadyTf.get(), "SoundGame/combo_8");
    co_await engine::Wait::Seconds(1.0f);
    if (mReadyTf) {
        Tween::DOScale(mReadyTf->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(gameObject());
        Tween::DOFade(mReadyTf.get(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(gameObject());
    }
    if (mStartTf) {
        mStartTf->SetAlpha(0);
        mStartTf->transform()->SetLocalScale({5, 5, 5});
    }
    co_await engine::Wait::Seconds(0.5f);
    Caption(mStartTf.get(), "SoundGame/combo_10");
    co_await engine::Wait::Seconds(1.0f);
    if (mStartTf) {
        Tween::DOScale(mStartTf->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(gameObject());
        Tween::DOFade(mStartTf.get(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(gameObject());
    }
    co_await engine::Wait::Seconds(0.3f);
    if (_paopaop) _paopaop->gameObject()->SetActive(false);
    // The callback is called last, when the board is already hidden.
    auto ready = mOnReady;
    gameObject()->SetActive(false);
    if (ready) ready();
}

void ShootBubbleReadyBoard::OnDestroy() {
    mYoyoSeq.Kill();
    engine::Behaviour::OnDestroy();
}

// ---- Play field ----------------------------------------------------------------------------------

bool ShootBoard::mGameRunning = false;

void ShootBoard::Awake() {
    if (mGuideSpine) mGuideSpine->SetLocalScale({0, 0, 0});
    // Both pools are set up here, before StartGame can ask them for bubbles or numbers.
    MonopolyObjectPool<ShootBubbleItem>::Init();
    MonopolyObjectPool<NumAnimTpl>::Init();
    const float w = CanvasWidth();
    leftBounds = -w * 0.5f + 60.0f;
    rightBounds = w * 0.5f - 60.0f;
    // The time is filled once, here. StartGame does not refill it.
    mTotalSeconds = kSeconds;
}

// Shows the field and starts the spawner, the clock and the delayed guide. The countdown comes
// from TimerMgr's shared clock, and clockHooked_ keeps the listener from being added twice, which
// would count two seconds per tick.
void ShootBoard::StartGame() {
    transform()->SetLocalScale({1, 1, 1});
    if (!mBubbles) mBubbles = MonopolyListPool<ShootBubbleItem*>::Get();
    mPopCoro = StartCoroutine(PopRoutine());
    if (TimerMgr* timers = TimerMgr::Instance(); timers && !clockHooked_) {
        timers->m_pClockTimer.AddListener(Callback<>(this, &ShootBoard::FlushTime));
        clockHooked_ = true;
    }
    mTotalScore = 0;
    if (mScoreText) mScoreText->SetText("0");
    if (mTimeText) mTimeText->SetText(std::to_string(mTotalSeconds));
    if (mTimeImg) mTimeImg->SetFillAmount(0);
    mGameRunning = true;
    BubbleCount = 0;
    mTouchGuideCoro = StartCoroutine(GuideRoutine());
}

// Waits before each bubble, so the field stays empty for the first interval. The loop has no end
// of its own and runs until its coroutine is stopped.
engine::Routine ShootBoard::PopRoutine() {
    for (;;) {
        co_await engine::Wait::Seconds(kFireInterval);
        GenereateBubble();
    }
}

void ShootBoard::FlushTime() {
    mTotalSeconds -= 1;
    if (mTimeText) mTimeText->SetText(std::to_string(std::max(0, mTotalSeconds)));
    // The bar fills as time passes: with a quarter of the time left it stands at 0.75. The cast to
    // float avoids a whole-number division.
    if (mTimeImg) mTimeImg->SetFillAmount(1.0f - static_cast<float>(mTotalSeconds) / kSeconds);
    // draining_ lets the closing routine start only once, even if another tick arrives.
    if (mTotalSeconds <= 0 && !draining_) {
        draining_ = true;
        StartCoroutine(StopRoutine());
    }
}

// No new bubbles or ticks come after this, but those still in flight can be popped and counted.
// The game ends when OnBubbleItemRecycle has emptied the list; a missing list counts as empty.
engine::Routine ShootBoard::StopRoutine() {
    StopCoroutine(mPopCoro);
    UnhookClock();
    std::vector<ShootBubbleItem*>* bubbles = mBubbles.get();
    co_await engine::Wait::Until([bubbles] { return !bubbles || bubbles->empty(); });
    StopGame();
}

void ShootBoard::StopGame() {
    mGameRunning = false;
    HideGuide();
    StopCoroutine(mPopCoro);
    UnhookClock();
    // The game can end by the clock or by closing the panel, and ended_ makes sure the score is
    // handed over once.
    if (ended_) return;
    ended_ = true;
    if (mGameEnd) mGameEnd(mTotalScore);
}

// Picks a weighted kind and launches one bubble. If there is no kind, picture, value or pooled
// object, it returns null and that turn passes without a bubble.
ShootBubbleItem* ShootBoard::GenereateBubble() {
    const int kind = WeightedKind(AppConst::MonopolyShootRandomWeights);
    if (kind < 0) return nullptr;
    // The kind indexes both the pictures and the reward row, so the two have to be in the same
    // order.
    engine::Sprite* picture = kind < static_cast<int>(mCashSprites.size()) ? mCashSprites[static_cast<size_t>(kind)] : nullptr;
    const int value = GameTools::ShootBubbleValue(PassLevel(), kind);
    if (value <= 0 || !picture) return nullptr;
    ShootBubbleItem* bubble = MonopolyObjectPool<ShootBubbleItem>::Inst().Get(mBubbleRoot.get());
    if (!bubble) return nullptr;
    const float x = leftBounds + (rightBounds - leftBounds) * RandomU::Range01();
    bubble->transform()->SetLocalPosition({x, 0, 0});
    engine::Ref<ShootBoard> self(this);
    bubble->BindData(picture, value, [self](engine::Transform* tf, int v) {
        if (self) self->OnShoot(tf, v);
    });
    if (!mBubbles) mBubbles = MonopolyListPool<ShootBubbleItem*>::Get();
    // Listed before Fire, so the bubble is already counted when its flight begins.
    mBubbles->push_back(bubble);
    bubble->Fire([self](ShootBubbleItem* item) {
        if (self) self->OnBubbleItemRecycle(item);
    });
    return bubble;
}

void ShootBoard::OnShoot(engine::Transform* tf, int value) {
    // The floating number is only for show; the score below is added even if the pool gives none.
    if (NumAnimTpl* num = MonopolyObjectPool<NumAnimTpl>::Inst().Get(mNumRoot.get())) {
        num->transform()->SetLocalPosition(tf->localPosition());
        num->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        num->SetNum(value);
        num->DoAnim();
    }
    mTotalScore += value;
    BubbleCount += 1;
    if (mScoreText) mScoreText->SetText(std::to_string(mTotalScore));
}

void ShootBoard::OnBubbleItemRecycle(ShootBubbleItem* item) {
    if (!mBubbles) return;
    mBubbles->erase(std::remove(mBubbles->begin(), mBubbles->end(), item), mBubbles->end());
}

engine::Routine ShootBoard::GuideRoutine() {
    co_await engine::Wait::Seconds(kGuideDelay);
    if (mGuideSpine) mGuideSpine->SetLocalScale({1, 1, 1});
}

// Stopping the routine matters as much as hiding the guide: a press before the delay is over keeps
// it from appearing later.
void ShootBoard::HideGuide() {
    StopCoroutine(mTouchGuideCoro);
    if (mGuideSpine) mGuideSpine->SetLocalScale({0, 0, 0});
}

void ShootBoard::Update() {
    if (mGameRunning && engine::Input::GetMouseButtonDown(0)) HideGuide();
}

void ShootBoard::UnhookClock() {
    if (!clockHooked_) return;
    clockHooked_ = false;
    // Removal relies on a callback built from the same object and method matching the one that was
    // added.
    if (TimerMgr* timers = TimerMgr::Instance()) timers->m_pClockTimer.RemoveListener(Callback<>(this, &ShootBoard::FlushTime));
}

void ShootBoard::OnDestroy() {
    // The shared clock holds a callback to this object and must not call it after it is gone.
    UnhookClock();
    if (mBubbles) MonopolyListPool<ShootBubbleItem*>::Release(std::move(mBubbles));
    MonopolyObjectPool<ShootBubbleItem>::ClearPool();
    MonopolyObjectPool<NumAnimTpl>::ClearPool();
    // The flag is static and shared by all boards. A finished game has already cleared it in
    // StopGame, so only an unfinished one does so here.
    if (!ended_) mGameRunning = false;
    engine::Behaviour::OnDestroy();
}

// ---- Panel ---------------------------------------------------------------------------------------

void ShootBubbleWnd::Awake() {
    UIPanel::Awake();
    engine::Ref<ShootBubbleWnd> self(this);
    if (mShootBorad) {
        mShootBorad->mGameEnd = [self](int score) {
            if (self) self->OnGameEnd(score);
        };
        // The field stays at zero scale behind the ready screen until StartGame restores it.
        mShootBorad->transform()->SetLocalScale({0, 0, 0});
    }
    if (mReadyBoard)
        mReadyBoard->mOnReady = [self] {
            if (self) self->OnGameReady();
        };
}

void ShootBubbleWnd::Start() {
    UIPanel::Start();
    AudioManager::Instance().PlayMusic(kMusic);
    if (mReadyBoard) mReadyBoard->Show();
}

void ShootBubbleWnd::SetData(const std::any& data) {
    // Only a value holding exactly a GameStateChange is taken; anything else leaves the action as
    // it was.
    if (const auto* change = std::any_cast<GameStateChange>(&data)) mGetMoneyAction = *change;
}

void ShootBubbleWnd::OnGameReady() {
    // State 0 is what the launcher's function passes on as the start, and it goes out before the
    // first bubble.
    Report(0, 0);
    if (mShootBorad) mShootBorad->StartGame();
}

// Opens the result panel and reports the score when that panel closes, not before. reported_
// limits the report to one, and this panel is removed after it.
void ShootBubbleWnd::OnGameEnd(int score) {
    if (_shadow) _shadow->SetActive(false);
    engine::Ref<ShootBubbleWnd> self(this);
    auto close = [self, score] {
        if (!self || self->reported_) return;
        self->reported_ = true;
        self->Report(1, score);
        UIManager::Instance().RemovePanel(kPanelName, {}, true);
    };
    UIPanel* result = UIManager::Instance().ShowPanel("MonopolyGameGetAwardUIPanel", {}, true, {}, close);
    if (!result) {
        // Without its result the board would wait for ever: hand the score back at once.
        LogUtility::LogError("the mini game's result panel did not open; the score is reported without it");
        close();
        return;
    }
    // Sent after the result panel has opened, so the panel exists by the time the score is
    // announced.
    EventManager::Instance().FireValueEvent(EventName::MonopolyGameGetAward, score);
}

void ShootBubbleWnd::OnCloseWnd() {
    if (mShootBorad) mShootBorad->StopGame();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void ShootBubbleWnd::OnDestroy() {
    mGetMoneyAction = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
