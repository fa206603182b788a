/*
 * Runs a card-matching panel in which each accepted tap draws a random kind by weight and the
 * first kind to reach kToWin decides the score. A tap travels from the card to the panel, which
 * counts the kind, turns the card over and advances that kind's line; both animations then report
 * back through callbacks. The kind is the shared index into the record, the sprites, the lines and
 * the reward row, so their order must match. Input closes as soon as the winning card is drawn,
 * while the score goes out later, after the line's animation and the result panel. SetData must
 * come before Start, which reports state 0 only once.
 */
#include "events/board_game/TreasureHouseWnd.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/input/Input.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GlobalFunc.h"
#include "framework/LogUtility.h"
#include "framework/TimerMgr.h"
#include "framework/Utils.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

using engine::Tween;

namespace GameTools {

// Finds the row for `level`: below the first key it takes the first row, while a level above the
// last key, or in a gap between keys, takes the last row. A kind outside the row is worth 0, as is
// everything when the table is empty.
int TreasureLineValue(int level, int kind) {
    const auto& table = AppConst::MonopolyCardGameRewardMap;
    if (table.empty()) return 0;
    auto it = table.find(level);
    const std::vector<int>& row =
        it != table.end() ? it->second : (level < table.begin()->first ? table.begin()->second : table.rbegin()->second);
    return kind >= 0 && kind < static_cast<int>(row.size()) ? row[static_cast<size_t>(kind)] : 0;
}

}  // namespace GameTools

namespace {

// Copies the weight table into the pair type that RandomWithWeight takes. OnClickCard checks the
// result against 0..kKinds-1 before using it as an index.
int DrawKind() {
    std::vector<SerializeVector2> entries;
    for (const WeightEntry& w : AppConst::MonopolyTreasureHouseRandomWeights) entries.emplace_back(w.x, w.y);
    return GlobalFunc::RandomWithWeight(entries);
}

bool ValidSkeleton(const engine::Ref<engine::SkeletonGraphic>& s) {
    return s && s->IsValid();
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------

void TreasureBox::Start() {
    // A negative mCardIndex marks a card not yet opened. A card that was opened before its Start
    // keeps its picture.
    if (mTreasureImg && mCardIndex < 0) mTreasureImg->gameObject()->SetActive(false);
}

// A repeated call replaces the callback but adds no second button listener while the first is
// still hooked.
void TreasureBox::Register(std::function<void(TreasureBox*)> onClickCard) {
    mOnClickCard = std::move(onClickCard);
    if (!mCardBtn || listening_) return;
    listening_ = true;
    // The handler holds a Ref and tests it, so a click arriving after the card is gone does
    // nothing.
    engine::Ref<TreasureBox> self(this);
    clickId_ = mCardBtn->onClick().AddListener([self] {
        if (self) self->OnClickCard();
    });
}

void TreasureBox::OnClickCard() {
    if (!listening_) return;
    // One tap per card, also when the game refuses it.
    listening_ = false;
    if (mCardBtn && clickId_ >= 0) mCardBtn->onClick().RemoveListener(clickId_);
    clickId_ = -1;
    // Calls a local copy, so the function stays alive even if mOnClickCard is reassigned or
    // cleared during the call.
    if (auto report = mOnClickCard) report(this);
}

// Restarts the skeleton and plays `name` on track 0; `then`, if given, is queued behind it as a
// loop. For example, OpenRoutine plays kFlip once and then stays in kGetIdle.
void TreasureBox::Play(const char* name, bool loop, const char* then) {
    if (!ValidSkeleton(mSpine)) return;
    mSpine->Initialize(true);
    mSpine->AnimationState().SetAnimation(0, name, loop);
    if (then) mSpine->AnimationState().AddAnimation(0, then, true, 0.0f);
}

// `index` is the drawn kind, not the card's place on the board, so several cards can share it.
// `curNum` is how many of that kind are open, this card included.
void TreasureBox::OpenBox(int index, int curNum, engine::Sprite* sprite, std::function<void(int, int)> AfterOpen) {
    mCardIndex = index;
    mCurNum = curNum;
    if (mTreasureImg) {
        mTreasureImg->SetSprite(sprite);
        mTreasureImg->SetNativeSize();
    }
    StartCoroutine(OpenRoutine(std::move(AfterOpen)));
}

// Takes the callback by value: the coroutine frame must own it, because OpenBox has returned long
// before the one-second wait ends.
engine::Routine TreasureBox::OpenRoutine(std::function<void(int, int)> AfterOpen) {
    UiServices::Instance().PlaySound(kFlopSound);
    DelayTaskManager::Instance().CancelAll(this);
    if (mTreasureImg) mTreasureImg->gameObject()->SetActive(true);
    Play(kFlip, false, kGetIdle);
    co_await engine::Wait::Seconds(1.0f);
    if (AfterOpen) AfterOpen(mCardIndex, mCurNum);
}

void TreasureBox::Shining(int) {
    Play(kLight, true);
}

void TreasureBox::ShowSaoguang() {
    Play(kLight, true);
}

void TreasureBox::ShiningComplete() {
    DelayTaskManager::Instance().CancelAll(this);
    Play(kGet, false, kGetIdle);
    mFollowBone = false;
    if (mTreasureImg) {
        // Swells the picture to 1.5 and back to 1.0, half a second each way. The link ends the
        // tween together with the picture's object.
        engine::Sequence s = Tween::Sequence();
        s.Append(Tween::DOScale(mTreasureImg->transform(), 1.5f, 0.5f));
        s.Append(Tween::DOScale(mTreasureImg->transform(), 1.0f, 0.5f));
        s.SetLink(mTreasureImg->gameObject());
    }
}

void TreasureBox::OnDestroy() {
    // Delayed tasks are keyed by this card, so they are cancelled before the card goes away.
    DelayTaskManager::Instance().CancelAll(this);
    mOnClickCard = nullptr;
    engine::Behaviour::OnDestroy();
}

// ---- Line slot -----------------------------------------------------------------------------------

void TreasureLineItem::Init(engine::RectTransform* rootTf, engine::Sprite* sprite) {
    mRoot = rootTf;
    if (engine::Transform* icon = rootTf->Find("Icon")) mIcon = icon->gameObject()->GetComponent<QVImage>();
    if (engine::Transform* fx = rootTf->Find("SpineFx")) mSpineFx = fx->gameObject()->GetComponent<engine::SkeletonGraphic>();
    if (mIcon) {
        mIcon->SetSprite(sprite);
        mIcon->SetGrey(true);
    }
}

void TreasureLineItem::Complete() {
    if (mSpineFx) {
        mSpineFx->gameObject()->SetActive(true);
        if (mSpineFx->IsValid()) {
            mSpineFx->Initialize(true);
            engine::Ref<engine::SkeletonGraphic> fx = mSpineFx;
            mSpineFx->AnimationState().SetAnimation(0, "boom", false)->Complete = [fx](engine::TrackEntry&) {
                if (fx) fx->gameObject()->SetActive(false);
            };
        }
    }
    // The timer captures the icon rather than `this`: the slot is a plain object owned by its line
    // and may be freed first. The colour returns after 0.5 s, during the burst, or at once when
    // there is no timer manager.
    engine::Ref<QVImage> icon = mIcon;
    TimerMgr* timers = TimerMgr::Instance();
    if (!timers) {
        if (icon) icon->SetGrey(false);
        return;
    }
    mToken = timers->AddTimer(std::make_shared<TimerUnit>(0.5f, [icon] {
        if (icon) icon->SetGrey(false);
    }));
}

void TreasureLineItem::OnRecycle() {
    if (mToken > 0)
        if (TimerMgr* timers = TimerMgr::Instance()) timers->KillTimer(mToken);
    // -1 means no timer is pending, so a second recycle kills nothing.
    mToken = -1;
    mIcon = nullptr;
}

// ---- Line ----------------------------------------------------------------------------------------

void TreasureLine::Init(engine::Sprite* sp, int value, std::function<void(bool, int)> act) {
    mSprite = sp;
    mRewardValue = value;
    mOnFinish = std::move(act);
    if (!mLineItems) mLineItems = MonopolyListPool<TreasureLineItem*>::Get();
    if (!mAnimCoro) mAnimCoro = MonopolyListPool<engine::RoutineHandle>::Get();
    // Empty entries are skipped, so slot numbers count only the slots really built. items_ owns
    // them, while the pooled list holds plain pointers.
    for (const auto& slot : ItemsTrans) {
        if (!slot) continue;
        auto item = std::make_unique<TreasureLineItem>();
        item->Init(slot.get(), sp);
        mLineItems->push_back(item.get());
        items_.push_back(std::move(item));
    }
    if (mRewardText) Utils::SetText(mRewardText.get(), std::to_string(value));
    if (mCompeletedBgTf) mCompeletedBgTf->SetAlpha(0);
}

// Counts first and hands the slot number to the coroutine by value, so overlapping reveals each
// keep their own. The second card of a kind makes the count 2 and reveals slot 1.
void TreasureLine::Compeleted() {
    mCompletedNum += 1;
    engine::RoutineHandle h = StartCoroutine(Reveal(mCompletedNum - 1));
    if (mAnimCoro) mAnimCoro->push_back(h);
}

engine::Routine TreasureLine::Reveal(int slot) {
    co_await engine::Wait::Seconds(kRevealPause);
    if (mLineItems && slot >= 0 && slot < static_cast<int>(mLineItems->size())) (*mLineItems)[static_cast<size_t>(slot)]->Complete();
    co_await engine::Wait::Seconds(kBoomWait);
    const int slots = mLineItems ? static_cast<int>(mLineItems->size()) : 0;
    // With three slots, slots 0 and 1 stop here and report false; slot 2 carries on to the
    // celebration. The panel declares the win by kToWin but waits for this last slot to show the
    // result, so both counts must agree.
    if (slot + 1 < slots) {
        if (mOnFinish) mOnFinish(false, mRewardValue);
        co_return;
    }
    full_ = true;
    engine::Transform* tf = transform();
    // Drawn last among its siblings, the enlarged line is not covered by its neighbours.
    tf->SetAsLastSibling();
    // Read before the tweens start, so the line returns to its own size: a scale of 0.8 goes to
    // 1.2 and back to 0.8.
    const engine::Vector3 scale = tf->localScale();
    if (mCompeletedBgTf) Tween::DOFade(mCompeletedBgTf.get(), 1.0f, 0.13333334f).SetLink(gameObject());
    if (mSpineFx) {
        mSpineFx->gameObject()->SetActive(true);
        if (mSpineFx->IsValid()) {
            mSpineFx->Initialize(true);
            mSpineFx->AnimationState().SetAnimation(0, "star_play", false);
            mSpineFx->AnimationState().AddAnimation(0, "star_loop", true, 0.0f);
        }
    }
    if (_scaleRoot) Tween::DOScale(_scaleRoot.get(), 1.05f, 0.2f).SetLink(gameObject());
    Tween::DOScale(tf, scale * 1.5f, 0.5f).SetEase(engine::Ease::OutBack).SetLink(gameObject());
    co_await engine::Wait::Seconds(0.5f);
    Tween::DOScale(tf, scale, 0.3f).SetEase(engine::Ease::OutBack).SetLink(gameObject());
    // Outlasts the 0.3 s shrink by 0.7 s, leaving the full line in view before the result is asked
    // for.
    co_await engine::Wait::Seconds(1.0f);
    if (mOnFinish) mOnFinish(true, mRewardValue);
}

void TreasureLine::OnDestroy() {
    if (mAnimCoro) {
        // Reveals are stopped before the slots are freed, since a resumed one would reach into
        // mLineItems.
        for (auto it = mAnimCoro->rbegin(); it != mAnimCoro->rend(); ++it) StopCoroutine(*it);
        MonopolyListPool<engine::RoutineHandle>::Release(std::move(mAnimCoro));
    }
    // Kills pending timers while the slots still exist; only then do the pointer list and its
    // owner let go of them.
    for (auto& item : items_) item->OnRecycle();
    if (mLineItems) MonopolyListPool<TreasureLineItem*>::Release(std::move(mLineItems));
    items_.clear();
    mSprite = nullptr;
    mOnFinish = nullptr;
    engine::Behaviour::OnDestroy();
}

// ---- Panel ---------------------------------------------------------------------------------------

bool TreasureHouseWnd::mGameRunning = false;

void TreasureHouseWnd::Awake() {
    UIPanel::Awake();
    // Hidden by zero scale instead of being deactivated. LayoutRoutine brings back the opening,
    // window and background; GuideRoutine brings back the guide.
    for (engine::Transform* t : {mOpeningSpine ? mOpeningSpine->transform() : nullptr, mWindowContent.get(),
                                 mBgTf.get(), mGuideSpine.get()})
        if (t) t->SetLocalScale({0, 0, 0});
    mBoxes.clear();
    // `true` also collects cards that are inactive at this moment.
    if (mBoxRoot)
        for (TreasureBox* box : mBoxRoot->gameObject()->GetComponentsInChildren<TreasureBox>(true)) mBoxes.emplace_back(box);
    if (mWindowContent) {
        engine::Vector3 p = mWindowContent->localPosition();
        // Moves the window down by half the top safe area, e.g. 40 for a height of 80.
        p.y -= GameTools::GetSafeAreaTopHeight() * 0.5f;
        mWindowContent->SetLocalPosition(p);
    }
}

void TreasureHouseWnd::Start() {
    UIPanel::Start();
    if (mTitleSpine) mTitleSpine->transform()->SetLocalScale({0, 0, 0});
    StartCoroutine(LayoutRoutine());
    engine::Ref<TreasureHouseWnd> self(this);
    // Runs when the opening animation ends, or directly if there is no usable skeleton. Cards are
    // hooked without waiting for it, hence the tests for cards already opened and a game already
    // won.
    auto opened = [self] {
        if (!self) return;
        for (auto& box : self->mBoxes)
            if (box && box->mCardIndex < 0) box->Shining(0);
        if (!self->IsCompeleted) mGameRunning = true;
        if (self->mOpeningSpine) self->mOpeningSpine->gameObject()->SetActive(false);
        if (!self->IsCompeleted) self->mTouchGuideCoro = self->StartCoroutine(self->GuideRoutine());
    };
    if (ValidSkeleton(mOpeningSpine)) {
        mOpeningSpine->AnimationState().SetAnimation(0, "play", false)->Complete = [opened](engine::TrackEntry&) { opened(); };
    } else {
        opened();
    }
    if (ValidSkeleton(mTitleSpine)) {
        engine::Ref<engine::SkeletonGraphic> title = mTitleSpine;
        mTitleSpine->AnimationState().SetAnimation(0, "play", false)->Complete = [title](engine::TrackEntry&) {
            if (title) title->gameObject()->SetActive(false);
        };
    }
    AudioManager::Instance().PlayMusic(kMusic);
    if (mGetMoney) mGetMoney(0, 0);
    // Clears the count of each of the three kinds.
    mRecord = {{0, 0}, {1, 0}, {2, 0}};
    for (auto& box : mBoxes)
        if (box)
            box->Register([self](TreasureBox* b) {
                if (self) self->OnClickCard(b);
            });
    // Until the manager has loaded its data, rewards are those of level 0.
    const int level = ChristmasManager::Instance().loaded() ? ChristmasManager::Instance().CurLevel() : 0;
    for (int i = 0; i < static_cast<int>(mLines.size()); ++i) {
        if (!mLines[static_cast<size_t>(i)]) continue;
        engine::Sprite* sprite = i < static_cast<int>(mTreasureSprites.size()) ? mTreasureSprites[static_cast<size_t>(i)] : nullptr;
        mLines[static_cast<size_t>(i)]->Init(sprite, GameTools::TreasureLineValue(level, i), [self](bool over, int value) {
            if (self) self->OnLineAnimOver(over, value);
        });
    }
}

engine::Routine TreasureHouseWnd::LayoutRoutine() {
    // Waits a frame before reading the canvas size; without a usable size the 1080 x 1920 layout
    // is assumed.
    co_await engine::Wait::NextFrame();
    UIRoot* root = UIRoot::Instance();
    const float w = root && root->CanvasWidth() > 0 ? root->CanvasWidth() : 1080.0f;
    const float h = root && root->CanvasHeight() > 0 ? root->CanvasHeight() : 1920.0f;
    // The larger ratio makes the opening cover the canvas in both directions. At 1080 x 2400 the
    // ratios are 1 and 1.25, so it scales by 1.25.
    const float wr = w / 1080.0f, hr = h / 1920.0f, s = std::max(wr, hr);
    if (mOpeningSpine) {
        engine::Transform* tf = mOpeningSpine->transform();
        tf->SetLocalScale({s, s, s});
        if (wr > hr) {
            engine::Vector3 p = tf->localPosition();
            // On wide canvases the picture moves down by its growth above the centre, so a centred
            // one 1920 high keeps its top edge in place. At 1440 x 1920 the scale is 1.333 and the
            // shift 320.
            p.y -= (s - 1) * 960.0f;
            tf->SetLocalPosition(p);
        }
    }
    if (mTitleSpine) mTitleSpine->transform()->SetLocalScale({1, 1, 1});
    co_await engine::Wait::Seconds(0.8f);
    const float window = UIRoot::IsLongScreen() ? 1.15f : 1.02f;
    if (mWindowContent) mWindowContent->SetLocalScale({window, window, window});
    if (mBgTf) mBgTf->SetLocalScale({1, 1, 1});
}

void TreasureHouseWnd::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for another type or an empty value, so the earlier
    // callback stays and nothing is thrown.
    if (const auto* change = std::any_cast<GameStateChange>(&data)) mGetMoney = *change;
}

void TreasureHouseWnd::OnClickCard(TreasureBox* box) {
    if (IsCompeleted || !box) return;
    const int kind = DrawKind();
    if (kind < 0 || kind >= kKinds) return;
    const int count = ++mRecord[kind];
    if (count >= kToWin) {
        // Set at the draw, not after the animations, so taps made while the winning card turns are
        // refused. The guide is hidden here too, because Update ignores presses once mGameRunning
        // is false.
        IsCompeleted = true;
        mGameRunning = false;
        HideGuide();
    }
    engine::Sprite* sprite = kind < static_cast<int>(mTreasureSprites.size()) ? mTreasureSprites[static_cast<size_t>(kind)] : nullptr;
    engine::Ref<TreasureHouseWnd> self(this);
    // The card's flip and the line's reveal run side by side: the flip leads to the cards'
    // celebration, the line to the result.
    box->OpenBox(kind, count, sprite, [self](int index, int num) {
        if (self) self->OnOpenBoxAnimOver(index, num);
    });
    if (kind < static_cast<int>(mLines.size()) && mLines[static_cast<size_t>(kind)]) mLines[static_cast<size_t>(kind)]->Compeleted();
}

void TreasureHouseWnd::OnOpenBoxAnimOver(int Index, int num) {
    // Each card carries the count from its own draw, so only the winning one passes. All cards of
    // its kind then celebrate together.
    if (num < kToWin) return;
    for (auto& box : mBoxes)
        if (box && box->mCardIndex == Index) box->ShiningComplete();
    UiServices::Instance().PlaySound(kFlop3Sound);
}

void TreasureHouseWnd::OnLineAnimOver(bool isOver, int value) {
    if (!isOver || resultShown_) return;
    resultShown_ = true;
    engine::Ref<TreasureHouseWnd> self(this);
    // Serves both as the result panel's callback and as the fallback below; reported_ is set
    // before the call out, so the score goes out once. The report precedes RemovePanel because
    // OnDestroy clears mGetMoney.
    auto close = [self, value] {
        if (!self || self->reported_) return;
        self->reported_ = true;
        if (self->mGetMoney) self->mGetMoney(1, value);
        UIManager::Instance().RemovePanel(kPanelName, {}, true);
    };
    UIPanel* result = UIManager::Instance().ShowPanel("MonopolyGameGetAwardUIPanel", {}, true, {}, close);
    if (!result) {
        // Without its result the board would wait for ever: hand the points back at once.
        LogUtility::LogError("the mini game's result panel did not open; the score is reported without it");
        close();
        return;
    }
    // Sent only after the result panel has been opened, so the panel exists when the score is
    // announced.
    EventManager::Instance().FireValueEvent(EventName::MonopolyGameGetAward, value);
}

engine::Routine TreasureHouseWnd::GuideRoutine() {
    co_await engine::Wait::Seconds(3.0f);
    if (mGuideSpine) mGuideSpine->SetLocalScale({1, 1, 1});
}

void TreasureHouseWnd::HideGuide() {
    // Stopping the routine matters as much as the scale: a guide still waiting out its three
    // seconds would otherwise appear later.
    StopCoroutine(mTouchGuideCoro);
    if (mGuideSpine) mGuideSpine->SetLocalScale({0, 0, 0});
}

void TreasureHouseWnd::Update() {
    // A press anywhere counts, not just one on a card. The guide does not return, as its routine
    // is started only once, when the opening ends.
    if (mGameRunning && engine::Input::GetMouseButtonDown(0)) HideGuide();
}

void TreasureHouseWnd::OnCloseWnd() {
    LogUtility::Log("ONcLOSEwND => TreasureHourseWnd");
}

void TreasureHouseWnd::OnDestroy() {
    mGetMoney = nullptr;
    // The flag is static and outlives the panel, so it must be cleared for the next game.
    mGameRunning = false;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
