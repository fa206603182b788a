// The shaped piece's hints and effects: the grid piece's, with the image's materials switched
// while a flash shows or a member flies, and nothing on a frame piece but the border flash, the
// hint flight and the magnet. What both kinds share is in PieceEffectOps.h; the hint flight and
// the magnet drop-in are the shaped piece's own.
#include <cmath>
#include <memory>

#include "board/core/MagnetOffer.h"
#include "board/core/PieceEffectOps.h"
#include "engine/core/Time.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;
namespace fx = pieceeffects;
using Ops = PieceEffectOps;

void PieceForRound::StopFlashes() {
    Ops::StopFlashes(*this);
}
void PieceForRound::EndEffects(bool destroying) {
    Ops::EndEffects(*this, destroying);
}
void PieceForRound::DoFade() {
    Ops::DoFade(*this);
}
void PieceForRound::Blink(Vector3 localPosition, bool center) {
    Ops::Blink(*this, localPosition, center);
}
void PieceForRound::BlinkEnd(float delay) {
    Ops::BlinkEnd(*this, delay);
}
void PieceForRound::ShowBorderBlink(float delayTime) {
    Ops::ShowBorderBlink(*this, delayTime);
}
void PieceForRound::HintBink(Vector3 centerLocalPosition) {
    Ops::HintBink(*this, centerLocalPosition);
}
void PieceForRound::StopHintBlink() {
    Ops::StopHintBlink(*this);
}
void PieceForRound::OnlyPlayParticle() {
    Ops::OnlyPlayParticle(*this);
}
void PieceForRound::PlayDiffuseAnim(Vector2 screenPosition) {
    Ops::PlayDiffuseAnim(*this, screenPosition);
}
void PieceForRound::PlayGoonDiffuseAnim(engine::Transform* currTransform) {
    Ops::PlayGoonDiffuseAnim(*this, currTransform);
}
void PieceForRound::ResetClickAnim() {
    Ops::ResetClickAnim(*this);
}
void PieceForRound::ForceStopClickAnim() {
    Ops::ForceStopClickAnim(*this);
}
void PieceForRound::UpdateDiffuseAnimScale(engine::Transform* target) {
    Ops::UpdateDiffuseAnimScale(*this, target);
}

float PieceForRound::Hint() {
    LevelGameData* level = this->level();
    if (level) level->CanAutoHint = false;
    auto sounded = std::make_shared<bool>(false);
    std::vector<engine::Ref<PieceForRound>> members;
    for (auto& [cell, member] : JointPieces()) members.push_back(member);
    for (auto& ref : members)
        if (PieceForRound* m = ref.get()) Ops::Ready(m);

    // Each member flies its own way at the same speed; no input lock.
    float longest = 0;
    for (auto& ref : members) {
        PieceForRound* m = ref.get();
        engine::RectTransform* rect = m ? m->RectTrans.get() : nullptr;
        if (!rect) continue;
        Ops::Upright(m);
        const float time = Vector3::Distance(rect->localPosition(), m->GetCompletePosition()) / 1500.0f;
        longest = std::max(longest, time);
        if (m->rawIcon) m->rawIcon->SetMaterial(m->TopUI);
        engine::Tween::DOLocalMove(rect, m->GetCompletePosition(), time)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([ref, sounded] {
                PieceForRound* p = ref.get();
                if (!p) return;
                p->SetTopUI(false);
                LevelGameData* l = p->level();
                Ops::LockHome(p, l, false);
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
    return longest;
}

void PieceForRound::MagnetHint() {
    Ops::MagnetHint(*this);
}

}  // namespace tessavel
