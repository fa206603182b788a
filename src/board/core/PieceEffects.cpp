// The grid piece's hints and effects: flashes, the hint pulse, the hint flight, the magnet
// drop-in, the star and light particles and the tap ripple. What both kinds share is in
// PieceEffectOps.h; the hint flight and the magnet drop-in are the grid piece's own.
#include <cmath>
#include <memory>

#include "board/core/BoardPlayServices.h"
#include "board/core/MagnetOffer.h"
#include "board/core/PieceEffectOps.h"
#include "engine/core/Time.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;
namespace fx = pieceeffects;
using Ops = PieceEffectOps;

void Piece::StopFlashes() {
    Ops::StopFlashes(*this);
}
void Piece::EndEffects(bool destroying) {
    Ops::EndEffects(*this, destroying);
}
void Piece::DoFade() {
    Ops::DoFade(*this);
}
void Piece::Blink(Vector3 localPosition, bool center) {
    Ops::Blink(*this, localPosition, center);
}
void Piece::BlinkEnd(float delay) {
    Ops::BlinkEnd(*this, delay);
}
void Piece::ShowBorderBlink(float delayTime) {
    Ops::ShowBorderBlink(*this, delayTime);
}
void Piece::HintBink(Vector3 centerLocalPosition) {
    Ops::HintBink(*this, centerLocalPosition);
}
void Piece::StopHintBlink() {
    Ops::StopHintBlink(*this);
}
void Piece::OnlyPlayParticle() {
    Ops::OnlyPlayParticle(*this);
}
void Piece::PlayDiffuseAnim(Vector2 screenPosition) {
    Ops::PlayDiffuseAnim(*this, screenPosition);
}
void Piece::PlayGoonDiffuseAnim(engine::Transform* currTransform) {
    Ops::PlayGoonDiffuseAnim(*this, currTransform);
}
void Piece::ResetClickAnim() {
    Ops::ResetClickAnim(*this);
}
void Piece::ForceStopClickAnim() {
    Ops::ForceStopClickAnim(*this);
}
void Piece::UpdateDiffuseAnimScale(engine::Transform* target) {
    Ops::UpdateDiffuseAnimScale(*this, target);
}

float Piece::Hint(std::function<void()> callback) {
    LevelGameData* level = this->level();
    if (level) level->CanAutoHint = false;
    struct Shared {
        bool sounded = false;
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
    const float time = distance / 1500.0f;
    if (level) PlayInputLock(time);

    const bool selfBorder = TemplateData.IsBorder();
    engine::Ref<Piece> hinted(this);
    for (auto& ref : members) {
        Piece* m = ref.get();
        if (!m) continue;
        if (level && m != this && !selfBorder && m->TemplateData.IsBorder()) level->PutBackBorderPiece = ref;
        Ops::Upright(m);
        auto complete = [ref, hinted, shared, callback] {
            Piece* p = ref.get();
            if (!p) return;
            LevelGameData* l = p->level();
            Ops::LockHome(p, l, false);
            if (!shared->sounded) {
                shared->sounded = true;
                Ops::PlayCompleteFeedback();
            }
            if (l && l->CanRecordUnCompletePieceList && l->RecordUnCompletePieceList)
                for (auto& list : *l->RecordUnCompletePieceList)
                    if (list) list->clear();
            GameTools::CheckGetMagnet(p->transform()->position(), true);
            if (++shared->completed == 1 && callback) callback();
            if (p != hinted.get()) p->OnlyPlayParticle();
        };
        engine::RectTransform* rect = m->RectTrans.get();
        if (!rect) continue;
        engine::Tween::DOLocalMove(rect, m->GetCompletePosition(), time)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete(complete);
    }
    return time;
}

void Piece::MagnetHint() {
    Ops::MagnetHint(*this);
}

}  // namespace tessavel
