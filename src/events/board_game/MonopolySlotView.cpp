/*
 * Plays a board slot's part in the token's walk: it grows the tile in, dips and lifts it, and on a
 * stop starts the event card, mini game or reward flight. SetData has to come first, because the
 * other steps read the slot data, board and resting height it stores. The reward view runs the
 * plain view's step first in most overrides and then adds its icon, so both share one show
 * sequence. Work that ends later holds weak-style Ref handles and checks them before touching a
 * view or the board. Most paths end in the board's ShowSliderAni, which is called only after the
 * flight or card is over.
 */
#include "events/board_game/MonopolySlotView.h"

#include <string>

#include "engine/anim/SkeletonAnimationState.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/MonopolyMainUI.h"
#include "events/board_game/ShootBubbleWnd.h"
#include "framework/EventManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

using engine::Ease;
using engine::Tween;

namespace {

// Plays one animation on track 0 and makes sure done still runs when there is nothing to play:
// with no spine, or no track entry, it is called at once. Otherwise it waits for the entry's
// Complete, so callers can put their clean-up in done alone.
void PlayOnce(engine::SkeletonGraphic* spine, const char* name, std::function<void()> done = {}) {
    if (!spine) {
        if (done) done();
        return;
    }
    spine->Initialize(false);
    if (auto entry = spine->AnimationState().SetAnimation(0, name, false)) {
        if (done) entry->Complete = [done](engine::TrackEntry&) { done(); };
    } else if (done) {
        done();
    }
}

}  // namespace

// ---- The plain view ----------------------------------------------------------------------------------

void MonopolySlot::Awake() {
    AssetBehaviour::Awake();
    if (mIdleSpine) mIdleSpine->gameObject()->SetActive(false);
}

void MonopolySlot::SetData(MonopolyBaseSlotData* data, bool /*hasPlayer*/, MonopolyMainUI* mainUI) {
    mSelfData = data;
    mMainUI = mainUI;
    // The resting height is read from the transform here, and SetPos does not update it. The tile
    // therefore has to stand in its place before SetData, or the dip and lift will aim at the old
    // height.
    oldSlotY_ = transform()->localPosition().y;
    if (mPoliceLight) {
        mPoliceLight->Initialize(false);
        mPoliceLight->AnimationState().SetAnimation(0, "null", true);
    }
}

void MonopolySlot::SetPos(engine::Vector2 pos, int sibling) {
    transform()->SetLocalPosition({pos.x, pos.y, 0});
    transform()->SetSiblingIndex(sibling);
}

void MonopolySlot::ShowSlot(float time) {
    gameObject()->SetActive(true);
    // A show still running is killed first, so two sequences never drive the tile's scale
    // together. The new one stays in mShowSlot because the reward view joins its icon to it.
    mShowSlot.Kill();
    mShowSlot = Tween::Sequence();
    mShowSlot.Append(Tween::DOScale(transform(), 1.0f, time).SetEase(Ease::OutBack));
    engine::Ref<MonopolySlot> self(this);
    mShowSlot.OnComplete([self] {
        // An idle glow that was already active is set up again once the tile has reached full
        // size.
        if (self && self->idleShown()) self->SetIdleSpine(true);
    });
    mShowSlot.SetLink(gameObject());
}

// The target is worked out from the stored resting height and not from the current one. With a
// rest of 200 the tile goes to 190 and GetSlotUpSeq brings it back to exactly 200, so repeated or
// interrupted dips do not add up. The caller gets the sequence and can join more to it.
engine::Sequence MonopolySlot::GetSlotDownSeq(float time) {
    engine::Sequence s = Tween::Sequence();
    s.Append(Tween::DOLocalMoveY(transform(), oldSlotY_ - 10, time).SetEase(Ease::Linear));
    return s;
}

engine::Sequence MonopolySlot::GetSlotUpSeq(float time) {
    engine::Sequence s = Tween::Sequence();
    s.Append(Tween::DOLocalMoveY(transform(), oldSlotY_, time).SetEase(Ease::Linear));
    return s;
}

// The glow depends only on isLast and comes before the null checks, so it shows even without a
// reward. The rest is chosen by slot type, and an event or game carries on later through
// OnEventEnd or OnGameStart and OnGameEnd.
void MonopolySlot::ShowPlayerStop(const std::optional<MonopolyExcuteReward>& reward, bool isLast, bool /*getReward*/) {
    if (isLast) SetIdleSpine(true);
    if (!reward || !mSelfData || !mMainUI) return;
    MonopolyMainUI* board = mMainUI.get();
    engine::Ref<MonopolySlot> self(this);
    switch (mSelfData->SlotType) {
        case MonopolySlotType::MonoPolyMoney:
        case MonopolySlotType::Gold:
        case MonopolySlotType::StartPos:
        case MonopolySlotType::Dice:
        case MonopolySlotType::DoubleCard:
            return;  // the reward view's
        case MonopolySlotType::Event: {
            // Type and number are copied out because the card's callback runs later, when the
            // reward reference may no longer be valid.
            const MonoPolyEventType type = reward->eventType;
            const int num = reward->num;
            board->ShowEventCard(type, num, [self, type, num] {
                if (self) self->OnEventEnd(type, num);
            });
            return;
        }
        case MonopolySlotType::Game:
            // Automatic throwing is cancelled before the game is launched. The reward's num is
            // read here as the kind of game, not as an amount.
            board->CancelAutoUseDice();
            GameTools::MonoPolyMiniGame(
                static_cast<MonoPolyGameType>(reward->num), [self] { if (self) self->OnGameStart(); },
                [self](int num) { if (self) self->OnGameEnd(num); });
            return;
        default:
            if (isLast) board->ShowSliderAni();
            return;
    }
}

void MonopolySlot::Restore() {
    SetIdleSpine(false);
}

// Showing moves the glow out of the tile into the board's player container, and hiding moves it
// back. Both moves pass true to SetParent, which keeps the glow where it is on screen.
void MonopolySlot::SetIdleSpine(bool value) {
    if (!mIdleSpine) return;
    engine::GameObject* idle = mIdleSpine->gameObject();
    if (value) {
        idle->SetActive(true);
        const engine::Vector3 scale = idle->transform()->localScale();
        // The home parent is recorded only while the glow is still at home. A second call with
        // true finds it in the player container and must not store that as home, or hiding would
        // leave it there.
        if (!oldIdleParent || idle->transform()->parent() == oldIdleParent.get())
            oldIdleParent = idle->transform()->parent();
        if (mMainUI && mMainUI->mPlayerContent) {
            idle->transform()->SetParent(mMainUI->mPlayerContent.get(), true);
            // The glow is made the last child and then the token is, so the glow ends up directly
            // before the token.
            idle->transform()->SetAsLastSibling();
            // Under the token, which is the container's first child.
            if (mMainUI->mPlayer) mMainUI->mPlayer->SetAsLastSibling();
        }
        mIdleSpine->Initialize(false);
        if (auto* state = &mIdleSpine->AnimationState()) {
            state->SetAnimation(0, "play", false);
            state->AddAnimation(0, "idle", true, 0);
        }
        // Changing the parent can alter the local scale, so the value read before the move is put
        // back.
        idle->transform()->SetLocalScale(scale);
    } else {
        idle->SetActive(false);
        if (oldIdleParent) idle->transform()->SetParent(oldIdleParent.get(), true);
    }
}

// Runs on the mini game's begin report, so GameOver is called on the slot's data as play starts. A
// game that fails to open reports only its end and never gets here. The type check is what makes
// the cast valid.
void MonopolySlot::OnGameStart() {
    if (mSelfData && mSelfData->SlotType == MonopolySlotType::Game)
        static_cast<MonopolyGameSlotData*>(mSelfData)->GameOver();
}

void MonopolySlot::OnGameEnd(int num) {
    if (!mMainUI) return;
    MonopolyMainUI* board = mMainUI.get();
    // Nothing won means no flight, so the slider follows at once.
    if (num < 1) {
        board->ShowSliderAni();
        return;
    }
    // The points are added before the flight starts and the flight only shows them, so a board
    // closed halfway loses nothing. With 120 won, 120 is added here and the slider moves once
    // FlyMoney calls back.
    GameTools::AddMonoPolyMoney(num);
    ChristmasManager::Instance().SaveRankInSubThread();
    AudioManager::Instance().PlayMusic("SoundCommon/3");
    engine::Ref<MonopolyMainUI> ui(board);
    board->FlyMoney(RewardStartPos ? RewardStartPos.get() : transform(), [ui] {
        if (ui) ui->ShowSliderAni();
    });
}

// Continues after the event card closes. The point events and the dice event start a flight and
// then the slider, while Back sends the token one slot back and resets this one. Other types need
// nothing from the slot.
void MonopolySlot::OnEventEnd(MonoPolyEventType type, int /*num*/) {
    if (!mMainUI) return;
    MonopolyMainUI* board = mMainUI.get();
    engine::Ref<MonopolyMainUI> ui(board);
    engine::Transform* from = RewardStartPos ? RewardStartPos.get() : transform();
    switch (type) {
        case MonoPolyEventType::GetMonoPolyMoney40:
        case MonoPolyEventType::GetMonoPolyMoney30:
        case MonoPolyEventType::GetMonoPolyMoney20:
            board->FlyMoney(from, [ui] {
                if (ui) ui->ShowSliderAni();
            });
            return;
        case MonoPolyEventType::GetDice: {
            EventManager::Instance().PostNameEvent("ForceShowNormalBtn");
            // Paid with the throw; the counter catches up as they land.
            const int count = GameTools::EventRewardDice(ChristmasManager::Instance().CurLevel());
            board->FlyDice(from, count, [ui, count] {
                if (!ui) return;
                ui->DiceLanded(count);
                ui->ShowSliderAni();
            });
            return;
        }
        case MonoPolyEventType::Back:
            board->BackSlot(-1);
            // Restore is virtual, so on a reward slot this also brings the icon back.
            Restore();
            return;
        default:
            return;
    }
}

void MonopolySlot::CloseAllTween() {
    mShowSlot.Kill();
}

void MonopolySlot::OnDestroy() {
    CloseAllTween();
    // A glow that is still in the player container is no longer a child of this tile and would
    // outlive it, so it is destroyed here by hand.
    if (mIdleSpine && oldIdleParent && mIdleSpine->transform()->parent() != oldIdleParent.get())
        engine::Destroy(mIdleSpine->gameObject());
    AssetBehaviour::OnDestroy();
}

// ---- The reward view ---------------------------------------------------------------------------------

void MonopolyRewardSlot::Awake() {
    MonopolySlot::Awake();
    if (RewardSpine) RewardSpine->gameObject()->SetActive(false);
    if (RewardShowSpine) RewardShowSpine->gameObject()->SetActive(false);
}

float MonopolyRewardSlot::iconSize() const {
    if (!mSelfData) return 0.7f;
    const MonopolySlotType t = mSelfData->SlotType;
    return t == MonopolySlotType::MonoPolyMoney || t == MonopolySlotType::Gold ? 0.66f : 0.7f;
}

// Binds the icon for the four slot types that carry a reward. Other types leave through the
// default case with hasReward_ not set and the icon at zero scale, so the later steps pass over
// it.
void MonopolyRewardSlot::SetData(MonopolyBaseSlotData* data, bool hasPlayer, MonopolyMainUI* mainUI) {
    MonopolySlot::SetData(data, hasPlayer, mainUI);
    mHasPlayer = hasPlayer;
    if (!mRewardIcon || !mRewardNum || !data) return;
    // The icon leaves the tile for the board's reward layer, so it no longer moves with the tile
    // and the dip and lift have to animate it separately.
    if (mainUI && mainUI->mRewardContent) mRewardIcon->transform()->SetParent(mainUI->mRewardContent.get(), true);
    mRewardIcon->transform()->SetLocalScale({0, 0, 0});
    engine::Sprite* sprite = nullptr;
    switch (data->SlotType) {
        case MonopolySlotType::MonoPolyMoney: sprite = mMoney; break;
        case MonopolySlotType::Gold: sprite = mGold; break;
        case MonopolySlotType::Dice: sprite = mDice; break;
        case MonopolySlotType::DoubleCard: sprite = mDoubleCard; break;
        default: return;
    }
    hasReward_ = true;
    // The type switch above has already let only reward slots through, and this cast relies on
    // that.
    rewardSlot = static_cast<MonopolyNoramlRewardSlotData*>(data);
    if (sprite) {
        mRewardIcon->SetSprite(sprite);
        mRewardIcon->SetNativeSize();
    }
    // A RewardNum of 5 reads "+5", while the double card has no amount to show.
    mRewardNum->SetText(data->SlotType == MonopolySlotType::DoubleCard ? std::string()
                                                                      : "+" + std::to_string(rewardSlot->RewardNum));
    // A slot that starts under the token keeps its icon hidden until Restore.
    needShowYoyo = !hasPlayer;
}

void MonopolyRewardSlot::ShowSlot(float time) {
    // The base call must come first: it replaces mShowSlot, and the icon's growth is joined to the
    // new sequence below.
    MonopolySlot::ShowSlot(time);
    if (mRewardIcon && hasReward_) {
        engine::Transform* icon = mRewardIcon->transform();
        // The icon floats above its tile, in the reward layer's space.
        const engine::Vector3 at = icon->localPosition();
        icon->SetLocalPosition({at.x, at.y + 50, at.z});
        // This becomes the icon's resting height for every later move. An icon at 120 is lifted to
        // 170, dips to 160 and bobs up to 173.
        oldRewardY = at.y + 50;
    }
    if (needShowYoyo && hasReward_ && mRewardIcon) {
        engine::Ref<MonopolyRewardSlot> self(this);
        mShowSlot.Join(Tween::DOScale(mRewardIcon->transform(), iconSize(), time).OnComplete([self] {
            if (self) self->ShowYoyo();
        }));
    }
}

void MonopolyRewardSlot::ShowYoyo() {
    if (!mRewardIcon) return;
    engine::Transform* icon = mRewardIcon->transform();
    // Zero scale means the icon was hidden, by SetData or by a stop, so it first pops back in. An
    // icon partly grown keeps the scale it has.
    if (icon->localScale().x == 0 && hasReward_) {
        iconShowTween.Kill();
        iconShowTween = Tween::DOScale(icon, iconSize(), 0.25f).SetEase(Ease::OutBack);
        iconShowTween.SetLink(mRewardIcon->gameObject());
    }
    if (!hasReward_) return;
    yoyoTween.Kill();
    yoyoTween = Tween::DOLocalMoveY(icon, oldRewardY + 3, 2.0f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(Ease::InOutSine);
    yoyoTween.SetLink(mRewardIcon->gameObject());
}

engine::Sequence MonopolyRewardSlot::GetSlotDownSeq(float time) {
    engine::Sequence s = MonopolySlot::GetSlotDownSeq(time);
    if (mRewardIcon && hasReward_) {
        // The bob and the dip both drive the icon's height, so the endless bob has to go before
        // the dip starts.
        yoyoTween.Kill();
        s.Join(Tween::DOLocalMoveY(mRewardIcon->transform(), oldRewardY - 10, time).SetEase(Ease::Linear));
    }
    return s;
}

engine::Sequence MonopolyRewardSlot::GetSlotUpSeq(float time) {
    engine::Sequence s = MonopolySlot::GetSlotUpSeq(time);
    if (mRewardIcon && hasReward_) {
        engine::Ref<MonopolyRewardSlot> self(this);
        s.Join(Tween::DOLocalMoveY(mRewardIcon->transform(), oldRewardY, time).SetEase(Ease::Linear).OnComplete([self] {
            // The bob resumes only if the token did not end its walk here; otherwise Restore
            // starts it when the slot is released.
            if (self && !self->mHasPlayer) self->ShowYoyo();
        }));
    }
    return s;
}

// Hides the icon on every stop, and pays only when getReward is set. A slot passed in mid-walk can
// pay as well, but only the last one moves the slider on.
void MonopolyRewardSlot::ShowPlayerStop(const std::optional<MonopolyExcuteReward>& reward, bool isLast, bool getReward) {
    MonopolySlot::ShowPlayerStop(reward, isLast, getReward);
    if (isLast) mHasPlayer = true;
    // Both tweens are stopped before the shrink, since a pop-in still running would pull the scale
    // back up.
    yoyoTween.Kill();
    iconShowTween.Kill();
    if (mRewardIcon) Tween::DOScale(mRewardIcon->transform(), 0.0f, 0.25f).SetLink(mRewardIcon->gameObject());
    if (!getReward || !reward || !mSelfData || !mMainUI) return;
    if (RewardSpine && mMainUI->mPlayerContent) {
        engine::GameObject* burst = RewardSpine->gameObject();
        // The burst plays in the player container and goes home afterwards. Both ends are held as
        // Ref because either may be destroyed while it plays.
        engine::Ref<engine::Transform> home(burst->transform()->parent());
        burst->transform()->SetParent(mMainUI->mPlayerContent.get(), true);
        burst->transform()->SetAsLastSibling();
        burst->SetActive(true);
        engine::Ref<engine::GameObject> b(burst);
        PlayOnce(RewardSpine.get(), "play", [b, home] {
            if (!b) return;
            b->SetActive(false);
            if (home) b->transform()->SetParent(home.get(), true);
        });
    }
    MonopolyMainUI* board = mMainUI.get();
    engine::Ref<MonopolyMainUI> ui(board);
    engine::Transform* from = RewardStartPos ? RewardStartPos.get() : transform();
    // StartPos slots have no rewardSlot, as SetData leaves before setting it, so the amount then
    // comes from the reward itself.
    const int amount = rewardSlot ? rewardSlot->RewardNum : reward->num;
    auto thenSlider = [ui, isLast] {
        if (ui && isLast) ui->ShowSliderAni();
    };
    switch (mSelfData->SlotType) {
        case MonopolySlotType::MonoPolyMoney:
        case MonopolySlotType::StartPos:
            board->FlyMoney(from, thenSlider);
            return;
        case MonopolySlotType::Gold:
            board->FlyCoin(from, amount, thenSlider);
            return;
        case MonopolySlotType::Dice:
            board->FlyDice(from, amount, [ui, amount, isLast] {
                if (!ui) return;
                // The landed dice are handed to the board before the slider is started.
                ui->DiceLanded(amount);
                if (isLast) ui->ShowSliderAni();
            });
            return;
        case MonopolySlotType::DoubleCard:
            board->FlyDoubleCard(from, [ui, isLast] {
                if (!ui) return;
                ui->DoubleCardLanded();
                if (isLast) ui->ShowSliderAni();
            });
            return;
        default:
            return;
    }
}

// Does not call the plain view's version, so it has to hide the glow itself at the end. mHasPlayer
// is cleared first, which lets later lifts restart the bob again.
void MonopolyRewardSlot::Restore() {
    mHasPlayer = false;
    ShowYoyo();
    if (RewardShowSpine) {
        RewardShowSpine->gameObject()->SetActive(true);
        engine::Ref<engine::GameObject> b(RewardShowSpine->gameObject());
        PlayOnce(RewardShowSpine.get(), "play", [b] {
            if (b) b->SetActive(false);
        });
    }
    SetIdleSpine(false);
}

void MonopolyRewardSlot::OnDestroy() {
    yoyoTween.Kill();
    iconShowTween.Kill();
    MonopolySlot::OnDestroy();
}

}  // namespace tessavel
