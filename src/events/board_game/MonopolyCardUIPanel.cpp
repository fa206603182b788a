/*
 * Drives a set of board game pop-ups: two kinds of event card, an item that flies along a curve, a
 * how-to-play page, a last-chance prompt and a waiting notice. The panels share one pattern: Start
 * wires buttons and starts tweens, then a close path removes the panel by name, in several cases
 * after running a stored callback. The older card widget is instead filled, shown and hidden by
 * separate calls, and stays in place between uses. The flying item runs as a coroutine over points
 * sampled by the curve helper. Callbacks are held as std::function members or parameters and
 * tested before being called.
 */
#include "events/board_game/MonopolyCardUIPanel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "framework/DelayTaskManager.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// One row per card type. Reward picks between the normal node and the time node, while dice
// decides which icon goes with a reward.
struct CardLook {
    const char* picture;
    int textKey;
    bool reward;  // the reward content (else the clock)
    bool dice;
};

// Types count from 1, so type 4 reads index 3, the only row without a reward. Anything outside 1
// to 5 gives null, which callers must test.
const CardLook* LookOf(int type) {
    static const CardLook looks[] = {
        {"dice_card_img_03", 4060014, true, false}, {"dice_card_img_02", 4060015, true, false},
        {"dice_card_img_01", 4060016, true, false}, {"dice_card_img_04", 4060017, false, false},
        {"dice_card_img_05", 4060018, true, true},
    };
    return type >= 1 && type <= 5 ? &looks[type - 1] : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// ---- Event card ----------------------------------------------------------------------------------

void MonopolyCardUIPanel::SetData(int type, int num, bool autoClick, std::function<void()> callback) {
    // The callback and the auto-close flag are stored before the type is looked at, so an unknown
    // type leaves the pictures and texts alone yet can still be closed and reported. The flag is
    // read when the card is revealed, so it has to be set before then.
    _callback = std::move(callback);
    _autoClick = autoClick;
    if (const CardLook* look = LookOf(type)) {
        if (_topImage)
            if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(kAtlas, look->picture)) _topImage->SetSprite(s);
        if (_tipText)
            if (auto* keyed = _tipText->gameObject()->GetComponent<LocalizationText>()) keyed->SetKey(look->textKey);
        SetShown(_normalNode, look->reward);
        SetShown(_timeNode, !look->reward);
        // Type 5 shows the dice icon, types 1 to 3 the money icon, and type 4 neither, since it
        // has no reward. For the same reason type 4 ignores num below.
        SetShown(_moneyIcon, look->reward && !look->dice);
        SetShown(_diceIcon, look->dice);
        if (look->reward && countText) countText->SetText(std::to_string(num));
    }
    // Hidden here and made visible by the callback Start places at 0.3 seconds, so this call
    // belongs before that moment; a later one would hide the target again with nothing to bring it
    // back.
    if (_showTarget) _showTarget->SetAlpha(0);
}

void MonopolyCardUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) {
        AddButtonClick(_closeBtn.get(), [this] { Close(); });
        // The button stays dead until Revealed turns it on. DoKeyBack tests the same state, so the
        // back key can't skip the opening animation either.
        _closeBtn->SetInteractable(false);
    }
    UiServices::Instance().PlaySound(kSound);
    if (_bgCanvasGroup) Tween::DOFade(_bgCanvasGroup.get(), 1.0f, 0.5f).SetDelay(1.0f).SetLink(gameObject());
    if (_showTarget) {
        engine::Ref<engine::CanvasGroup> target = _showTarget;
        engine::Sequence s = Tween::Sequence();
        s.InsertCallback(0.3f, [target] {
            if (target) target->SetAlpha(1);
        });
        s.SetLink(gameObject());
    }
    engine::Ref<MonopolyCardUIPanel> self(this);
    if (_anim && _anim->IsValid()) {
        _anim->transform()->SetLocalScale({1, 1, 1});
        _anim->AnimationState().SetAnimation(0, "play", false)->Complete = [self](engine::TrackEntry&) {
            if (self) self->Revealed();
        };
    } else {
        // With no usable animation there is no Complete event to wait for, so the reveal happens
        // at once; otherwise the close button would never become active.
        Revealed();
    }
}

// Second half of the opening, run once thanks to revealed_. It swaps the one-shot animation for
// the looping one on the same track, unlocks closing and fades in the tip.
void MonopolyCardUIPanel::Revealed() {
    if (revealed_) return;
    revealed_ = true;
    if (_anim && _anim->IsValid()) _anim->AnimationState().SetAnimation(0, "loop", true);
    if (_closeBtn) _closeBtn->SetInteractable(true);
    if (_tipCanvasGroup) Tween::DOFade(_tipCanvasGroup.get(), 1.0f, 0.5f).SetLink(gameObject());
    // In automatic mode the card closes itself half a second after the reveal. The task is
    // registered under this panel, which is how CancelAll(this) finds it when the panel closes or
    // is destroyed.
    if (_autoClick) DelayTaskManager::Instance().DelayToDo(0.5f, this, &MonopolyCardUIPanel::ClosePanel, this);
}

// The one place where the callback runs. The flag is set first, so a callback that leads back here
// returns at once. The callback runs before the panel is removed.
void MonopolyCardUIPanel::ClosePanel() {
    if (closed_) return;
    closed_ = true;
    DelayTaskManager::Instance().CancelAll(this);
    if (auto callback = std::move(_callback)) callback();
    _callback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// Taps count only in manual mode; with auto-close on, the delayed task calls ClosePanel directly
// and bypasses this test.
void MonopolyCardUIPanel::Close() {
    if (!_autoClick) ClosePanel();
}

void MonopolyCardUIPanel::DoKeyBack(int64_t) {
    if (_closeBtn && _closeBtn->interactable() && !_autoClick) ClosePanel();
}

// Destruction that didn't go through ClosePanel drops the callback without calling it, and cancels
// the delayed close so it can't reach a dead panel.
void MonopolyCardUIPanel::OnDestroy() {
    DelayTaskManager::Instance().CancelAll(this);
    _callback = nullptr;
    UIPanel::OnDestroy();
}

// ---- The older card widget -----------------------------------------------------------------------

void MonopolyEventCard::Start() {
    if (!mHideCardBtn) return;
    engine::Ref<MonopolyEventCard> self(this);
    mHideCardBtn->onClick().AddListener([self] {
        if (self) self->HideCard();
    });
}

// Prepares the widget for a new card and may be called again after HideCard. It resets what the
// last card left behind, then turns on only the parts the type needs.
void MonopolyEventCard::SetCard(int type, int num, std::function<void()> callback) {
    isOpen = true;
    if (mContinueTxt) mContinueCG = mContinueTxt->gameObject()->GetComponent<engine::CanvasGroup>();
    // Everything optional is switched off first, so each branch below lists only what it shows.
    // The hide button returns later, when the animation started by ShowCard completes.
    for (auto* go : {mHideCardBtn ? mHideCardBtn->gameObject() : nullptr, mCardMoney.get(), mCardDice.get(),
                     mCardRewardContent.get(), mCardClock.get()})
        if (go) go->SetActive(false);
    // HideCard shrinks this to zero, so a reused card would stay invisible without the reset.
    if (mCardUI) mCardUI->SetLocalScale({1, 1, 1});
    mCallback = std::move(callback);
    auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        if (t) t->SetText(s);
    };
    // For types 1 to 3 the description depends on the amount: 500 gives Monopoly_2, 501 to 1000
    // gives Monopoly_3, and 1001 or more gives Monopoly_4.
    if (type >= 1 && type <= 3) {
        set(mCardDes, num < 501 ? "Monopoly_2" : num < 1001 ? "Monopoly_3" : "Monopoly_4");
        set(mCardTitle, "Monopoly_1");
        set(mCardRewardNum, std::to_string(num));
        SetShown(mCardMoney, true);
        SetShown(mCardRewardContent, true);
    } else if (type == 4) {
        set(mCardDes, "Monopoly_7");
        set(mCardTitle, "Monopoly_6");
        SetShown(mCardClock, true);
    } else if (type == 5) {
        set(mCardDes, "Monopoly_5");
        set(mCardTitle, "Monopoly_1");
        set(mCardRewardNum, std::to_string(num));
        SetShown(mCardDice, true);
        SetShown(mCardRewardContent, true);
    }
    // The pulse loops forever, so the previous one has to be stopped before another starts on the
    // same transform.
    mYoyoSeq.Kill();
    if (mContinueCG) {
        // Kept transparent while it pulses; ShowCard fades it in once the card animation has
        // finished.
        mContinueCG->SetAlpha(0);
        mYoyoSeq = Tween::Sequence();
        mYoyoSeq.Append(Tween::DOScale(mContinueCG->transform(), 1.12f, 0.8f));
        mYoyoSeq.SetLoops(-1, engine::LoopType::Yoyo);
        mYoyoSeq.SetLink(gameObject());
    }
}

void MonopolyEventCard::ShowCard() {
    engine::Ref<MonopolyEventCard> self(this);
    if (mCardSpine && mCardSpine->IsValid())
        mCardSpine->AnimationState().SetAnimation(0, "play", false)->Complete = [self](engine::TrackEntry&) {
            if (!self) return;
            if (self->mContinueCG) Tween::DOFade(self->mContinueCG.get(), 1.0f, 0.3f).SetLink(self->gameObject());
            if (self->mHideCardBtn) self->mHideCardBtn->gameObject()->SetActive(true);
        };
    if (mMask) {
        mMask->SetColor({0, 0, 0, 0});
        Tween::DOFade(mMask.get(), 0.8f, 0.3f).SetLink(gameObject());
    }
    SetShown(mCard, true);
}

void MonopolyEventCard::HideCard() {
    // Only an open card can be hidden, so repeated clicks during the 0.3 second fade neither
    // restart it nor run the callback twice. SetCard opens it again.
    if (!isOpen) return;
    isOpen = false;
    seqHide.Kill();
    seqHide = Tween::Sequence();
    if (mContinueCG) seqHide.Join(Tween::DOFade(mContinueCG.get(), 0.0f, 0.3f));
    if (mCardUI) seqHide.Join(Tween::DOScale(mCardUI.get(), 0.0f, 0.3f).SetEase(engine::Ease::InBack));
    if (mMask) seqHide.Join(Tween::DOFade(mMask.get(), 0.0f, 0.3f));
    engine::Ref<MonopolyEventCard> self(this);
    // Joined tweens run together and this step follows them, so the card is switched off and the
    // callback called only after the fade has ended.
    seqHide.AppendCallback([self] {
        if (!self) return;
        if (self->mHideCardBtn) self->mHideCardBtn->gameObject()->SetActive(false);
        SetShown(self->mCard, false);
        // Calls a local copy, so the callback may itself call SetCard and replace mCallback while
        // it is still running.
        if (auto cb = self->mCallback) cb();
    });
    seqHide.SetLink(gameObject());
}

void MonopolyEventCard::OnDisable() {
    mYoyoSeq.Kill();
    seqHide.Kill();
    UnLoadAll();
}

// ---- Curve ---------------------------------------------------------------------------------------

void Bezier::CalculatePath(std::vector<Vector3> points) {
    // Cleared before the checks, so empty input or a Quality below 1 leaves an empty path, not the
    // previous one.
    _pointList.clear();
    if (points.empty() || Quality < 1) return;
    for (int i = 0; i < Quality; ++i) _pointList.push_back(BezierLogic(points, static_cast<float>(i) / Quality));
}

// Repeatedly blends each point with its neighbour, one point fewer per pass, until points[0] holds
// the result. Two points at 0 and 10 with t 0.5 give 5. The blending is done in place, so the
// caller's vector is changed.
Vector3 Bezier::BezierLogic(std::vector<Vector3>& points, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (points.size() >= 2)
        for (size_t n = points.size(); n >= 2; --n)
            for (size_t j = 0; j + 1 < n; ++j) points[j] = points[j] + (points[j + 1] - points[j]) * t;
    return points.empty() ? Vector3{} : points[0];
}

// ---- Decoration flight ---------------------------------------------------------------------------

std::vector<Vector2> MonopolyNewItem::FlightPoints(Vector2 startPos, Vector2 endPos) {
    const Vector2 d = endPos - startPos;
    Bezier curve;
    curve.Quality = 100;
    // The two middle points are offset by a fifth of the height difference. Flying from (0, 0) to
    // (100, 100) they are (50, 5) and (75, 30), below the straight line, so the path sags before
    // climbing.
    curve.CalculatePath({{startPos.x, startPos.y, 0},
                         {startPos.x + 0.5f * d.x, startPos.y + 0.25f * d.y - d.y / 5, 0},
                         {startPos.x + 0.75f * d.x, startPos.y + 0.5f * d.y - d.y / 5, 0},
                         {endPos.x, endPos.y, 0}});
    std::vector<Vector2> points;
    for (const Vector3& p : curve.GetPath()) points.push_back({p.x, p.y});
    // A sample whose next one lies less than a unit away is dropped, checked again against the new next.
    for (size_t i = 0; i + 1 < points.size();) {
        // The earlier point of a close pair is the one erased, so the last sample always survives.
        // The index stays put after an erase because the next point has moved into that slot.
        if ((points[i + 1] - points[i]).magnitude() < 1.0f) points.erase(points.begin() + static_cast<long>(i));
        else ++i;
    }
    curve.Destroy();
    return points;
}

// Icon positions are set relative to its parent, so world positions must be converted before use.
// Depth is flattened to zero; without a parent the world value is taken as it is.
Vector3 MonopolyNewItem::LocalOf(Vector3 world) const {
    engine::Transform* parent = newIcon ? newIcon->transform()->parent() : nullptr;
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    p.z = 0;
    return p;
}

void MonopolyNewItem::SetDataForChristmas(int level, Vector3 startPosition, std::function<void()> callback) {
    if (_maskBg) _maskBg->SetAlpha(0);
    if (_particle) _particle->SetLocalScale({0, 0, 0});
    char name[32];
    // The level is padded to two digits, so level 7 asks for dice_icon_07.
    std::snprintf(name, sizeof name, "dice_icon_%02d", level);
    if (newIcon) {
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Christmas", name)) newIcon->SetSprite(s);
        // Works out to 0.45, the size at which the icon starts; Flight grows it to 1 on the way.
        newIcon->transform()->SetLocalScale(Vector3::one() * (0.75f / 1.5f * 0.9f));
    }
    StartCoroutine(Flight(startPosition, false, {}, std::move(callback)));
}

void MonopolyNewItem::SetDataForSaveDog(int level, Vector3 startPosition, Vector3 lastEndPosition,
                                        std::function<void()> callback) {
    if (_maskBg) _maskBg->SetAlpha(0);
    if (_particle) _particle->SetLocalScale({0, 0, 0});
    char name[32];
    std::snprintf(name, sizeof name, "dice_icon_%02d", level);
    if (newIcon) {
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Christmast", name)) newIcon->SetSprite(s);
        newIcon->transform()->SetLocalScale(Vector3::one() * (0.75f / 1.5f * 0.9f));
    }
    StartCoroutine(Flight(startPosition, true, lastEndPosition, std::move(callback)));
}

engine::Routine MonopolyNewItem::Flight(Vector3 startPosition, bool saveDog, Vector3 lastEndPosition,
                                        std::function<void()> callback) {
    if (!newIcon) co_return;
    engine::Transform* icon = newIcon->transform();
    // The icon's resting place is the flight's target, so it must be read before the icon is moved
    // to the start.
    const Vector3 home = icon->localPosition();
    const Vector3 start = LocalOf(startPosition);
    icon->SetLocalPosition(start);
    co_await engine::Wait::NextFrame();
    const std::vector<Vector2> points = FlightPoints({start.x, start.y}, {home.x, home.y});
    bool landed = false;
    engine::Sequence fly = Tween::Sequence();
    fly.Append(Tween::To(
                   [icon, points, home](float t) {
                       if (points.empty()) return icon->SetLocalPosition(home);
                       // Maps progress to a position between two samples. With 5 points and t 0.6,
                       // f is 2.4, so the icon is 40 percent of the way from point 2 to point 3.
                       // The min calls keep both indexes in range when t reaches 1.
                       const float f = t * static_cast<float>(points.size() - 1);
                       const size_t i = std::min(points.size() - 1, static_cast<size_t>(f));
                       const size_t j = std::min(points.size() - 1, i + 1);
                       const Vector2 p = points[i] + (points[j] - points[i]) * (f - static_cast<float>(i));
                       icon->SetLocalPosition({p.x, p.y, 0});
                   },
                   0.0f, 1.0f, 0.5f)
                   .SetEase(engine::Ease::OutSine));
    fly.Join(Tween::DOScale(icon, 1.0f, 0.5f).SetEase(engine::Ease::OutSine));
    fly.OnComplete([&landed] { landed = true; });
    fly.SetLink(gameObject());
    // Holds the coroutine until the flight's completion callback sets the flag; the background and
    // particle effects start only after landing.
    co_await engine::Wait::Until([&landed] { return landed; });
    if (_maskBg) Tween::DOFade(_maskBg.get(), 1.0f, 0.2f).SetLink(gameObject());
    if (_particle) Tween::DOScale(_particle.get(), 150.0f, 0.2f).SetLink(gameObject());
    co_await engine::Wait::Seconds(1.2f);
    if (_maskBg) Tween::DOFade(_maskBg.get(), 0.0f, 0.2f).SetEase(engine::Ease::InCirc).SetLink(gameObject());
    if (_particle) Tween::DOScale(_particle.get(), 0.0f, 0.2f).SetEase(engine::Ease::InCirc).SetLink(gameObject());
    if (!saveDog) {
        Tween::DOScale(icon, 0.0f, 0.2f).SetEase(engine::Ease::InCirc).SetLink(gameObject());
        // Longer than the 0.2 second shrink above, so the effects finish before the panel goes. In
        // this variant the panel is removed first and the callback follows.
        co_await engine::Wait::Seconds(0.4f);
        UIManager::Instance().RemovePanel(kPanelName, {}, true);
        if (callback) callback();
        co_return;
    }
    Tween::DOScale(icon, 0.36f, 0.5f).SetLink(gameObject());
    Tween::DOLocalMove(icon, LocalOf(lastEndPosition), 0.5f).SetLink(gameObject());
    // Matches the length of the move and shrink, so the callback fires as the icon reaches its
    // last position. Here the panel outlives the callback by two frames.
    co_await engine::Wait::Seconds(0.5f);
    if (callback) callback();
    co_await engine::Wait::Frames(2);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- How to play ---------------------------------------------------------------------------------

void MonopolyTipView::Awake() {
    UIPanel::Awake();
    // Only the width changes; the current height is passed back unchanged.
    if (UIRoot::IsLogicPad() && _continueLine) _continueLine->SetSizeDelta({1080, _continueLine->sizeDelta().y});
}

void MonopolyTipView::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
    struct Entry {
        engine::Transform* tf;
        float scaleTime, scaleDelay, fadeTime, fadeDelay;
    };
    // Gives null for an index the list doesn't have, and the loop below skips null entries, so a
    // layout with fewer steps or arrows still works.
    auto at = [](const std::vector<engine::Ref<engine::Transform>>& v, size_t i) -> engine::Transform* {
        return i < v.size() ? v[i].get() : nullptr;
    };
    // Times are in seconds and overlap, so the steps appear as a wave. The third step runs from
    // 0.4 to 1.0, and the continue line finishes fading last, at 0.9 + 0.5 = 1.4.
    const Entry entries[] = {
        {at(_steps, 0), 0.4f, 0.0f, 0.4f, 0.0f},     {at(_stepTexts, 0), 0.4f, 0.2f, 0.4f, 0.0f},
        {at(_arrows, 0), 0.4f, 0.2f, 0.4f, 0.2f},    {at(_steps, 1), 0.6f, 0.2f, 0.6f, 0.2f},
        {at(_stepTexts, 1), 0.6f, 0.4f, 0.6f, 0.2f}, {at(_arrows, 1), 0.4f, 0.6f, 0.4f, 0.4f},
        {at(_steps, 2), 0.6f, 0.4f, 0.6f, 0.4f},     {at(_stepTexts, 2), 0.6f, 0.6f, 0.6f, 0.4f},
        {_continueLine.get(), 0.5f, 0.5f, 0.5f, 0.9f},
    };
    for (const Entry& e : entries) {
        if (!e.tf) continue;
        auto* group = e.tf->gameObject()->GetComponent<engine::CanvasGroup>();
        // Fading needs a CanvasGroup, so one is added to elements that have none.
        if (!group) group = e.tf->gameObject()->AddComponent<engine::CanvasGroup>();
        e.tf->SetLocalScale({0, 0, 0});
        group->SetAlpha(0);
        Tween::DOScale(e.tf, 1.0f, e.scaleTime).SetDelay(e.scaleDelay).SetEase(engine::Ease::OutBack).SetLink(gameObject());
        Tween::DOFade(group, 1.0f, e.fadeTime).SetDelay(e.fadeDelay).SetLink(gameObject());
    }
}

void MonopolyTipView::Close() {
    // Lets the callback and the removal happen once, however many times the button is pressed.
    if (closed_) return;
    closed_ = true;
    if (auto close = std::move(CloseCallback)) close();
    CloseCallback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- Last chance and the waiting notice ----------------------------------------------------------

void MonopolyLastChanceView::Start() {
    UIPanel::Start();
    UiServices::Instance().PlaySound("SoundCommon/PopUp");
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(true); });
    if (_giveUpBtn) AddButtonClick(_giveUpBtn.get(), [this] { Close(true); });
    if (_mergeBtn)
        AddButtonClick(_mergeBtn.get(), [this] {
            // Merging runs while the panel is still open. The panel then closes with false, so
            // choosing to merge doesn't also report a plain close.
            if (auto merge = merge_) merge();
            Close(false);
        });
}

void MonopolyLastChanceView::Close(bool withCallback) {
    if (closed_) return;
    closed_ = true;
    Action close = std::move(CloseCallback);
    // A moved-from std::function has an unspecified value, so the member is emptied explicitly.
    // When withCallback is false, the callback is discarded without being called.
    CloseCallback = nullptr;
    if (withCallback && close) close();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void MonopolyWaitStartView::Start() {
    UIPanel::Start();
    if (_tipText) _tipText->SetActive(false);
    UiServices::Instance().PlaySound("SoundCommon/PopUp");
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
    if (_greatBtn) AddButtonClick(_greatBtn.get(), [this] { Close(); });
}

void MonopolyWaitStartView::Close() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

}  // namespace tessavel
