// The leaderboard screen's rise: when the player's place improved since the screen last showed it,
// the player's row is lifted out of its old place, a copy of it travels up while the list scrolls
// along and its number counts down, the opponents it passes keep their old numbers until it lands,
// the podium makes room when it reaches the top three, and the copy is put down with a burst of
// confetti. Touches are blocked throughout; at the end the manager's places are synced, so the next
// opening shows no rise until the place improves again.
#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankUIPanel.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

constexpr const char* kLiftState = "ani_rank_current";
constexpr const char* kArrivalState = "ani_rank_new";
constexpr float kListRowSlide = 156;

RankManager& Rank() {
    return RankManager::Instance();
}

engine::RectTransform* Rect(engine::Transform* t) {
    return static_cast<engine::RectTransform*>(t);
}

// The scroll tween of a leg, from wherever the list is.
engine::Tweener ScrollTo(RecyclingList* list, float to, float time, engine::Ease ease) {
    // Both closures test the ref on every step, so the tween does nothing once it reads null.
    engine::Ref<RecyclingList> ref = list;
    return engine::Tween::To([ref] { return ref ? ref->ScrollPosition() : 0.0f; },
                             [ref](float v) {
                                 if (ref) ref->SetScrollPosition(v);
                             },
                             to, time)
        .SetEase(ease)
        .SetTarget(list);
}

}  // namespace

// Places 1 to 3 are fixed podium rows; from 4 on the row is a recycled cell. Null means a place
// below 1, no list, or no live row cell at that index, so callers test the result or fall back to
// GetTargetItemWorldPosition.
RankListItem* RankUIPanel::RowOfPlace(int place) const {
    if (place >= 1 && place <= 3) return _topThreeRankListItems[std::size_t(place - 1)].get();
    if (place < 4 || !_scroller) return nullptr;
    return dynamic_cast<RankListItem*>(_scroller->GetCellViewAtDataIndex(rank::RowCellIndex(place)));
}

float RankUIPanel::WorldDistance(engine::Vector3 a, engine::Vector3 b) const {
    // The panel's own space is the canvas's.
    const engine::Vector3 la = transform()->InverseTransformPoint(a), lb = transform()->InverseTransformPoint(b);
    // The depth is dropped and the panel's units are divided back, so the result does not depend
    // on the panel's scale. The landing times are worked out from this distance.
    return engine::Vector2::Distance({la.x, la.y}, {lb.x, lb.y}) / rank::kRiseCanvasUnitsPerWorldUnit;
}

RankShowData RankUIPanel::PlayerRecord(int comboPlace) const {
    RankShowData record;
    // Id -1 marks the player, here and in the rows. The count is looked up by place, not by Id: it
    // is the player's own only once Taiqi has put the player's row at that place.
    record.Id = -1;
    if (const UserData* user = GameDataManager::Instance().UserData.get()) {
        record.HeadId = user->HeadId;
        record.HeadFrameId = user->HeadFrameId;
        record.Name = user->UserName.value_or("");
    }
    if (comboPlace >= 1 && comboPlace <= int(_rankShowDataList.size()))
        record.ComboCount = _rankShowDataList[std::size_t(comboPlace - 1)].ComboCount;
    return record;
}

void RankUIPanel::ReloadKeepingPosition() {
    if (_scroller) _scroller->ReloadData(_scroller->NormalizedScrollPosition());
}

void RankUIPanel::ResetPodiumFromList() {
    for (int i = 0; i < 3; ++i) {
        RankListItem* row = _topThreeRankListItems[std::size_t(i)].get();
        if (!row || i >= int(_rankShowDataList.size())) continue;
        // The podium rows are not part of the scroller, so a reload does not touch them. This
        // refills them from the reordered list and shows again the ones that Taiqi or PodiumStep
        // hid.
        row->SetIndex(i + 1, _rankShowDataList[std::size_t(i)], false, false, false, nullptr);
        row->gameObject()->SetActive(true);
        row->SetVisible(true);
    }
}

void RankUIPanel::HideOverlayRows() {
    for (const auto& row : _rankUpThreeRankListItems)
        if (row) row->gameObject()->SetActive(false);
}

engine::RectTransform* RankUIPanel::CelebrationEffect() const {
    return UIRoot::IsLogicPad() && _rankUpOverParticlePad ? _rankUpOverParticlePad.get()
                                                          : _rankUpOverParticle.get();
}

void RankUIPanel::ShowCelebration() {
    engine::RectTransform* effect = CelebrationEffect();
    if (!effect) return;
    effect->gameObject()->SetActive(true);
    if (auto* fx = effect->gameObject()->GetComponent<engine::UIParticleSystem>()) fx->Play();
}

void RankUIPanel::PlayRankUpState(const char* state) {
    if (!_rankUpAnimator) return;
    _rankUpAnimator->SetEnabled(true);
    // Time 0 plays the state from its beginning, even when the animator already stands in it.
    _rankUpAnimator->Play(state, 0, 0.0f);
}

engine::Routine RankUIPanel::StartLevelUp() {
    UIManager::Instance().ShowPanel(rank::kIgnoreTouchPanel, {}, false);
    _riseBlocksTouches = true;
    // The four steps share _preRankIndex, _nowRankIndex and the copy, and each relies on the one
    // before: the copy is made, the list is reordered, the copy travels, then the real rows take
    // over.
    co_await WaitLevelUp();
    co_await Taiqi();
    co_await MoveUp();
    co_await FangXia();
    UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false);
    _riseBlocksTouches = false;
    RankManager& rank = Rank();
    // The sync comes first because the next two lines copy NowRankIndex. With all three places
    // equal there is no difference left to show as a rise.
    rank.SyncRankIndex();
    rank.SetPreRankIndex(rank.NowRankIndex());
    rank.SetLastShowRankIndex(rank.NowRankIndex());
    _levelUpEnd = true;
}

engine::Routine RankUIPanel::WaitLevelUp() {
    co_await engine::Wait::Seconds(0.1f);
    _showRankUp = true;
    // A place outside the board, such as 0, counts as the last one, 100.
    if (_preRankIndex < 1 || _preRankIndex > 100) _preRankIndex = 100;

    RankListItem* start = RowOfPlace(_preRankIndex);
    // When the old place has no live cell, the lowest live row stands in for it. With 100 rows the
    // search runs from cell 192 down to 0; cells that are not rows fail the cast and are passed
    // over.
    if (!start && _scroller)
        for (int c = 2 * int(_rankShowDataList.size()) - 8; c >= 0 && !start; --c)
            start = dynamic_cast<RankListItem*>(_scroller->GetCellViewAtDataIndex(c));
    // Hidden because the copy is about to lie exactly on top of it.
    if (start) start->SetVisible(false);

    if (_rankUpTransform) {
        _rankUpTransform->gameObject()->SetActive(true);
        if (start) _rankUpTransform->SetPosition(start->transform()->position());
    }
    if (mRankListItem && _rankUpItemRootTransform) {
        engine::GameObject* copy = mRankListItem->Instantiate(_rankUpItemRootTransform.get(), false);
        // With a neutral scale and position under its root the copy follows the holder,
        // _rankUpTransform, which is the object that the later steps move.
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalPosition({0, 0, 0});
        _moveUpRankListItem = copy->GetComponent<RankListItem>();
    }
    if (_moveUpRankListItem)
        _moveUpRankListItem->SetIndex(_preRankIndex, PlayerRecord(_preRankIndex), false, false, false, nullptr);

    // The copy and the light strips are stretched to the panel's present width, keeping their own
    // heights; on a pad the strips are 25 units wider than the row.
    const float w = static_cast<engine::RectTransform*>(transform())->rect().width;
    if (_moveUpRankListItem) {
        auto* rt = Rect(_moveUpRankListItem->transform());
        rt->SetSizeDelta({w, rt->sizeDelta().y});
    }
    const float light = w + (UIRoot::IsLogicPad() ? 25.0f : 0.0f);
    for (engine::RectTransform* strip : {_rankUpLight1.get(), _rankUpLight2.get()})
        if (strip) strip->SetSizeDelta({light, strip->sizeDelta().y});
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine RankUIPanel::Taiqi() {
    PlayRankUpState(kLiftState);
    co_await engine::Wait::Seconds(0.5f);

    // The new order; rows between the two places show the old numbers (and, above the podium,
    // the old records) until the copy lands.
    const int o = _preRankIndex, n = _nowRankIndex;
    const int rows = int(_rankShowDataList.size());
    int self = -1;
    for (int i = 0; i < rows; ++i)
        if (_rankShowDataList[std::size_t(i)].Id == -1) self = i;
    if (self >= 0 && n >= 1 && n <= rows) {
        // Copied out before the erase, which would invalidate a reference. From place 50 to 10,
        // the row leaves index 49 and enters at 9, and the rows at 9 to 48 move to 10 to 49. If it
        // already stands at n - 1, nothing changes.
        const RankShowData record = _rankShowDataList[std::size_t(self)];
        _rankShowDataList.erase(_rankShowDataList.begin() + self);
        _rankShowDataList.insert(_rankShowDataList.begin() + (n - 1), record);
    }
    // Set before the reload, and cleared in MoveUpEnd before the next one.
    _showLittleRank = true;
    ReloadKeepingPosition();
    co_await engine::Wait::NextFrame();

    // A start on the podium needs no scrolling: only the old podium row is hidden, since the copy
    // stands for it.
    if (o < 4) {
        if (RankListItem* podium = RowOfPlace(o)) podium->SetVisible(false);
        co_return;
    }
    // The jump to the old place needs a frame before its cell can be looked up.
    if (_scroller) _scroller->SetScrollPosition(GetMoveDistance(o));
    co_await engine::Wait::NextFrame();
    if (RankListItem* old = RowOfPlace(o)) {
        // The row at the old place shows only if the landing is in the list and the start is above
        // the centre rank or the climb is short enough. From 60 to 10, the climb of 50 must not
        // exceed GetMaxShowRankListCount(). A podium landing hides it in every case.
        const bool shown = n >= 4 && (o < GetCenterRank() || o - n <= GetMaxShowRankListCount());
        old->SetVisible(shown);
    }
}

engine::Routine RankUIPanel::MoveUp() {
    const int o = _preRankIndex, n = _nowRankIndex;
    RankListItem* copy = _moveUpRankListItem.get();
    engine::RectTransform* holder = _rankUpTransform.get();
    // This distance between places 1 and 2 is used below as a number of seconds; it is 1 when
    // either row is missing.
    float podiumWait = 1;
    if (_topThreeRankListItems[0] && _topThreeRankListItems[1])
        podiumWait = WorldDistance(_topThreeRankListItems[0]->transform()->position(),
                                   _topThreeRankListItems[1]->transform()->position());

    const float scroll = _scroller ? _scroller->ScrollPosition() : 0.0f;
    const rank::RisePlan plan = rank::PlanRise(Geometry(), o, n, scroll, podiumWait);
    if (plan.target != rank::RiseTarget::None && holder) {
        // Starting from the holder's own position means that a missing centre transform gives a
        // move that goes nowhere.
        engine::Vector3 to = holder->position();
        if (plan.target == rank::RiseTarget::ListCentre && _listCenterTransform)
            to = _listCenterTransform->position();
        else if (plan.target == rank::RiseTarget::PlaceRow)
            to = RowOfPlace(plan.targetPlace) ? RowOfPlace(plan.targetPlace)->transform()->position()
                                              : GetTargetItemWorldPosition(plan.targetPlace);
        else if (plan.target == rank::RiseTarget::PlaceSpot)
            to = GetTargetItemWorldPosition(plan.targetPlace);
        // Not awaited: the copy flies and its number counts while the scroll legs below run one
        // after another.
        engine::Tween::DOMove(holder, to, plan.copyTime).SetTarget(holder);
        if (copy) copy->ChangeIndexTo(plan.countTo, plan.copyTime);
    }
    for (const rank::RiseLeg& leg : plan.legs) {
        if (!_scroller) break;
        const std::shared_ptr<engine::IWaitable> done =
            ScrollTo(_scroller.get(), leg.to, leg.time, leg.ease).WaitForCompletion();
        co_await engine::Wait::For(done);
    }
    if (plan.wait > 0) co_await engine::Wait::Seconds(plan.wait);

    // Only cases A and D still have a landing to do here; the others go straight to MoveUpEnd.
    if (plan.kind == rank::RiseCase::A || plan.kind == rank::RiseCase::D) {
        if (n >= 4) {
            // Measured now, not before the legs, because scrolling has moved the row.
            RankListItem* cell = RowOfPlace(n);
            const engine::Vector3 to = cell ? cell->transform()->position() : GetTargetItemWorldPosition(n);
            const float t = holder ? rank::LandingTime(WorldDistance(holder->position(), to))
                                   : 0.0f;
            if (holder) engine::Tween::DOMove(holder, to, t).SetTarget(holder);
            if (copy) copy->ChangeIndexTo1(n, t);
            co_await engine::Wait::Seconds(t);
        } else {
            if (o >= 4) {
                // Everyone from place 4 up to the old place moves down a row, and the copy lands on 4.
                for (int p = 4; p < o; ++p)
                    if (RankListItem* cell = RowOfPlace(p)) cell->MoveAnchorTowardDown(kListRowSlide, 0);
                RankListItem* four = RowOfPlace(4);
                const engine::Vector3 to = four ? four->transform()->position() : GetTargetItemWorldPosition(4);
                const float t = holder ? rank::LandingTime(WorldDistance(holder->position(), to))
                                       : 0.0f;
                if (holder) engine::Tween::DOMove(holder, to, t).SetTarget(holder);
                // The number is done podiumWait seconds before the landing: a flight of 3 with a
                // wait of 1 counts for 2. A shorter flight than the wait gives 0.
                if (copy) copy->ChangeIndexTo1(4, std::max(0.0f, t - podiumWait));
                if (four) four->MoveAnchorTowardDown(kListRowSlide, 0);
                co_await engine::Wait::Seconds(t);
            }
            co_await PodiumStep();
        }
    }
    co_await MoveUpEnd();
}

engine::Routine RankUIPanel::PodiumStep() {
    const int o = _preRankIndex, n = _nowRankIndex;
    RankListItem* copy = _moveUpRankListItem.get();
    engine::RectTransform* holder = _rankUpTransform.get();
    RankListItem* target = RowOfPlace(n);
    float t1 = 0;
    if (holder && target) {
        t1 = rank::LandingTime(WorldDistance(holder->position(), target->transform()->position()));
        engine::Tween::DOMove(holder, target->transform()->position(), t1).SetTarget(holder);
    }
    float h = 0;
    RankListItem* below = n == 3 ? RowOfPlace(4) : RowOfPlace(n + 1);
    if (target && below)
        h = rank::LandingTime(WorldDistance(below->transform()->position(), target->transform()->position()));
    // The podium rows from place 2 up to the new place each move down one podium step.
    for (int l = 1, k = 0; l >= n - 1; --l, ++k) {
        RankListItem* overlay = _rankUpThreeRankListItems[std::size_t(l)].get();
        RankListItem* podium = _topThreeRankListItems[std::size_t(l)].get();
        if (!overlay || !podium) continue;
        // The overlay carries the podium row's old record and does the moving. The real row stays
        // in position, hidden, until ResetPodiumFromList fills it.
        overlay->SetIndex(l + 1, podium->GetRankShowData(), true, false, false, nullptr);
        overlay->gameObject()->SetActive(true);
        // With h = 0.5 and a start below the podium, place 2 leaves after 0.5 s and place 1 after
        // 1 s. From place 3 these become 0 and 0.5, and from 2 to 1 both leave at once.
        const float delay = o == 2 && n == 1 ? 0.0f : h * float(o > 3 ? k + 1 : k);
        overlay->MoveAnchorTowardDown(rank::kPodiumPitch, delay);
        podium->SetVisible(false);
    }
    if (copy) copy->ChangeIndexTo1(n, t1);
    // A start at place 3 or lower also pushes place 3 off the podium, by a list row's height and
    // without delay.
    if (o >= 3) {
        RankListItem* overlay = _rankUpThreeRankListItems[2].get();
        RankListItem* podium = _topThreeRankListItems[2].get();
        if (overlay && podium) {
            overlay->SetIndex(3, podium->GetRankShowData(), true, false, false, nullptr);
            overlay->gameObject()->SetActive(true);
            overlay->MoveAnchorTowardDown(kListRowSlide, 0);
            podium->SetVisible(false);
        }
    }
    // Waits for the slower of the copy and one podium step: t1 = 0.4 and h = 0.3 give 0.5 s.
    co_await engine::Wait::Seconds(std::max(t1, h + 0.2f));
}

engine::Routine RankUIPanel::MoveUpEnd() {
    const int n = _nowRankIndex;
    _showRankUp = false;
    _showLittleRank = false;
    if (n >= 4) {
        if (_moveUpRankListItem)
            _moveUpRankListItem->SetIndex(n, PlayerRecord(n), false, false, false, nullptr);
        ReloadKeepingPosition();
        ResetPodiumFromList();
        HideOverlayRows();
        co_await engine::Wait::Seconds(0.5f);
    } else {
        // On the podium the overlays keep standing during the celebration; the reload waits for
        // FangXia. In the list the order is the other way round.
        PlayRankUpState(kArrivalState);
        ShowCelebration();
        co_await engine::Wait::Seconds(1.0f);
    }
}

engine::Routine RankUIPanel::FangXia() {
    const int n = _nowRankIndex;
    if (n >= 4) {
        PlayRankUpState(kArrivalState);
        ShowCelebration();
        co_await engine::Wait::Seconds(0.5f);
        if (RankListItem* cell = RowOfPlace(n)) {
            // The real row shows before the copy above it is switched off, so the place is not
            // left empty.
            cell->SetVisible(true);
            cell->ShowParticle(CelebrationEffect());
        }
    } else {
        // The real podium rows are filled and shown before the overlays that cover for them go
        // away.
        ReloadKeepingPosition();
        ResetPodiumFromList();
        if (RankListItem* podium = RowOfPlace(n)) podium->ShowParticle(CelebrationEffect());
        HideOverlayRows();
    }
    if (_rankUpTransform) _rankUpTransform->gameObject()->SetActive(false);
    ShowRankLineTip();
}

engine::Routine RankUIPanel::OnlyShowParticle() {
    co_await engine::Wait::NextFrame();
    // Tested after the frame's wait, so clearing the flag in the meantime cancels the effect.
    if (!_showParticle) co_return;
    ShowCelebration();
    RankListItem* row = RowOfPlace(_nowRankIndex);
    if (row)
        row->ShowParticle(CelebrationEffect());
    else if (engine::RectTransform* effect = CelebrationEffect())
        effect->gameObject()->SetActive(false);
}

}  // namespace tessavel
