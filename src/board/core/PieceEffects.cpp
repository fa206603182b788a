// The pieces' hints and effects: flashes, the hint pulse, the magnet drop-in, the star and light
// particles and the tap ripple, written once in PieceEffectOps.h; and the hint flights, which the
// kinds fly apart: the grid group flies as one over the time of its farthest member with input
// locked, each shaped member flies its own time on top of the board, without a lock.
#include <cmath>
#include <memory>

#include "board/core/BoardPlayServices.h"
#include "board/core/MagnetOffer.h"
#include "board/core/PieceEffectOps.h"
#include "engine/core/Time.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;
using Ops = PieceEffectOps;

// The members from here to the instantiations hold no logic of their own: self() passes the piece
// on as its concrete kind P, so one body in Ops serves both kinds.
template <class P>
void PieceEffectsOf<P>::StopFlashes() {
    Ops::StopFlashes(self());
}
template <class P>
void PieceEffectsOf<P>::EndEffects(bool destroying) {
    Ops::EndEffects(self(), destroying);
}
template <class P>
void PieceEffectsOf<P>::DoFade() {
    Ops::DoFade(self());
}
template <class P>
void PieceEffectsOf<P>::Blink(Vector3 localPosition, bool center) {
    Ops::Blink(self(), localPosition, center);
}
template <class P>
void PieceEffectsOf<P>::BlinkEnd(float delay) {
    Ops::BlinkEnd(self(), delay);
}
template <class P>
void PieceEffectsOf<P>::ShowBorderBlink(float delayTime) {
    Ops::ShowBorderBlink(self(), delayTime);
}
template <class P>
void PieceEffectsOf<P>::HintBink(Vector3 centerLocalPosition) {
    Ops::HintBink(self(), centerLocalPosition);
}
template <class P>
void PieceEffectsOf<P>::StopHintBlink() {
    Ops::StopHintBlink(self());
}
template <class P>
void PieceEffectsOf<P>::MagnetHint() {
    Ops::MagnetHint(self());
}
template <class P>
void PieceEffectsOf<P>::OnlyPlayParticle() {
    Ops::OnlyPlayParticle(self());
}
template <class P>
void PieceEffectsOf<P>::PlayDiffuseAnim(Vector2 screenPosition) {
    Ops::PlayDiffuseAnim(self(), screenPosition);
}
template <class P>
void PieceEffectsOf<P>::PlayGoonDiffuseAnim(engine::Transform* currTransform) {
    Ops::PlayGoonDiffuseAnim(self(), currTransform);
}
template <class P>
void PieceEffectsOf<P>::ResetClickAnim() {
    Ops::ResetClickAnim(self());
}
template <class P>
void PieceEffectsOf<P>::ForceStopClickAnim() {
    Ops::ForceStopClickAnim(self());
}
template <class P>
void PieceEffectsOf<P>::UpdateDiffuseAnimScale(engine::Transform* target) {
    Ops::UpdateDiffuseAnimScale(self(), target);
}

// The template bodies live in this source, so other sources can only link against the kinds
// instantiated here. A further piece kind needs its own line.
template class PieceEffectsOf<Piece>;
template class PieceEffectsOf<PieceForRound>;

// Runs in two passes: the first readies the members and settles one flight time, the second starts
// the tweens with it. The work of landing is done in each tween's completion, after this call has
// returned.
float Piece::Hint(std::function<void()> callback) {
    LevelGameData* level = this->level();
    if (level) level->CanAutoHint = false;
    // One instance per call, owned jointly by the completions, since they outlive this stack
    // frame.
    struct Shared {
        bool sounded = false;
        // Counts members that landed and still exist; a destroyed one returns before it is
        // counted.
        int completed = 0;
    };
    auto shared = std::make_shared<Shared>();

    // A copy: the moves below do not change the group, but a handler of "PlaceGameView" may.
    std::vector<engine::Ref<Piece>> members;
    for (auto& [cell, member] : JointPieces()) members.push_back(member);

    float distance = 0;
    for (auto& ref : members) {
        Piece* m = ref.get();
        if (!m) continue;
        Ops::Ready(m);
        distance = std::max(distance, Vector3::Distance(transform()->localPosition(), GetCompletePosition()));
    }
    // The speed is 1500 local units per second, so a distance of 750 gives 0.5 s.
    const float time = distance / 1500.0f;
    if (level) PlayInputLock(time);

    const bool selfBorder = TemplateData.IsBorder();
    engine::Ref<Piece> hinted(this);
    for (auto& ref : members) {
        Piece* m = ref.get();
        if (!m) continue;
        // Noted only when the hinted piece is not itself a border piece. If several members
        // qualify, the last one visited stays recorded.
        if (level && m != this && !selfBorder && m->TemplateData.IsBorder()) level->PutBackBorderPiece = ref;
        Ops::Upright(m);
        // Captures refs rather than raw pointers, because a member may be destroyed while its
        // tween runs; the level is fetched again on landing for the same reason.
        auto complete = [ref, hinted, shared, callback] {
            Piece* p = ref.get();
            if (!p) return;
            LevelGameData* l = p->level();
            Ops::LockHome(p, l, false);
            if (!shared->sounded) {
                shared->sounded = true;
                Ops::PlayCompleteFeedback();
            }
            // Empties the inner lists but keeps the outer one and its entries.
            if (l && l->CanRecordUnCompletePieceList && l->RecordUnCompletePieceList)
                for (auto& list : *l->RecordUnCompletePieceList)
                    if (list) list->clear();
            GameTools::CheckGetMagnet(p->transform()->position(), true);
            // The callback fires at the first landing, not the last: with three members the count
            // goes 1, 2, 3 and only 1 matches. An empty callback is skipped.
            if (++shared->completed == 1 && callback) callback();
            if (p != hinted.get()) p->OnlyPlayParticle();
        };
        engine::RectTransform* rect = m->RectTrans.get();
        if (!rect) continue;
        // Every member gets the same duration and ease, so members with equal offsets from home
        // keep their formation on the way.
        engine::Tween::DOLocalMove(rect, m->GetCompletePosition(), time)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete(complete);
    }
    // Lets the caller wait out the flight; 0 when no member is alive.
    return time;
}

float PieceForRound::Hint() {
    LevelGameData* level = this->level();
    if (level) level->CanAutoHint = false;
    // On the heap because the completions share it after this function returns.
    auto sounded = std::make_shared<bool>(false);
    std::vector<engine::Ref<PieceForRound>> members;
    for (auto& [cell, member] : JointPieces()) members.push_back(member);
    // A pass of its own, so that every member is ready before the first one takes off.
    for (auto& ref : members)
        if (PieceForRound* m = ref.get()) Ops::Ready(m);

    // Each member flies its own way at the same speed; no input lock.
    float longest = 0;
    for (auto& ref : members) {
        PieceForRound* m = ref.get();
        engine::RectTransform* rect = m ? m->RectTrans.get() : nullptr;
        if (!rect) continue;
        Ops::Upright(m);
        // Measured per member: 300 units take 0.2 s and 1200 take 0.8 s, so this pair lands at
        // different moments and the function returns 0.8.
        const float time = Vector3::Distance(rect->localPosition(), m->GetCompletePosition()) / 1500.0f;
        longest = std::max(longest, time);
        // The flight material stays on until the landing handler calls SetTopUI(false).
        if (m->rawIcon) m->rawIcon->SetMaterial(m->TopUI);
        engine::Tween::DOLocalMove(rect, m->GetCompletePosition(), time)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([ref, sounded] {
                PieceForRound* p = ref.get();
                if (!p) return;
                p->SetTopUI(false);
                LevelGameData* l = p->level();
                Ops::LockHome(p, l, false);
                // The shortest flight normally lands first, so the feedback comes with it and
                // later landings stay silent.
                if (!*sounded) {
                    *sounded = true;
                    Ops::PlayCompleteFeedback();
                }
                if (l && l->CanRecordUnCompletePieceList && l->RecordUnCompletePieceList)
                    for (auto& list : *l->RecordUnCompletePieceList)
                        if (list) list->clear();
                GameTools::CheckGetMagnet(p->transform()->position(), true);
            });
    }
    // The time until the last member lands, or 0 if none took off.
    return longest;
}

}  // namespace tessavel
