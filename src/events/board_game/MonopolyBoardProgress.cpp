// The board's displays around the play loop: the pass bar and its catch-up (each completed level
// paid with the count of paid levels, the tree decorated, the board rebuilt), the reward box and
// its tip, the flights of points, dice, coins and the double card, the dice counter and the auto
// label, the opening guide and the countdown.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "base/rewards/RewardConfig.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "events/board_game/BoardGameAwardPanels.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/ChristmasPanels.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyMainUI.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GlobalFunc.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/rewards/CoinEffect.h"

namespace tessavel {

using engine::Ease;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

ChristmasManager& Board() {
    return ChristmasManager::Instance();
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// Picks goldIconIndex for coin rewards by pass level in GetReward. Level 3 gives 2; a level
// outside 0 to 7 gets 5.
int GoldIcon(int level) {
    static constexpr int kIcons[] = {1, 5, 5, 2, 5, 3, 5, 4};
    return level >= 0 && level < 8 ? kIcons[level] : 5;
}

}  // namespace

namespace GameTools {

// Index 0 is the bare tree and each later index adds one decoration. Any level outside 0 to 9, a
// negative one too, gets the looping look of the finished tree.
std::string GetMonopolyTreeAnimationName(int level) {
    static constexpr const char* kNames[] = {"idle",          "ani_ribbon", "ani_light", "ani_gingerbreadmen",
                                             "ani_snowflakes", "ani_stockings", "ani_bells", "ani_star",
                                             "ani_lightupstar", "ani_lightupstar_idle"};
    return level >= 0 && level < 10 ? kNames[level] : "ani_lightupstar_idle";
}

// Puts the tree straight into the look of the board's level, with no payment and no growth shown.
// Either graphic may be null and is then passed over.
void InitMonopolyChristmasSpineAnim(engine::SkeletonGraphic* treeAnim, engine::SkeletonGraphic* boxAwardAnim) {
    ChristmasManager& board = Board();
    if (treeAnim) treeAnim->Initialize(false);
    // Below the last level the tree plays the picture of its own level once. On the last level it
    // loops the next index instead: with nine levels, level 8 loops index 9.
    // ShowSliderAniCoroutine leaves the tree in that same loop after it completes the level before
    // the last.
    if (board.CurLevel() < board.GetPassCount() - 1) {
        if (!treeAnim) return;
        const std::string name = GetMonopolyTreeAnimationName(board.CurLevel());
        // Each picture is the look its animation ends in.
        treeAnim->AnimationState().SetAnimation(0, name, false);
        return;
    }
    if (treeAnim) treeAnim->AnimationState().SetAnimation(0, GetMonopolyTreeAnimationName(board.CurLevel() + 1), true);
    if (boxAwardAnim) {
        boxAwardAnim->gameObject()->SetActive(true);
        boxAwardAnim->Initialize(false);
        boxAwardAnim->AnimationState().SetAnimation(0, "idle", true);
    }
}

}  // namespace GameTools

// ---- The bar -------------------------------------------------------------------------------------------

void MonopolyMainUI::SetBar(int money, int target) {
    // A target below 1 means there is nothing to count towards: the text is emptied and the bar
    // stands full, which also keeps zero out of the division below.
    if (target < 1) {
        if (mPassExp) mPassExp->SetText("");
        if (mSlider) mSlider->SetSizeDelta({mSliderLength, mSlider->sizeDelta().y});
        return;
    }
    if (mPassExp) mPassExp->SetText(std::to_string(money) + "/" + std::to_string(target));
    // Money above the target leaves the bar at full length while the text still shows the real
    // number. 30 of 40 gives 0.75 of mSliderLength; 50 of 40 gives 1.
    const float fill = std::clamp(static_cast<float>(money) / static_cast<float>(target), 0.0f, 1.0f);
    if (mSlider) mSlider->SetSizeDelta({mSliderLength * fill, mSlider->sizeDelta().y});
}

// Jumps the shown values to the board's without animation. A ShowSliderAni right after this finds
// nothing to catch up, so a step that should be seen must not be refreshed here first.
void MonopolyMainUI::RefreshMoney() {
    ChristmasManager& board = Board();
    mShowMoney = board.CurMonoPolyMoney();
    mShowLevel = board.CurLevel();
    mShowTargetMoney = GameTools::GetMonopolyNextTargetNum(-1);
    SetBar(mShowMoney, mShowTargetMoney);
    RefreshBox(board.CurLevel());
    GameTools::InitMonopolyChristmasSpineAnim(_treeAnim.get(), _awardBoxAnim.get());
}

void MonopolyMainUI::RefreshBox(int level) {
    const int count = Board().GetPassCount();
    // A level at or past the count has no row of its own and borrows that of the level before the
    // last: with nine levels, level 9 reads row 7.
    const MonoPolyPassTableData row = Board().GetPassData(level >= count ? count - 2 : level);
    // Two or more rewards show the box; one, none or a missing list shows the gold icon.
    const bool several = row.Rewards && row.Rewards->size() >= 2;
    if (mGiftPassIcon) mGiftPassIcon->SetActive(several);
    if (mGiftPassGold) mGiftPassGold->SetActive(!several);
}

// The name of the animation on track 0, or an empty string when there is no valid skeleton or
// nothing is playing. The cast is there because AnimationState() is called on a const member;
// nothing is changed through it.
std::string MonopolyMainUI::treeAnimation() const {
    if (!_treeAnim || !_treeAnim->IsValid()) return {};
    auto entry = const_cast<engine::SkeletonGraphic*>(_treeAnim.get())->AnimationState().GetCurrent(0);
    return entry ? entry->animationName() : std::string();
}

// Brings the bar from what it shows (mShowLevel, mShowMoney) to what the board holds. When the two
// already agree, it unlocks and goes on with play at once; otherwise the coroutine does the
// catching up and unlocks at its end.
void MonopolyMainUI::ShowSliderAni() {
    ChristmasManager& board = Board();
    board.NeedShowProgressAnim = false;
    if (mShowMoney == board.CurMonoPolyMoney() && mShowLevel == board.CurLevel()) {
        UnLock();
        engine::Ref<MonopolyMainUI> self(this);
        // With the event over and no dice left there is no next move, so Continue is not called.
        if (EventEnded() && board.DiceCount() < 1) {
            BlockTouches(1.0f);
            CheckNextGuide();
            return;
        }
        SetLockGuideTime(false);
        Continue(1.5f);
        return;
    }
    // Two running copies would both write the shown level and money. A new one picks up from the
    // values the stopped one left, since the tween stores each step in mShowMoney.
    StopCoroutine(sliderCoroutine);
    sliderCoroutine = StartCoroutine(ShowSliderAniCoroutine());
}

// Each round moves the bar through one level. Shown level 2 at 30 of 40, with the board at level 3
// and 10 points: the first round fills to 40, pays level 2 and starts level 3 at 0; the second
// runs from 0 to 10; the third finds both equal and leaves the loop.
engine::Routine MonopolyMainUI::ShowSliderAniCoroutine() {
    ChristmasManager& board = Board();
    if (mShowLevel != board.CurLevel()) freezeforSliderAni = true;
    rebuildMark_ = false;
    engine::Ref<MonopolyMainUI> self(this);
    while (true) {
        const int passCount = board.GetPassCount();
        if (mShowLevel >= board.CurLevel() && mShowMoney == board.CurMonoPolyMoney()) {
            co_await engine::Wait::Seconds(0.1f);
            break;
        }
        // A level is complete when the board has moved past it. The last level has no successor to
        // move to, so there the money reaching a target above zero decides.
        const bool completed = mShowLevel < board.CurLevel() ||
                               (mShowLevel == board.CurLevel() && passCount == mShowLevel + 1 &&
                                board.CurMonoPolyMoney() >= mShowTargetMoney && mShowTargetMoney > 0);
        // A completed level fills to its own target, because the board's money by then belongs to
        // a later level.
        const int to = completed ? mShowTargetMoney : board.CurMonoPolyMoney();
        lvSequence.Kill();
        lvSequence = Tween::Sequence();
        const int target = mShowTargetMoney;
        // The tween is stepped outside this coroutine and may outlast the panel, so it reaches it
        // through a Ref and checks it at each step.
        lvSequence.Append(Tween::To([self]() { return self ? self->mShowMoney : 0; },
                                    [self, target](int v) {
                                        if (!self) return;
                                        self->mShowMoney = v;
                                        self->SetBar(v, target);
                                    },
                                    to, 0.6f)
                              .SetEase(Ease::Linear));
        lvSequence.SetLink(gameObject());
        co_await engine::Wait::Seconds(0.6f);
        // The wait and the tween both last 0.6 s, but the tween's last step may not have run yet.
        // Setting the exact end value lets the equality test at the top of the loop succeed.
        mShowMoney = to;
        SetBar(mShowMoney, target);
        // Back to the top, where points that came in during the animation start another round.
        if (!completed) continue;
        // The chest opens and the level pays.
        UiServices::Instance().PlaySound(kChestSound);
        if (mBoxOpenSpine) {
            mBoxOpenSpine->Initialize(false);
            mBoxOpenSpine->AnimationState().SetAnimation(0, "active", false);
        }
        // Off while the reward is shown; it comes back on when the tree starts to grow.
        if (_treeParticle) _treeParticle->SetActive(false);
        co_await engine::Wait::Seconds(0.5f);
        if (mShowLevel < passCount) {
            if (UIManager::Instance().CheckPanelIsShow(kFlyRewardBox)) UIManager::Instance().RemovePanel(kFlyRewardBox, {}, false);
            bool done = false;
            GetReward(mShowLevel, [&done] { done = true; });
            // The tree and the next level wait until GetReward has reported back. Each of its
            // paths must therefore end in its callback, or the bar would stand here for good.
            co_await engine::Wait::Until([&done] { return done; });
            // Completing a level shows the picture of the next one: level 0 plays index 1.
            const std::string grow = GameTools::GetMonopolyTreeAnimationName(mShowLevel + 1);
            float growTime = 1.0f;
            if (_treeAnim) {
                _treeAnim->Initialize(false);
                auto entry = _treeAnim->AnimationState().SetAnimation(0, grow, false);
                growTime = _treeAnim->GetAnimationDuration(grow);
                // True when the level reached now is the last. The loop is queued behind the
                // growth and the award box appears, the same end state that
                // InitMonopolyChristmasSpineAnim sets up. With nine levels, completing level 7
                // plays index 8 and then loops index 9.
                if (passCount == mShowLevel + 2) {
                    const std::string loop = GameTools::GetMonopolyTreeAnimationName(mShowLevel + 2);
                    _treeAnim->AnimationState().AddAnimation(0, loop, true, 0);
                    if (_awardBoxAnim) {
                        _awardBoxAnim->gameObject()->SetActive(true);
                        _awardBoxAnim->Initialize(false);
                        _awardBoxAnim->AnimationState().SetAnimation(0, "active", false);
                        _awardBoxAnim->AnimationState().AddAnimation(0, "idle", true, 0);
                    }
                }
                (void)entry;
            }
            UiServices::Instance().PlaySound(kFinishSound);
            if (_treeParticle) _treeParticle->SetActive(true);
            // The board waits for the growth to finish: 1 s when there is no tree, and at least
            // 0.1 s when the animation reports no length.
            co_await engine::Wait::Seconds(std::max(growTime, 0.1f));
            // Just noted here and acted on after the loop, so catching up several levels rebuilds
            // the board once.
            rebuildMark_ = true;
        }
        // The next level starts from an empty bar; the next round then fills it with the board's
        // money.
        mShowMoney = 0;
        mShowLevel += 1;
        // Past the last level the shown level stays on the last one, and the board is set to the
        // same value so that both agree on it.
        if (mShowLevel >= passCount) {
            mShowLevel = passCount - 1;
            board.SetCurLevel(mShowLevel);
        }
        mShowTargetMoney = GameTools::GetMonopolyNextTargetNum(mShowLevel);
        SetBar(0, mShowTargetMoney);
        RefreshBox(mShowLevel);
        const MonoPolyPassTableData next = board.GetPassData(mShowLevel);
        if (next.Rewards && next.Rewards->size() > 1) ShowBoxGiftContent();
    }
    UnLock();
    freezeforSliderAni = false;
    // No further move is possible, so auto play is cancelled and neither the rebuild nor Continue
    // follows.
    if (EventEnded() && board.DiceCount() < 1) {
        CancelAutoUseDice();
        BlockTouches(1.0f);
        co_return;
    }
    SetLockGuideTime(false);
    // Handed to RebuildBoard, which may call it later, hence the Ref and the check.
    auto follow = [self] {
        if (self) self->Continue(0.5f);
    };
    if (rebuildMark_) RebuildBoard(follow);
    else follow();
}

// Pays one completed level and calls `done` at most once, when the bar may go on. A level without
// rewards is just counted, a single reward is paid here before its panel is shown, and several are
// paid through the gift box panel.
void MonopolyMainUI::GetReward(int levelIndex, std::function<void()> done) {
    ChristmasManager& board = Board();
    const MonoPolyPassTableData row = board.GetPassData(levelIndex);
    // The level is paid with its count of paid levels, in one write.
    auto mark = [](PaidRecords& paid) {
        // Runs inside the payment. A count below zero is taken as nothing paid yet, so -1 becomes
        // 1 and not 0.
        ChristmasManager& b = Board();
        b.SetPaidPassLevels(std::max(b.PaidPassLevels(), 0) + 1);
        paid.Add(b.Snapshot());
    };
    if (!row.Rewards || row.Rewards->empty()) {
        // A level without rewards pays nothing; it counts paid and the bar goes on.
        LogUtility::LogWarning("board game: pass level " + std::to_string(levelIndex) + " has no reward");
        Payment payment;
        payment.what = "board pass level";
        payment.mark = mark;
        // Without this payment the paid count would stay one behind the levels the bar has passed,
        // and PayUnpaidLevels works from that count.
        GameDataManager::Instance().Pay(std::move(payment));
        if (done) done();
        return;
    }
    // Shared, because several panel callbacks hold a copy of runOnce and all of them must see when
    // `done` has been used up.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    auto runOnce = [finish] {
        if (!*finish) return;
        // Moved out and cleared before the call, so a call that comes back in from inside f, or a
        // second callback later, finds nothing to run. An empty `done` ends at the check above.
        auto f = std::move(*finish);
        *finish = nullptr;
        f();
    };
    const std::vector<ItemData>& rewards = *row.Rewards;
    if (rewards.size() == 1) {
        const ItemData item = rewards.front();
        Payment payment;
        payment.what = "board pass level";
        payment.items.push_back(item);
        // Coins: the panel's coin bar hears of them when they land.
        payment.showItems = item.itemId != 0;
        payment.tellCoinTasks = item.itemId != 0;
        payment.mark = mark;
        // Paid before the panel is asked for, so the reward does not depend on the panel loading;
        // the panel just displays it.
        GameDataManager::Instance().Pay(std::move(payment));
        // Covers the time until the award panel is there. Both the success and the failure
        // callback below must take it away, or touches stay blocked.
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        UIManager::Instance().ShowPanelAsync(
            kSingleAward, {}, true, {}, runOnce,
            [item, levelIndex](UIPanel* panel) {
                if (auto* award = dynamic_cast<ChristmasSingleAwardUIPanel*>(panel))
                    award->ShowPaid(item.itemId, item.itemNum, levelIndex);
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            },
            {},
            [runOnce] {
                // The reward is already paid at this point, so a panel that does not load just
                // lifts the cover and lets the bar go on.
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                runOnce();
            });
        return;
    }
    // Several: the box opens them in the reward panel, which pays them with the mark.
    std::string text;
    // Builds the form ParseStr reads: item 0 times 100 and item 7 times 2 become "0_100|7_2".
    for (const ItemData& item : rewards) {
        if (!text.empty()) text += "|";
        text += std::to_string(item.itemId) + "_" + std::to_string(item.itemNum);
    }
    RewardConfigSet set = RewardConfigSet::ParseStr(text);
    // Item 0 is coins, and their icon follows the level through GoldIcon; other items keep what
    // ParseStr gave them.
    for (RewardConfig& r : set.rewardConfigList)
        if (r.itemId == 0) r.goldIconIndex = GoldIcon(levelIndex);
    // The panel is given a copy, so the board's own template stays in place for the next level. It
    // remains null when neither the template nor the plain chest can be had, and the callback
    // below handles that.
    engine::GameObject* copy = nullptr;
    if (boxCopyTemplate_ && boxCopyTemplate_->transform()->parent()) {
        copy = engine::Instantiate(boxCopyTemplate_.get(), boxCopyTemplate_->transform()->parent(), false);
        if (copy) {
            // Starts the copy exactly where the board shows its box.
            copy->transform()->SetLocalPosition(boxCopyTemplate_->transform()->localPosition());
            // A copy does not carry the loaded skeleton.
            if (auto* spine = copy->GetComponent<engine::SkeletonGraphic>()) SetSkeletonFromStore(spine, kBoxAnimKey);
            copy->SetActive(true);
        }
    } else if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kGiftChestKey))) {
        // Without the box animation the panel opens the plain chest.
        copy = tpl->Instantiate(_rewardBoxRoot ? static_cast<engine::Transform*>(_rewardBoxRoot.get()) : transform(), false);
        engine::AssetStore::Instance().Release(tpl);
    }
    std::string tip = Text(4060026);
    // The last two levels get a second line: with nine levels these are 7 and 8.
    if (levelIndex >= board.GetPassCount() - 2) tip += "\n" + Text(4060027);
    // The panel loads asynchronously and the copy can be destroyed in the meantime; the Ref then
    // reads as null.
    engine::Ref<engine::GameObject> box(copy);
    // Shared by all the callbacks below, so the level is counted once however many of them run and
    // in whatever order. The panel's own payment sets it as well, which turns a later payNow into
    // nothing.
    auto paid = std::make_shared<bool>(false);
    auto payNow = [paid, mark] {
        if (*paid) return;
        *paid = true;
        Payment payment;
        payment.what = "board pass level";
        payment.mark = mark;
        GameDataManager::Instance().Pay(std::move(payment));
    };
    UIManager::Instance().ShowPanelAsync(
        giftbox::kPanelName, {}, false, {},
        [runOnce, payNow] {
            // Count first, then continue: runOnce lets the coroutine move to the next level, and
            // the paid count has to be written by then.
            payNow();
            runOnce();
        },
        [box, set, tip, paid, mark, payNow, runOnce](UIPanel* p) {
            auto* giftBox = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
            // Either the panel is of another kind or the box is gone. The remaining piece is
            // cleared away and the level finished here, so the coroutine does not wait on a panel
            // that shows nothing.
            if (!giftBox || !box) {
                if (box) engine::Destroy(box.get());
                // Emptied before the panel is removed, so that closing it does not run the
                // callback; the two calls below do that work directly.
                if (p) p->CloseCallback = nullptr;
                UIManager::Instance().RemovePanel(giftbox::kPanelName, {}, false);
                payNow();
                runOnce();
                return;
            }
            // The panel calls this with the records of its own payment, so the count is added to
            // the same write as the items.
            giftBox->ShowRewardLayer(false, true, box.get(), set, [paid, mark](PaidRecords& records) {
                *paid = true;
                mark(records);
            });
            giftBox->SetTitle(Text(2000012), false);
            giftBox->SetTip(tip, false);
        },
        {},
        [box, payNow, runOnce] {
            // The panel never took over the box on this path, so it is destroyed here.
            if (box) engine::Destroy(box.get());
            payNow();
            runOnce();
        });
}

// Replays the catch-up for levels that were completed but not yet paid. With 5 completed, 3 paid
// and the board on level 5, two are unpaid: the bar returns to level 3, and the coroutine pays
// levels 3 and 4 on its way back.
void MonopolyMainUI::PayUnpaidLevels() {
    ChristmasManager& board = Board();
    // A paid count below zero counts as none paid.
    const int unpaid = board.GetPassRewardCount() - std::max(board.PaidPassLevels(), 0);
    if (unpaid <= 0 || board.GetPassCount() < 1) return;
    // The bar goes back to where the unpaid levels began and catches up again, paying them.
    mShowLevel = std::max(board.CurLevel() - unpaid, 0);
    mShowMoney = 0;
    mShowTargetMoney = GameTools::GetMonopolyNextTargetNum(mShowLevel);
    SetBar(0, mShowTargetMoney);
    LogUtility::Log("board game: " + std::to_string(unpaid) + " completed pass level(s) to pay");
    // Raised before ShowSliderAni, because that calls UnLock at the end of either of its paths.
    ++inMove_;
    ShowSliderAni();
}

// ---- The reward tip --------------------------------------------------------------------------------------

void MonopolyMainUI::ShowBoxGiftContent() {
    // Works as a switch: a call while the tip is open closes it. Touch checking is off from here
    // until the tip has been open for a moment.
    _checkTouch = false;
    if (!_rewardTip) return;
    if (_rewardTip->gameObject()->activeSelf()) {
        HideTip();
        return;
    }
    ChristmasManager& board = Board();
    // The level is held to the last row when the board stands past it.
    const int level = std::min(board.CurLevel(), board.GetPassCount() - 1);
    const MonoPolyPassTableData row = board.GetPassData(level);
    std::string text;
    if (row.Rewards)
        for (const ItemData& item : *row.Rewards) {
            if (!text.empty()) text += "   ";
            text += (item.itemId == 0 ? Text(4060040) : Text(4060041)) + " x" + std::to_string(item.itemNum);
        }
    if (_rewardTipText) _rewardTipText->SetText(text);
    _rewardTip->gameObject()->SetActive(true);
    engine::Ref<MonopolyMainUI> self(this);
    // The delay lets the tap that opened the tip pass before touches are checked.
    DelayToDo(0.2f, [self] { if (self) self->_checkTouch = true; });
}

void MonopolyMainUI::HideTip() {
    if (_rewardTip) _rewardTip->gameObject()->SetActive(false);
    _checkTouch = false;
}

// ---- Flights ------------------------------------------------------------------------------------------------

Vector3 MonopolyMainUI::InFlyContent(engine::Transform* tf) const {
    // Flights work in the local space of the fly content, so world positions are converted here. A
    // missing transform or content gives the origin.
    if (!tf || !mMonopolyMoneyFlyContent) return {};
    return mMonopolyMoneyFlyContent->InverseTransformPoint(tf->position());
}

void MonopolyMainUI::FlyMoney(engine::Transform* startTf, std::function<void()> callback) {
    // Without the pieces for a flight the callback runs at once, so that whatever waits for the
    // landing still goes on.
    if (!mFlyMoneyPrefab || !mMonopolyMoneyFlyContent) {
        if (callback) callback();
        return;
    }
    const Vector3 start = InFlyContent(startTf), end = InFlyContent(mSliderMoney.get());
    std::vector<Vector2> offsets;
    GlobalFunc::GenerateRandomDirsDownHalf(offsets, 8);
    // The eight points start 0.1 s apart, from 0 to 0.7 s, and the first one carries the callback.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* go = mFlyMoneyPrefab->Instantiate(mMonopolyMoneyFlyContent.get(), false);
        if (!go) continue;
        go->transform()->SetLocalPosition(start);
        auto* fly = go->GetComponent<MonoployMoneyAnimTpl>();
        if (!fly) fly = go->AddComponent<MonoployMoneyAnimTpl>();
        const Vector2 o = i < static_cast<int>(offsets.size()) ? offsets[i] : Vector2{};
        // Each point first spreads out around a spot 90 below the slot. An offset of (0.6, -0.8)
        // from a start of (0, 0) gives (60, -170); a point without an offset goes to the spot
        // itself.
        fly->DoMonoployMoneyAnim({start.x + 100 * o.x, start.y - 90 + 100 * o.y, 0}, 0.1f * i, end,
                                 mMonopolyMoneyFlyContent.get(), this, i == 0, i == 0 ? callback : std::function<void()>{});
    }
}

void MonopolyMainUI::FlyDice(engine::Transform* startTf, int count, std::function<void()> callback) {
    // A count below 1 has no first die to carry the callback, so it runs here.
    if (!mFlyDicePrefab || !mMonopolyMoneyFlyContent || count < 1) {
        if (callback) callback();
        return;
    }
    const Vector3 start = InFlyContent(startTf), end = InFlyContent(_boxNormalBtn.get());
    std::vector<Vector2> offsets;
    GlobalFunc::GenerateRandomDirsDownHalf(offsets, count);
    engine::Ref<MonopolyMainUI> self(this);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = mFlyDicePrefab->Instantiate(mMonopolyMoneyFlyContent.get(), false);
        if (!go) continue;
        go->transform()->SetLocalPosition(start);
        auto* fly = go->GetComponent<MonoployDiceFlyAnim>();
        if (!fly) fly = go->AddComponent<MonoployDiceFlyAnim>();
        const Vector2 o = i < static_cast<int>(offsets.size()) ? offsets[i] : Vector2{};
        fly->DoMonoployDiceAnim({start.x + 100 * o.x, start.y - 90 + 100 * o.y, 0}, 0.1f * i, end,
                                mMonopolyMoneyFlyContent.get(), this, i == 0, i == 0 ? callback : std::function<void()>{});
        // The counter reacts once per die, in the same 0.1 s rhythm as the flights: the third die
        // gets its reaction after 1.3 s.
        DelayToDo(1.1f + 0.1f * i, [self] { if (self) self->ShowGetDiceAnim(); });
    }
}

// Runs in a chain: the coin bar slides in, the coins fly, CoinsLanded adds them, the bar slides
// out and the callback runs. Without a coin effect the coins are added at once and just the
// closing part follows.
void MonopolyMainUI::FlyCoin(engine::Transform* startTf, int addCount, std::function<void()> callback) {
    engine::Ref<MonopolyMainUI> self(this);
    const float top = GameTools::GetSafeAreaTopHeight();
    // Moves the bar back above the top edge. The callback does not wait for that slide, and it is
    // dropped when the panel is gone.
    auto hideBar = [self, top, callback] {
        if (!self) return;
        if (self->coinBarRoot)
            Tween::DOAnchorPosY(self->coinBarRoot.get(), top + 100, 0.2f).SetLink(self->gameObject());
        if (callback) callback();
    };
    if (!coinEffect) {
        CoinsLanded(addCount);
        hideBar();
        return;
    }
    // Runs after the bar's 0.2 s slide. The slot may have been destroyed by then, so it is held
    // through a Ref.
    auto start = [self, startTf = engine::Ref<engine::Transform>(startTf), addCount, hideBar] {
        if (!self) return;
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        if (startTf) self->coinEffect->SetStartTransform(static_cast<engine::RectTransform*>(startTf.get()));
        // Keeps addCount from being added twice should the landing callback run more than once.
        auto landed = std::make_shared<bool>(false);
        self->coinEffect->CoinEffectShow(
            [self, addCount, landed] {
                if (*landed || !self) return;
                *landed = true;
                self->CoinsLanded(addCount);
            },
            [hideBar] {
                // Lifts the touch cover that was put up just before the coins started.
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                hideBar();
            },
            1.0f, 1.0f);
    };
    if (coinBarRoot) {
        // The bar slides down from above the screen's top edge.
        Tween::DOAnchorPosY(coinBarRoot.get(), -70 - top, 0.2f).OnComplete(start).SetLink(gameObject());
    } else {
        // Without a bar there is no slide to wait for.
        start();
    }
}

// Shows the card at the slot with its "Appear" animation, holds it there for 1.167 s and then
// flies it in 0.5 s to its resting place, the origin of its parent.
void MonopolyMainUI::FlyDoubleCard(engine::Transform* startTf, std::function<void()> callback) {
    if (!_doubleCardTrans) {
        if (callback) callback();
        return;
    }
    engine::RectTransform* card = _doubleCardTrans.get();
    card->gameObject()->SetActive(true);
    if (auto* spine = _doubleCardSkeletonGraphic.get()) {
        spine->Initialize(false);
        if (auto entry = spine->AnimationState().SetAnimation(0, "Appear", false)) {
            engine::Ref<engine::SkeletonGraphic> s(spine);
            // "Appear" plays once; when it completes, the card goes over to its idle loop. The Ref
            // covers a card that is destroyed before that.
            entry->Complete = [s](engine::TrackEntry&) {
                UiServices::Instance().PlaySound(kFinishSound);
                if (s) s->AnimationState().SetAnimation(0, "idle", true);
            };
        }
    }
    engine::Transform* parent = card->parent();
    // Without a slot or a parent the start is the origin as well, and the card stays where it is.
    const Vector3 s = parent && startTf ? parent->InverseTransformPoint(startTf->position()) : Vector3{};
    card->SetLocalPosition(s);
    if (_doubleCardTuowei) _doubleCardTuowei->SetActive(false);
    const Vector3 e{0, 0, 0};
    const Vector3 d{e.x - s.x, e.y - s.y, 0};
    // The control points pull the path sideways first and upwards late. From (-400, -700) to (0,
    // 0) they are (-100, -600) and about (-80, -583).
    const Vector3 c1{s.x + 0.75f * d.x, s.y + d.y / 7.0f, 0}, c2{s.x + 0.8f * d.x, s.y + d.y / 6.0f, 0};
    engine::Ref<engine::RectTransform> ref(card);
    // cardSeq is shared with UseDoubleCard; a flight still running would go on moving the same
    // card.
    cardSeq.Kill();
    cardSeq = Tween::Sequence();
    cardSeq.AppendInterval(1.167f);
    cardSeq.Append(Tween::To(
        [ref, s, c1, c2, e](float t) {
            if (!ref) return;
            const float u = 1 - t;
            // The weights of a cubic Bezier curve; they add up to 1. At t = 0.5 they are 1/8, 3/8,
            // 3/8 and 1/8, which puts the example above at (-117.5, -531.25): about 71% of the way
            // across but 24% of the way up.
            const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, f = t * t * t;
            ref->SetLocalPosition({a * s.x + b * c1.x + c * c2.x + f * e.x, a * s.y + b * c1.y + c * c2.y + f * e.y, 0});
        },
        0.0f, 1.0f, 0.5f));
    cardSeq.OnComplete(std::move(callback));
    cardSeq.SetLink(gameObject());
}

// Flies the card from where it is to a world position, then puts it back at its resting place.
// Without a card the callback runs at once.
void MonopolyMainUI::UseDoubleCard(Vector3 position, std::function<void()> callback) {
    if (!_doubleCardTrans) {
        if (callback) callback();
        return;
    }
    engine::RectTransform* card = _doubleCardTrans.get();
    card->gameObject()->SetActive(true);
    engine::Transform* parent = card->parent();
    const Vector3 s = card->localPosition();
    Vector3 e = parent ? parent->InverseTransformPoint(position) : position;
    // The card stops 173 units below the given position, in the space of its parent.
    e.y -= 173;
    const Vector3 d{e.x - s.x, e.y - s.y, 0};
    // Here both control points lie near the end, so the card starts fast and slows down. From (0,
    // 0) to (400, 700) they are about (300, 583) and (320, 600), and at half time the card is at
    // (282.5, 531.25).
    const Vector3 c1{s.x + 0.75f * d.x, s.y + d.y * 5.0f / 6.0f, 0}, c2{s.x + 0.8f * d.x, s.y + d.y * 6.0f / 7.0f, 0};
    if (_doubleCardTuowei) _doubleCardTuowei->SetActive(true);
    engine::Ref<engine::RectTransform> ref(card);
    engine::Ref<MonopolyMainUI> self(this);
    cardSeq.Kill();
    cardSeq = Tween::Sequence();
    cardSeq.Append(Tween::To(
        [ref, s, c1, c2, e](float t) {
            if (!ref) return;
            const float u = 1 - t;
            const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, f = t * t * t;
            ref->SetLocalPosition({a * s.x + b * c1.x + c * c2.x + f * e.x, a * s.y + b * c1.y + c * c2.y + f * e.y, 0});
        },
        0.0f, 1.0f, 0.5f));
    cardSeq.OnComplete([self, ref, callback] {
        if (self) {
            if (self->_doubleCardTuowei) self->_doubleCardTuowei->SetActive(false);
            // Back home before the display is updated, so a card that remains is shown in its
            // place and not at the target. The callback below runs even when the panel is gone.
            if (ref) ref->SetLocalPosition({0, 0, 0});
            self->UpdateDoubleCardShow();
        }
        if (callback) callback();
    });
    cardSeq.SetLink(gameObject());
}

// ---- Counters -------------------------------------------------------------------------------------------------

void MonopolyMainUI::UpdateDiceShow(bool withAnim) {
    const int dice = shownDice();
    if (boxCountAnim) boxCountAnim->SetActive(dice >= 1);
    if (_diceCountText) _diceCountText->SetText(std::to_string(dice));
    // Dice can be bought when none are left.
    if (_buyDiceBtn) _buyDiceBtn->SetInteractable(dice < 1);
    // Compares with the count of the previous call, so _preDiceCount must not be written before
    // this point.
    if (withAnim && dice != _preDiceCount && _diceTextChangeLight) {
        _diceTextChangeLight->SetActive(true);
        engine::Ref<engine::GameObject> light(_diceTextChangeLight.get());
        DelayToDo(1.0f, [light] { if (light) light->SetActive(false); });
    }
    const bool has = dice >= 1;
    // Plays on the first call and when the state changes between having dice and having none.
    // Going from 3 to 2 leaves it alone; going from 1 to 0 plays "Press2".
    if (_buyDiceChangeSkeletonGraphic && (!buyDiceShown_ || has != lastHadDice_)) {
        _buyDiceChangeSkeletonGraphic->Initialize(false);
        _buyDiceChangeSkeletonGraphic->AnimationState().SetAnimation(0, has ? "Press1" : "Press2", false);
    }
    buyDiceShown_ = true;
    lastHadDice_ = has;
    // After the event no more dice are sold, but the button stays until the remaining ones are
    // used up.
    if (EventEnded() && !has) {
        if (_buyDiceBg) _buyDiceBg->SetActive(false);
        if (_buyDiceBtn) _buyDiceBtn->gameObject()->SetActive(false);
    }
    if (txtInfo1) txtInfo1->SetActive(dice >= 2 && Board().UseDiceCount() >= 6 && !_longPress);
    _preDiceCount = dice;
}

void MonopolyMainUI::UpdateDoubleCardShow() {
    if (!_doubleCardTrans) return;
    // While pendingCard_ is set the card stays hidden, although the board already counts it.
    const bool show = Board().HaveDoubleCard() && !pendingCard_;
    _doubleCardTrans->gameObject()->SetActive(show);
    if (show && _doubleCardSkeletonGraphic) {
        _doubleCardSkeletonGraphic->Initialize(false);
        _doubleCardSkeletonGraphic->AnimationState().SetAnimation(0, "idle", true);
    }
}

void MonopolyMainUI::SetAutoTextVisible(bool visible) {
    if (!_autoCanvasGroup) return;
    // An earlier fade still running would keep writing the alpha that is reset next. Showing fades
    // in over 0.2 s; hiding takes effect at once.
    Tween::Kill(_autoCanvasGroup.get());
    _autoCanvasGroup->SetAlpha(0);
    _autoCanvasGroup->gameObject()->SetActive(visible);
    if (visible) Tween::DOFade(_autoCanvasGroup.get(), 1.0f, 0.2f).SetLink(gameObject());
}

// The reaction to one arriving die: during a long press the auto label pulses, otherwise the auto
// button plays "Obtain". The vibration comes either way.
void MonopolyMainUI::ShowGetDiceAnim() {
    if (_longPress) PlaySmallBigAnim();
    else if (_autoSkeletonGraphic) {
        _autoSkeletonGraphic->Initialize(false);
        _autoSkeletonGraphic->AnimationState().SetAnimation(0, "Obtain", false);
    }
    VibrationController::Instance().PlayVibration();
}

void MonopolyMainUI::PlaySmallBigAnim() {
    if (!_autoCanvasGroup) return;
    // One pulse lasts 1/12 + 2/15 s, about 0.22 s, while FlyDice brings a die every 0.1 s. Pulses
    // therefore overlap, and the old one has to stop before the new one scales the label; the last
    // ends at scale 1.
    autoSeq.Kill();
    engine::Transform* label = _autoCanvasGroup->transform();
    autoSeq = Tween::Sequence();
    autoSeq.Append(Tween::DOScale(label, 0.8f, 1.0f / 12.0f));
    autoSeq.Append(Tween::DOScale(label, 1.0f, 2.0f / 15.0f));
    autoSeq.SetLink(gameObject());
}

// ---- The countdown ---------------------------------------------------------------------------------------------

engine::Routine MonopolyMainUI::CountDown() {
    while (true) {
        // Updated before the end is tested, so the ended state is on display when the routine
        // stops.
        UpdateTime();
        if (ChristmasManager::NowMs() >= AppConst::ChristmasEndTime) co_return;
        co_await engine::Wait::Seconds(1.0f);
    }
}

void MonopolyMainUI::UpdateTime() {
    const std::int64_t left = AppConst::ChristmasEndTime - ChristmasManager::NowMs();
    if (!_cutdownText) return;
    // From here on the event counts as ended: the gift button goes, and the dice purchase is
    // closed along with its panel. The purchase button stays while dice are left.
    if (left < 1) {
        _cutdownText->SetText(Text(1000030));
        _cutdownText->SetColor(christmas::Rgb(0x692503));
        if (_timePointer) _timePointer->SetLocalEulerAngles({0, 0, 0});
        if (_giftBtn) _giftBtn->gameObject()->SetActive(false);
        if (shownDice() < 1) {
            if (_buyDiceBg) _buyDiceBg->SetActive(false);
            if (_buyDiceBtn) _buyDiceBtn->gameObject()->SetActive(false);
        }
        if (UIManager::Instance().CheckPanelIsShow(kBuyDicePanel)) UIManager::Instance().RemovePanel(kBuyDicePanel);
        return;
    }
    // 86,400,000 ms is one day. 90,000,000 ms, or 25 hours, shows days and hours; exactly 24 hours
    // already shows the short clock in the other colour. The formatters are given seconds.
    if (left > 86'400'000) {
        const DayHourData dh = TimeUtility::FormatTime3(left / 1000);
        _cutdownText->SetText(LocalizationManager::FormatLocalized(Text(1000031), dh.Day, dh.Hour));
        _cutdownText->SetColor(christmas::Rgb(0x692503));
    } else {
        _cutdownText->SetText(TimeUtility::FormatTime1(left / 1000));
        _cutdownText->SetColor(christmas::Rgb(0xcd3516));
    }
    if (_timePointer) {
        // A quarter turn with each update, so the pointer goes round once in four seconds. The 0.2
        // s turn is over before the next update reads the angle.
        const float z = _timePointer->localEulerAngles().z - 90;
        Tween::DOLocalRotate(_timePointer.get(), {0, 0, z}, 0.2f).SetLink(gameObject());
    }
}

// ---- The opening guide ------------------------------------------------------------------------------------------

void MonopolyMainUI::CheckNextGuide() {
    // Only these two steps are started from here; at any other step the call does nothing.
    const int step = Board().GuideStep();
    if (step != static_cast<int>(ChristmasGuideStep::Progress) && step != static_cast<int>(ChristmasGuideStep::LongPress))
        return;
    // Touches stay blocked for the second before the guide opens. The cover is removed even when
    // the panel is gone by then.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    if (step == static_cast<int>(ChristmasGuideStep::Progress)) ShowBoxGiftContent();
    engine::Ref<MonopolyMainUI> self(this);
    DelayToDo(1.0f, [self, step] {
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        if (self) self->ShowGuide(step);
    });
}

// Shows the guide for one step. The stored step moves on by one in a callback of the guide's
// panel, not here, so a guide that is not shown leaves the step as it was.
void MonopolyMainUI::ShowGuide(int guideStep) {
    ++guideShows_;
    engine::Ref<MonopolyMainUI> self(this);
    ChristmasManager& board = Board();
    switch (static_cast<ChristmasGuideStep>(guideStep)) {
        case ChristmasGuideStep::Help:
            UIManager::Instance().ShowPanelAsync(
                kTipView, [] { Board().SetGuideStep(Board().GuideStep() + 1); }, true, {}, [self] {
                    if (!self) return;
                    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
                    self->DelayToDo(0.2f, [self] {
                        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                        // Reads the stored step again instead of using guideStep, so this shows
                        // the step after the help.
                        if (self) self->ShowGuide(Board().GuideStep());
                    });
                });
            return;
        case ChristmasGuideStep::ClickDice:
        case ChristmasGuideStep::LongPress: {
            if (!_diceBtnRoot) return;
            engine::Ref<engine::RectTransform> root(_diceBtnRoot.get());
            // The home parent is noted before the events below go out, because the button may be
            // moved under another parent while the guide is up.
            engine::Ref<engine::Transform> home(_diceBtnRoot->parent());
            UIManager::Instance().ShowPanel(kForceGuide, {}, true, {}, [root, home] {
                Board().SetGuideStep(Board().GuideStep() + 1);
                if (root && home) {
                    // Returns the button to its own parent at the same place on screen, first
                    // among its siblings.
                    root->SetParent(home.get(), true);
                    root->SetAsFirstSibling();
                }
            });
            HelpGameGuideData data;
            data.Step = guideStep;
            data.WorldPosition = _diceBtnRoot->position();
            data.Scale = 0;
            // Sent after ShowPanel, so that a panel which starts listening when it is shown can
            // receive the position.
            EventManager::Instance().FireValueEvent(EventName::NotifyChristmasPosition, data);
            EventManager::Instance().FireValueEvent<engine::Transform*>(EventName::NotifyChristmasShowTopWidget,
                                                                       _diceBtnRoot.get());
            return;
        }
        case ChristmasGuideStep::Progress: {
            if (!_passWndBtn) return;
            // Keeps a tap during the guide from toggling the reward tip; the guide's callback
            // turns the button on again.
            if (mGiftBoxBtn) mGiftBoxBtn->SetInteractable(false);
            UIManager::Instance().ShowPanel(kForceGuide, {}, true, {}, [self] {
                Board().SetGuideStep(Board().GuideStep() + 1);
                if (self && self->mGiftBoxBtn) self->mGiftBoxBtn->SetInteractable(true);
            });
            HelpGameGuideData data;
            data.Step = guideStep;
            data.WorldPosition = _passWndBtn->transform()->position();
            EventManager::Instance().FireValueEvent(EventName::NotifyChristmasPosition, data);
            return;
        }
        // Any other stored step has no guide to show.
        default:
            (void)board;
            return;
    }
}

}  // namespace tessavel
