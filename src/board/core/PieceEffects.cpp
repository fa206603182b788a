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
    LevelGameData* level = this->level();
    if (level) level->CanAutoHint = false;
    auto sounded = std::make_shared<bool>(false);
    std::vector<engine::Ref<Piece>> members;
    for (auto& [cell, member] : JointPieces()) members.push_back(member);
    const Vector2 half = level ? level->PieceSize / 2 : Vector2();

    for (auto& ref : members) {
        Piece* m = ref.get();
        if (!m) continue;
        Ops::Ready(m);
        Ops::Upright(m);
        if (m->RectTrans) {
            engine::Tween::Kill(m->RectTrans.get());
            m->RectTrans->SetLocalPosition(m->GetCompletePosition());
        }
        Ops::LockHome(m, level, true);

        if (engine::Graphic* image = m->refPiece()) {
            auto* rect = static_cast<engine::RectTransform*>(image->transform());
            engine::Tween::Kill(rect);
            fx::MovePivotInPlace(rect, {1, 1});
            rect->SetRotation(engine::Quaternion::Euler(20, 60, 0));
            const Vector3 end = rect->localPosition();
            rect->SetLocalPosition({end.x + half.x, end.y + half.y, end.z});
            engine::Tween::DOLocalMove(rect, end, 0.5f);
            engine::Ref<engine::RectTransform> imageRect(rect);
            engine::Tween::DORotate(rect, {0, 0, 0}, 0.5f).OnComplete([ref, imageRect, sounded] {
                if (engine::RectTransform* r = imageRect.get()) fx::MovePivotInPlace(r, {0.5f, 0.5f});
                Piece* p = ref.get();
                if (!p) return;
                p->OnlyPlayParticle();
                if (!*sounded) {
                    *sounded = true;
                    Ops::PlayCompleteFeedback();
                }
            });
        }
        if (m->canvasGroup) {
            engine::Tween::Kill(m->canvasGroup.get());
            m->canvasGroup->SetAlpha(0);
            engine::Tween::DOFade(m->canvasGroup.get(), 1.0f, 0.5f);
        }
    }
}

}  // namespace tessavel
