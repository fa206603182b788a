// The grid piece's hints and effects: flashes, the hint pulse, the hint flight, the magnet
// drop-in, the star and light particles and the tap ripple.
#include <cmath>
#include <memory>

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/MagnetOffer.h"
#include "board/core/PieceEffectServices.h"
#include "board/core/PieceEffectsCommon.h"
#include "board/core/PieceFlashClip.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;
namespace fx = pieceeffects;

namespace {

const char* const kCheckCompleteSound = "SoundGame/CheckComplete";
const char* const kResetClickAnim = "ResetClickAnim";

void PlayCompleteFeedback() {
    UiServices::Instance().PlaySound(kCheckCompleteSound, false);
    PieceEffectServices::Instance().feedback().PlayVibrationComplete();
}

engine::CanvasGroup* GroupOf(engine::RectTransform* image) {
    return image ? image->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

}  // namespace

void Piece::StopFlashes() {
    _fadeSequence.Kill();
    _fadeSequence = {};
    if (engine::RectTransform* blink = _imgBlink.get()) {
        blink->gameObject()->SetActive(false);
        engine::Tween::Kill(blink);
        if (auto* group = GroupOf(blink)) engine::Tween::Kill(group);
    }
    if (_maskIcon) _maskIcon->SetEnabled(false);
    if (_blinkBorder) _blinkBorder->gameObject()->SetActive(false);
}

void Piece::EndEffects(bool destroying) {
    _scaleSequence.Kill();
    _scaleSequence = {};
    if (destroying) {
        // The particles under the piece go with it.
        _fadeSequence.Kill();
        _fadeSequence = {};
        _particleTransform = _particleTransform1 = _clickParticleTransform = _hintParticleTransform = {};
        return;
    }
    StopFlashes();
    // A reloaded piece may show another outline.
    if (_maskIcon)
        if (auto* clip = _maskIcon->gameObject()->GetComponent<PieceFlashClip>()) clip->Invalidate();
    CancelInvoke(kResetClickAnim);
    fx::ReturnParticle(_clickParticleTransform, kPieceClickParticlePool);
    fx::ReturnParticle(_hintParticleTransform, kPieceClickParticlePool);
}

void Piece::DoFade() {
    StopFlashes();
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0);
    engine::Tween::DOFade(canvasGroup.get(), 1.0f, 0.2f);
}

void Piece::Blink(Vector3 localPosition, bool center) {
    PieceFlashClip::For(*this);
    engine::RectTransform* blink = _imgBlink.get();
    if (!blink) return;
    _fadeSequence.Kill();
    engine::Tween::Kill(blink);
    blink->gameObject()->SetActive(true);
    if (_maskIcon) _maskIcon->SetEnabled(true);
    engine::CanvasGroup* group = GroupOf(blink);
    if (group) {
        engine::Tween::Kill(group);
        group->SetAlpha(1);
    }
    if (_blinkBorder) _blinkBorder->gameObject()->SetActive(false);
    fx::Place(blink, localPosition, {1, 1, 1});

    if (center) {
        if (!_particleTransform && fx::HighQuality())
            _particleTransform = fx::TakeParticle(kPieceParticleStarKey, kPieceParticleStarPool, transform());
        if (engine::Transform* star = _particleTransform.get()) {
            star->gameObject()->SetActive(true);
            const float s = fx::StarScale(level());
            fx::Place(star, {}, {s, s, 1});
            GameTools::PlayParticleAnim(star);
        }
    }

    engine::Ref<Piece> self(this);
    _fadeSequence = engine::Tween::Sequence();
    _fadeSequence.Append(engine::Tween::DOScale(blink, 10.0f, 1.0f));
    if (group) _fadeSequence.Join(engine::Tween::DOFade(group, 0.0f, 1.0f));
    _fadeSequence.AppendInterval(1.0f).AppendCallback([self] {
        Piece* p = self.get();
        if (!p) return;
        p->_fadeSequence.Kill();
        p->_fadeSequence = {};
        if (engine::RectTransform* b = p->_imgBlink.get()) {
            engine::Tween::Kill(b);
            b->gameObject()->SetActive(false);
        }
        if (p->_maskIcon) p->_maskIcon->SetEnabled(false);
        if (engine::Transform* star = p->_particleTransform.get()) star->gameObject()->SetActive(false);
        EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
    });
    _fadeSequence.SetLink(gameObject());
}

void Piece::BlinkEnd(float delay) {
    engine::Ref<Piece> self(this);
    engine::Sequence sweep = engine::Tween::Sequence();
    sweep.AppendInterval(delay)
        .AppendCallback([self] {
            Piece* p = self.get();
            if (!p) return;
            if (!p->_particleTransform1 && fx::HighQuality()) {
                p->_particleTransform1 =
                    fx::TakeParticle(kPieceParticleLightKey, kPieceParticleLightPool, p->transform());
                if (engine::Transform* light = p->_particleTransform1.get()) {
                    const float s = fx::StarScale(p->level());
                    fx::Place(light, {}, {s, s, 1});
                }
            }
            if (engine::Transform* light = p->_particleTransform1.get()) GameTools::PlayParticleAnim(light);
        })
        .AppendInterval(0.5f)
        .AppendCallback([self] {
            if (Piece* p = self.get()) fx::ReturnParticle(p->_particleTransform1, kPieceParticleLightPool);
        });
    sweep.SetLink(gameObject());
}

void Piece::ShowBorderBlink(float delayTime) {
    PieceFlashClip::For(*this);
    _fadeSequence.Kill();
    if (_imgBlink) _imgBlink->gameObject()->SetActive(false);
    if (_maskIcon) _maskIcon->SetEnabled(false);
    engine::Image* border = _blinkBorder.get();
    if (!border) return;
    border->gameObject()->SetActive(false);
    engine::Tween::Kill(border);

    engine::Ref<Piece> self(this);
    _fadeSequence = engine::Tween::Sequence();
    _fadeSequence.AppendInterval(delayTime)
        .AppendCallback([self] {
            Piece* p = self.get();
            if (!p || !p->_blinkBorder) return;
            p->_blinkBorder->gameObject()->SetActive(true);
            if (p->_maskIcon) p->_maskIcon->SetEnabled(true);
            p->_blinkBorder->SetColor(engine::Color(1, 1, 1, 0));
        })
        .Append(engine::Tween::DOFade(border, 0.3f, 0.3f))
        .Append(engine::Tween::DOFade(border, 0.0f, 0.3f))
        .AppendCallback([self] {
            Piece* p = self.get();
            if (!p) return;
            p->_fadeSequence.Kill();
            p->_fadeSequence = {};
            if (p->_blinkBorder) p->_blinkBorder->gameObject()->SetActive(false);
            if (p->_maskIcon) p->_maskIcon->SetEnabled(false);
        });
    _fadeSequence.SetLink(gameObject());
}

void Piece::HintBink(Vector3 centerLocalPosition) {
    PieceFlashClip::For(*this);
    engine::RectTransform* rect = RectTrans.get();
    engine::RectTransform* blink = _imgBlink.get();
    if (!rect || !blink) return;
    _fadeSequence.Kill();
    _scaleSequence.Kill();
    engine::Tween::Kill(blink);
    engine::Tween::Kill(rect);
    rect->SetLocalScale({1, 1, 1});

    engine::Graphic* clickMask = refPieceMask();
    if (clickMask) {
        clickMask->gameObject()->SetActive(true);
        if (!_hintParticleTransform)
            _hintParticleTransform =
                fx::TakeParticle(kPieceClickParticleKey, kPieceClickParticlePool, clickMask->transform());
    }
    if (engine::Transform* hint = _hintParticleTransform.get()) {
        fx::Place(hint, {}, {1, 1, 1});
        UpdateDiffuseAnimScale(hint);
        GameTools::PlayParticleAnim(hint);
    }

    blink->gameObject()->SetActive(true);
    fx::Place(blink, {}, {1, 1, 1});
    engine::CanvasGroup* group = GroupOf(blink);
    if (group) {
        engine::Tween::Kill(group);
        group->SetAlpha(0);
    }
    if (_maskIcon) _maskIcon->SetEnabled(true);
    if (_blinkBorder) _blinkBorder->gameObject()->SetActive(false);

    if (JointPieces().size() > 1) {
        fx::PivotOntoCentre(rect, centerLocalPosition);
        if (engine::Transform* hint = _hintParticleTransform.get(); hint && rect->parent())
            hint->SetPosition(rect->parent()->TransformPoint(centerLocalPosition));
    }

    _scaleSequence = engine::Tween::Sequence();
    for (int i = 0; i < 3; ++i)
        _scaleSequence.Append(engine::Tween::DOScale(rect, 1.2f, 0.5f))
            .Append(engine::Tween::DOScale(rect, 1.0f, 0.5f));
    _scaleSequence.SetLink(gameObject());

    engine::Ref<Piece> self(this);
    _fadeSequence = engine::Tween::Sequence();
    if (group)
        for (int i = 0; i < 3; ++i)
            _fadeSequence.Append(engine::Tween::DOFade(group, 1.0f, 0.3f))
                .Append(engine::Tween::DOFade(group, 0.0f, 0.7f));
    _fadeSequence.AppendCallback([self] {
        Piece* p = self.get();
        if (!p) return;
        p->_fadeSequence.Kill();
        p->_fadeSequence = {};
        if (engine::RectTransform* b = p->_imgBlink.get()) {
            engine::Tween::Kill(b);
            if (auto* g = GroupOf(b)) engine::Tween::Kill(g);
        }
        if (p->_maskIcon) p->_maskIcon->SetEnabled(false);
    });
    _fadeSequence.SetLink(gameObject());
}

void Piece::StopHintBlink() {
    _scaleSequence.Kill();
    _scaleSequence = {};
    if (engine::RectTransform* rect = RectTrans.get()) {
        engine::Tween::Kill(rect);
        rect->SetLocalScale({1, 1, 1});
    }
    _fadeSequence.Kill();
    _fadeSequence = {};
    if (_imgBlink) _imgBlink->gameObject()->SetActive(false);
    if (_maskIcon) _maskIcon->SetEnabled(false);
    fx::RestoreCentrePivot(RectTrans.get());
    fx::ReturnParticle(_hintParticleTransform, kPieceClickParticlePool);
}

namespace {

// Turns the piece's image (and its click mask with it) upright.
void Upright(Piece* m) {
    if (engine::Graphic* image = m->refPiece())
        image->transform()->SetRotation(engine::Quaternion::identity());
    if (engine::Graphic* mask = m->refPieceMask())
        mask->transform()->SetRotation(engine::Quaternion::identity());
}

// A member taken out of whatever it showed, facing up, on the board's lower layer at scale 1.
void Ready(Piece* m) {
    m->StopHintBlink();
    if (m->LevelData) m->LevelData->CurPieceDirection = 0;
    EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(engine::Ref<Piece>(m)));
    m->transform()->SetLocalScale({1, 1, 1});
    for (auto& [cell, member] : m->JointPieces())
        if (Piece* other = member.get()) other->transform()->SetLocalScale({1, 1, 1});
}

// The member locks home: its join test runs next frame, queued with the level as owner.
void LockHome(Piece* m, LevelGameData* level, bool ignoreBlink) {
    if (level) {
        engine::Ref<Piece> ref(m);
        DelayTaskManager::Instance().DoNextFrame(
            [ref, ignoreBlink] {
                if (!ref.get()) return;
                EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                        PieceCollisionData{ref, true, ignoreBlink, false});
            },
            level->taskOwner());
    }
    if (m->StateMachine) m->StateMachine->SwitchState(PieceStateID::Complete, -1);
    EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
    if (level) level->CanAutoHint = false;
    EventManager::Instance().PostNameEvent(EventName::CheckAutoHint);
}

}  // namespace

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
        Ready(m);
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
        Upright(m);
        auto complete = [ref, hinted, shared, callback] {
            Piece* p = ref.get();
            if (!p) return;
            LevelGameData* l = p->level();
            LockHome(p, l, false);
            if (!shared->sounded) {
                shared->sounded = true;
                PlayCompleteFeedback();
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
        Ready(m);
        Upright(m);
        if (m->RectTrans) {
            engine::Tween::Kill(m->RectTrans.get());
            m->RectTrans->SetLocalPosition(m->GetCompletePosition());
        }
        LockHome(m, level, true);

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
                    PlayCompleteFeedback();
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

void Piece::OnlyPlayParticle() {
    if (!fx::HighQuality()) return;
    if (!_particleTransform)
        _particleTransform = fx::TakeParticle(kPieceParticleStarKey, kPieceParticleStarPool, transform());
    engine::Transform* star = _particleTransform.get();
    if (!star) return;
    star->gameObject()->SetActive(true);
    const float s = fx::StarScale(level());
    fx::Place(star, {}, {s, s, 1});
    GameTools::PlayParticleAnim(star);
    engine::Ref<Piece> self(this);
    engine::Sequence hide = engine::Tween::Sequence();
    hide.AppendInterval(1.0f).AppendCallback([self] {
        if (Piece* p = self.get())
            if (engine::Transform* t = p->_particleTransform.get()) t->gameObject()->SetActive(false);
    });
    hide.SetLink(gameObject());
}

void Piece::PlayDiffuseAnim(Vector2 screenPosition) {
    if (!fx::HighQuality()) return;
    engine::Graphic* clickMask = refPieceMask();
    if (!clickMask) return;
    auto* maskRect = static_cast<engine::RectTransform*>(clickMask->transform());
    Vector2 p;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(maskRect, screenPosition, UiCamera(), p);
    clickMask->gameObject()->SetActive(true);
    if (!_clickParticleTransform)
        _clickParticleTransform = fx::TakeParticle(kPieceClickParticleKey, kPieceClickParticlePool, maskRect);
    if (engine::Transform* tap = _clickParticleTransform.get()) {
        fx::Place(tap, {p.x, p.y, 0}, {1, 1, 1});
        UpdateDiffuseAnimScale(tap);
        GameTools::PlayParticleAnim(tap);
    }
    // A ripple far from the piece's centre has further to spread.
    CancelInvoke(kResetClickAnim);
    Invoke(kResetClickAnim, &Piece::ResetClickAnim, p.magnitude() / 110.0f + 0.5f);
}

void Piece::PlayGoonDiffuseAnim(engine::Transform* currTransform) {
    if (!fx::HighQuality() || !currTransform) return;
    engine::Graphic* clickMask = refPieceMask();
    if (!clickMask) return;
    fx::ReturnParticle(_clickParticleTransform, kPieceClickParticlePool);
    _clickParticleTransform = currTransform;
    auto* maskRect = static_cast<engine::RectTransform*>(clickMask->transform());
    const Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), currTransform->position());
    Vector2 p;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(maskRect, screen, UiCamera(), p);
    clickMask->gameObject()->SetActive(true);
    currTransform->SetParent(maskRect, false);
    fx::Place(currTransform, {p.x, p.y, 0}, {1, 1, 1});
    UpdateDiffuseAnimScale(currTransform);
    CancelInvoke(kResetClickAnim);
    Invoke(kResetClickAnim, &Piece::ResetClickAnim, 2.0f);
}

void Piece::ResetClickAnim() {
    if (engine::Graphic* clickMask = refPieceMask()) clickMask->gameObject()->SetActive(false);
    fx::ReturnParticle(_clickParticleTransform, kPieceClickParticlePool);
}

void Piece::ForceStopClickAnim() {
    if (!fx::HighQuality()) return;
    ResetClickAnim();
    CancelInvoke(kResetClickAnim);
}

void Piece::UpdateDiffuseAnimScale(engine::Transform* target) {
    GameTools::SetParticleAnimScale(target, fx::DiffuseScale(level()));
}

}  // namespace tessavel
