/*
 * Plays the flashes, hint pulse, particles and magnet drop-in of a puzzle piece by starting tweens
 * on the piece's own images and tidying up in their callbacks. Nothing is stored here: the running
 * sequences and held particles sit in the piece that is passed in. Blink, ShowBorderBlink and
 * HintBink share the piece's _fadeSequence, so each kills it before starting its own. Callbacks
 * hold Refs and test them before use, because the piece may be gone by the time they run.
 * Particles come from pools and go back through these callbacks or through the stop and reset
 * methods.
 */
#pragma once
// The effects both piece kinds play, written once (their effect sources only). The shaped piece
// differs in four ways: its frame pieces show only the border flash, the hint flight and the
// magnet; its image switches to the alpha-clip material while a flash shows; and it takes a fresh
// particle each time instead of reusing the one it holds.
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceEffectServices.h"
#include "board/core/PieceEffectsCommon.h"
#include "board/core/PieceFlashClip.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

struct PieceEffectOps {
    static constexpr const char* kCheckCompleteSound = "SoundGame/CheckComplete";
    // The name under which the delayed reset is both scheduled and cancelled. Invoke and
    // CancelInvoke have to use the same one, or an old timer would outlive the tap it belongs to.
    static constexpr const char* kResetClickAnim = "ResetClickAnim";

    // True for PieceForRound alone; any other type takes the grid branch. The choice is made at
    // compile time, so members that only one kind has can be named inside the matching branch.
    template <class P>
    static constexpr bool Shaped = std::is_same_v<P, PieceForRound>;
    // The payload of the join test event, whose struct type differs with the piece kind. LockHome
    // builds it from this alias so that each kind sends its own.
    template <class P>
    using CollisionData = std::conditional_t<Shaped<P>, PieceCollisionDataForRound, PieceCollisionData>;

    static void PlayCompleteFeedback() {
        UiServices::Instance().PlaySound(kCheckCompleteSound, false);
        PieceEffectServices::Instance().feedback().PlayVibrationComplete();
    }
    // Null in, null out, and also null when the object carries no CanvasGroup. Callers then skip
    // the fade but still run the rest of the effect.
    static engine::CanvasGroup* GroupOf(engine::RectTransform* image) {
        return image ? image->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    static const engine::Camera* UiCamera() {
        UIRoot* root = UIRoot::Instance();
        return root ? root->Camera.get() : nullptr;
    }

    // ---- What sets the kinds apart ------------------------------------------------------------

    template <class P>
    static bool IsShapedFrame(const P& p) {
        if constexpr (Shaped<P>)
            return p.TemplateData.IsBorder();
        else
            return false;
    }
    template <class P>
    static void ClipImage(P& p, bool clip) {
        if constexpr (Shaped<P>)
            if (p.rawIcon) p.rawIcon->SetMaterial(clip ? p.mAlphaClipMaterial : engine::Material{});
    }
    template <class P>
    static engine::Graphic* Image(const P& p) {
        return p.refPiece();
    }
    template <class P>
    static engine::Graphic* ClickMask(const P& p) {
        return p.refPieceMask();
    }
    // A particle slot filled for a new play: the shaped piece returns what it holds and takes a
    // fresh one, the grid piece keeps what it holds.
    template <class P>
    static void Refill(engine::Ref<engine::Transform>& slot, std::string_view key, std::string_view pool,
                       engine::Transform* parent) {
        if constexpr (Shaped<P>)
            pieceeffects::ReturnParticle(slot, pool);
        else if (slot)
            return;
        slot = pieceeffects::TakeParticle(key, pool, parent);
    }

    // ---- Flashes ------------------------------------------------------------------------------

    template <class P>
    static void StopFlashes(P& p) {
        p._fadeSequence.Kill();
        p._fadeSequence = {};
        if (engine::RectTransform* blink = p._imgBlink.get()) {
            blink->gameObject()->SetActive(false);
            engine::Tween::Kill(blink);
            if (auto* group = GroupOf(blink)) engine::Tween::Kill(group);
        }
        if (p._maskIcon) p._maskIcon->SetEnabled(false);
        if (p._blinkBorder) p._blinkBorder->gameObject()->SetActive(false);
    }

    template <class P>
    static void EndEffects(P& p, bool destroying) {
        p._scaleSequence.Kill();
        p._scaleSequence = {};
        if (destroying) {
            // The particles under the piece go with it.
            p._fadeSequence.Kill();
            p._fadeSequence = {};
            p._particleTransform = p._particleTransform1 = p._clickParticleTransform =
                p._hintParticleTransform = {};
            return;
        }
        StopFlashes(p);
        // A reloaded piece may show another outline.
        if (p._maskIcon)
            if (auto* clip = p._maskIcon->gameObject()->template GetComponent<PieceFlashClip>())
                clip->Invalidate();
        // A reset still pending from an earlier tap would otherwise fire on the piece in its next
        // use.
        p.CancelInvoke(kResetClickAnim);
        pieceeffects::ReturnParticle(p._clickParticleTransform, kPieceClickParticlePool);
        pieceeffects::ReturnParticle(p._hintParticleTransform, kPieceClickParticlePool);
    }

    template <class P>
    static void DoFade(P& p) {
        StopFlashes(p);
        if (!p.canvasGroup) return;
        p.canvasGroup->SetAlpha(0);
        engine::Tween::DOFade(p.canvasGroup.get(), 1.0f, 0.2f);
    }

    template <class P>
    static void Blink(P& piece, engine::Vector3 localPosition, bool center) {
        PieceFlashClip::For(piece);
        engine::RectTransform* blink = piece._imgBlink.get();
        if (!blink || IsShapedFrame(piece)) return;
        ClipImage(piece, true);
        piece._fadeSequence.Kill();
        engine::Tween::Kill(blink);
        blink->gameObject()->SetActive(true);
        if (piece._maskIcon) piece._maskIcon->SetEnabled(true);
        engine::CanvasGroup* group = GroupOf(blink);
        if (group) {
            engine::Tween::Kill(group);
            // A flash cut short can leave the alpha anywhere between 1 and 0, so it is set back
            // before the new fade starts from it.
            group->SetAlpha(1);
        }
        if (piece._blinkBorder) piece._blinkBorder->gameObject()->SetActive(false);
        // Scale goes back to 1 here for the same reason: a flash stopped halfway may have left the
        // image several times larger.
        pieceeffects::Place(blink, localPosition, {1, 1, 1});

        if (center) {
            // Quality is only asked when a new star has to be taken. A star the piece already
            // holds is played whatever the setting is now.
            if (!piece._particleTransform && pieceeffects::HighQuality())
                piece._particleTransform = pieceeffects::TakeParticle(
                    kPieceParticleStarKey, kPieceParticleStarPool, piece.transform());
            if (engine::Transform* star = piece._particleTransform.get()) {
                star->gameObject()->SetActive(true);
                const float s = pieceeffects::StarScale(piece.level());
                pieceeffects::Place(star, {}, {s, s, 1});
                GameTools::PlayParticleAnim(star);
            }
        }

        engine::Ref<P> self(&piece);
        piece._fadeSequence = engine::Tween::Sequence();
        piece._fadeSequence.Append(engine::Tween::DOScale(blink, 10.0f, 1.0f));
        // Join runs the fade alongside the growth; with Append it would start only after the image
        // had reached full size.
        if (group) piece._fadeSequence.Join(engine::Tween::DOFade(group, 0.0f, 1.0f));
        piece._fadeSequence.AppendInterval(1.0f).AppendCallback([self] {
            P* p = self.get();
            if (!p) return;
            // Clearing the slot marks the flash as over, so a later stop has no finished sequence
            // left to act on.
            p->_fadeSequence.Kill();
            p->_fadeSequence = {};
            if (engine::RectTransform* b = p->_imgBlink.get()) {
                engine::Tween::Kill(b);
                b->gameObject()->SetActive(false);
            }
            if (p->_maskIcon) p->_maskIcon->SetEnabled(false);
            ClipImage(*p, false);
            // The shaped piece gives its star back for other pieces, while the grid piece only
            // hides it and plays the same one at its next flash.
            if constexpr (Shaped<P>)
                pieceeffects::ReturnParticle(p->_particleTransform, kPieceParticleStarPool);
            else if (engine::Transform* star = p->_particleTransform.get())
                star->gameObject()->SetActive(false);
            EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
        });
        piece._fadeSequence.SetLink(piece.gameObject());
    }

    template <class P>
    static void BlinkEnd(P& piece, float delay) {
        if (IsShapedFrame(piece)) return;
        engine::Ref<P> self(&piece);
        engine::Sequence sweep = engine::Tween::Sequence();
        sweep.AppendInterval(delay)
            .AppendCallback([self] {
                P* p = self.get();
                if (!p) return;
                // The light is taken inside the callback and not up front, so no particle is held
                // while the delay runs.
                if (!p->_particleTransform1 && pieceeffects::HighQuality()) {
                    p->_particleTransform1 = pieceeffects::TakeParticle(
                        kPieceParticleLightKey, kPieceParticleLightPool, p->transform());
                    if (engine::Transform* light = p->_particleTransform1.get()) {
                        const float s = pieceeffects::StarScale(p->level());
                        pieceeffects::Place(light, {}, {s, s, 1});
                    }
                }
                if (engine::Transform* light = p->_particleTransform1.get())
                    GameTools::PlayParticleAnim(light);
            })
            .AppendInterval(0.5f)
            .AppendCallback([self] {
                if (P* p = self.get())
                    pieceeffects::ReturnParticle(p->_particleTransform1, kPieceParticleLightPool);
            });
        sweep.SetLink(piece.gameObject());
    }

    template <class P>
    static void ShowBorderBlink(P& piece, float delayTime) {
        PieceFlashClip::For(piece);
        piece._fadeSequence.Kill();
        if (piece._imgBlink) piece._imgBlink->gameObject()->SetActive(false);
        if (piece._maskIcon) piece._maskIcon->SetEnabled(false);
        engine::Image* border = piece._blinkBorder.get();
        if (!border) return;
        border->gameObject()->SetActive(false);
        engine::Tween::Kill(border);

        engine::Ref<P> self(&piece);
        piece._fadeSequence = engine::Tween::Sequence();
        piece._fadeSequence.AppendInterval(delayTime)
            .AppendCallback([self] {
                P* p = self.get();
                // The border is tested again because it may have gone during the delay, even if
                // the piece is still there.
                if (!p || !p->_blinkBorder) return;
                p->_blinkBorder->gameObject()->SetActive(true);
                if (p->_maskIcon) p->_maskIcon->SetEnabled(true);
                ClipImage(*p, true);
                // Alpha is set to 0 just before the fade begins, so the border does not flicker at
                // full strength for a frame.
                p->_blinkBorder->SetColor(engine::Color(1, 1, 1, 0));
            })
            .Append(engine::Tween::DOFade(border, 0.3f, 0.3f))
            .Append(engine::Tween::DOFade(border, 0.0f, 0.3f))
            .AppendCallback([self] {
                P* p = self.get();
                if (!p) return;
                p->_fadeSequence.Kill();
                p->_fadeSequence = {};
                if (p->_blinkBorder) p->_blinkBorder->gameObject()->SetActive(false);
                if (p->_maskIcon) p->_maskIcon->SetEnabled(false);
                ClipImage(*p, false);
            });
        piece._fadeSequence.SetLink(piece.gameObject());
    }

    // ---- The hint pulse -----------------------------------------------------------------------

    template <class P>
    static void HintBink(P& piece, engine::Vector3 centerLocalPosition) {
        PieceFlashClip::For(piece);
        engine::RectTransform* rect = piece.RectTrans.get();
        engine::RectTransform* blink = piece._imgBlink.get();
        if (!rect || !blink || IsShapedFrame(piece)) return;
        piece._fadeSequence.Kill();
        piece._scaleSequence.Kill();
        engine::Tween::Kill(blink);
        engine::Tween::Kill(rect);
        // A pulse killed partway may have left the piece enlarged, and the new one must start from
        // 1.
        rect->SetLocalScale({1, 1, 1});

        // The click mask is the parent of the hint particle, so it has to be active for the
        // particle to show.
        if (engine::Graphic* clickMask = ClickMask(piece)) {
            clickMask->gameObject()->SetActive(true);
            Refill<P>(piece._hintParticleTransform, kPieceClickParticleKey, kPieceClickParticlePool,
                      clickMask->transform());
        }
        if (engine::Transform* hint = piece._hintParticleTransform.get()) {
            pieceeffects::Place(hint, {}, {1, 1, 1});
            UpdateDiffuseAnimScale(piece, hint);
            GameTools::PlayParticleAnim(hint);
        }

        blink->gameObject()->SetActive(true);
        pieceeffects::Place(blink, {}, {1, 1, 1});
        engine::CanvasGroup* group = GroupOf(blink);
        if (group) {
            engine::Tween::Kill(group);
            // The glow starts invisible and fades up, whereas Blink starts from full alpha and
            // fades out.
            group->SetAlpha(0);
        }
        if (piece._maskIcon) piece._maskIcon->SetEnabled(true);
        if (piece._blinkBorder) piece._blinkBorder->gameObject()->SetActive(false);
        ClipImage(piece, true);

        // A joined group should swell about its common centre, not about the one piece that
        // carries it, so pivot and particle both move there. A single piece keeps its own pivot.
        if (piece.JointPieces().size() > 1) {
            pieceeffects::PivotOntoCentre(rect, centerLocalPosition);
            if (engine::Transform* hint = piece._hintParticleTransform.get(); hint && rect->parent())
                hint->SetPosition(rect->parent()->TransformPoint(centerLocalPosition));
        }

        piece._scaleSequence = engine::Tween::Sequence();
        // Each round takes 0.5 seconds up and 0.5 down, three seconds in all. The glow below uses
        // 0.3 up and 0.7 down, so both sequences finish together; change one set of times and the
        // other has to follow.
        for (int i = 0; i < 3; ++i)
            piece._scaleSequence.Append(engine::Tween::DOScale(rect, 1.2f, 0.5f))
                .Append(engine::Tween::DOScale(rect, 1.0f, 0.5f));
        piece._scaleSequence.SetLink(piece.gameObject());

        engine::Ref<P> self(&piece);
        piece._fadeSequence = engine::Tween::Sequence();
        if (group)
            for (int i = 0; i < 3; ++i)
                piece._fadeSequence.Append(engine::Tween::DOFade(group, 1.0f, 0.3f))
                    .Append(engine::Tween::DOFade(group, 0.0f, 0.7f));
        piece._fadeSequence.AppendCallback([self] {
            P* p = self.get();
            if (!p) return;
            p->_fadeSequence.Kill();
            p->_fadeSequence = {};
            if (engine::RectTransform* b = p->_imgBlink.get()) {
                engine::Tween::Kill(b);
                if (auto* g = GroupOf(b)) engine::Tween::Kill(g);
            }
            if (p->_maskIcon) p->_maskIcon->SetEnabled(false);
            ClipImage(*p, false);
        });
        piece._fadeSequence.SetLink(piece.gameObject());
    }

    template <class P>
    static void StopHintBlink(P& p) {
        if (IsShapedFrame(p)) return;
        ClipImage(p, false);
        p._scaleSequence.Kill();
        p._scaleSequence = {};
        if (engine::RectTransform* rect = p.RectTrans.get()) {
            engine::Tween::Kill(rect);
            rect->SetLocalScale({1, 1, 1});
        }
        p._fadeSequence.Kill();
        p._fadeSequence = {};
        if (p._imgBlink) p._imgBlink->gameObject()->SetActive(false);
        if (p._maskIcon) p._maskIcon->SetEnabled(false);
        pieceeffects::RestoreCentrePivot(p.RectTrans.get());
        pieceeffects::ReturnParticle(p._hintParticleTransform, kPieceClickParticlePool);
    }

    // ---- Members of a hint flight or a magnet drop-in -----------------------------------------

    // Turns the piece's image (and its click mask with it) upright.
    template <class P>
    static void Upright(P* m) {
        if (engine::Graphic* image = Image(*m))
            image->transform()->SetRotation(engine::Quaternion::identity());
        if (engine::Graphic* mask = ClickMask(*m))
            mask->transform()->SetRotation(engine::Quaternion::identity());
    }

    // A member taken out of whatever it showed, facing up, on the board's lower layer at scale 1.
    template <class P>
    static void Ready(P* m) {
        m->StopHintBlink();
        if (m->LevelData) m->LevelData->CurPieceDirection = 0;
        EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(engine::Ref<P>(m)));
        // The scale is set after the PlaceGameView event, so it holds whatever the handlers did to
        // the transform. The rest of the group is brought to 1 as well.
        m->transform()->SetLocalScale({1, 1, 1});
        for (auto& [cell, member] : m->JointPieces())
            if (P* other = member.get()) other->transform()->SetLocalScale({1, 1, 1});
    }

    // The member locks home: its join test runs next frame, queued with the level as owner.
    template <class P>
    static void LockHome(P* m, LevelGameData* level, bool ignoreBlink) {
        if (level) {
            engine::Ref<P> ref(m);
            DelayTaskManager::Instance().DoNextFrame(
                [ref, ignoreBlink] {
                    // The piece may be destroyed between queuing and the next frame; the test is
                    // then dropped.
                    if (!ref.get()) return;
                    EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                            CollisionData<P>{ref, true, ignoreBlink, false});
                },
                level->taskOwner());
        }
        if (m->StateMachine) m->StateMachine->SwitchState(PieceStateID::Complete, -1);
        EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
        // Turned off before CheckAutoHint is posted, so the handlers of that event find the flag
        // already cleared.
        if (level) level->CanAutoHint = false;
        EventManager::Instance().PostNameEvent(EventName::CheckAutoHint);
    }

    // The magnet drops the whole group in: each member locks home at once while its image tilts
    // in from above and fades up.
    template <class P>
    static void MagnetHint(P& piece) {
        LevelGameData* level = piece.level();
        if (level) level->CanAutoHint = false;
        // Shared by the callbacks of all members, which finish after this function has returned.
        // The first to finish sets it, so a group of five gives one sound and one vibration
        // instead of five.
        auto sounded = std::make_shared<bool>(false);
        // Members are copied out first because the events fired in the loop may change the group,
        // and that would upset a loop over JointPieces itself.
        std::vector<engine::Ref<P>> members;
        for (auto& [cell, member] : piece.JointPieces()) members.push_back(member);
        const engine::Vector2 half = level ? level->PieceSize / 2 : engine::Vector2();

        for (auto& ref : members) {
            P* m = ref.get();
            if (!m) continue;
            Ready(m);
            // The image has to be unrotated before its pivot is moved and its end position is read
            // further down.
            Upright(m);
            if (m->RectTrans) {
                // A move still running on the piece would drag it away from home again.
                engine::Tween::Kill(m->RectTrans.get());
                m->RectTrans->SetLocalPosition(m->GetCompletePosition());
            }
            LockHome(m, level, true);

            if (engine::Graphic* image = Image(*m)) {
                auto* rect = static_cast<engine::RectTransform*>(image->transform());
                engine::Tween::Kill(rect);
                pieceeffects::MovePivotInPlace(rect, {1, 1});
                rect->SetRotation(engine::Quaternion::Euler(20, 60, 0));
                // Read after the pivot went to the top right corner, because the local position
                // follows the pivot. With a piece size of 100 by 80 and an end of (10, 20), the
                // image starts at (60, 60) and slides back to (10, 20) in half a second.
                const engine::Vector3 end = rect->localPosition();
                rect->SetLocalPosition({end.x + half.x, end.y + half.y, end.z});
                engine::Tween::DOLocalMove(rect, end, 0.5f);
                engine::Ref<engine::RectTransform> imageRect(rect);
                // The shaped image draws on top while it tilts in, then takes its material back.
                engine::Material previous;
                if constexpr (Shaped<P>) {
                    // Ready has already ended any hint on this member, so the material is saved
                    // after that clean-up and just before the swap.
                    previous = image->material();
                    image->SetMaterial(piece.TopUI);
                }
                engine::Tween::DORotate(rect, {0, 0, 0}, 0.5f)
                    .OnComplete([ref, imageRect, sounded, previous] {
                        // Puts the pivot back in the middle once the image lies flat; otherwise
                        // later turns and scaling would work about the corner. This is done
                        // through the image's own Ref, before the piece is tested.
                        if (engine::RectTransform* r = imageRect.get())
                            pieceeffects::MovePivotInPlace(r, {0.5f, 0.5f});
                        P* p = ref.get();
                        if (!p) return;
                        if constexpr (Shaped<P>)
                            if (p->rawIcon) p->rawIcon->SetMaterial(previous);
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

    // ---- Particles ----------------------------------------------------------------------------

    template <class P>
    static void OnlyPlayParticle(P& piece) {
        if (!pieceeffects::HighQuality() || IsShapedFrame(piece)) return;
        Refill<P>(piece._particleTransform, kPieceParticleStarKey, kPieceParticleStarPool, piece.transform());
        engine::Transform* star = piece._particleTransform.get();
        if (!star) return;
        star->gameObject()->SetActive(true);
        const float s = pieceeffects::StarScale(piece.level());
        pieceeffects::Place(star, {}, {s, s, 1});
        GameTools::PlayParticleAnim(star);
        engine::Ref<P> self(&piece);
        // Remembers which star this call started, so that the timer can tell it from a later one.
        // Only the shaped branch compares it, hence the void cast in the callback.
        engine::Ref<engine::Transform> played(star);
        engine::Sequence hide = engine::Tween::Sequence();
        hide.AppendInterval(1.0f).AppendCallback([self, played] {
            (void)played;
            P* p = self.get();
            if (!p) return;
            if constexpr (Shaped<P>) {
                // Only the star this call took: a later call has taken a new one.
                if (p->_particleTransform.get() == played.get())
                    pieceeffects::ReturnParticle(p->_particleTransform, kPieceParticleStarPool);
            } else if (engine::Transform* t = p->_particleTransform.get()) {
                t->gameObject()->SetActive(false);
            }
        });
        hide.SetLink(piece.gameObject());
    }

    template <class P>
    static void PlayDiffuseAnim(P& piece, engine::Vector2 screenPosition) {
        if (!pieceeffects::HighQuality()) return;
        engine::Graphic* clickMask = ClickMask(piece);
        if (!clickMask) return;
        auto* maskRect = static_cast<engine::RectTransform*>(clickMask->transform());
        engine::Vector2 p;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(maskRect, screenPosition, UiCamera(),
                                                                         p);
        clickMask->gameObject()->SetActive(true);
        // A second tap on a shaped piece returns the ripple still playing and takes a fresh one,
        // while a grid piece moves the one it holds to the new point.
        Refill<P>(piece._clickParticleTransform, kPieceClickParticleKey, kPieceClickParticlePool, maskRect);
        if (engine::Transform* tap = piece._clickParticleTransform.get()) {
            pieceeffects::Place(tap, {p.x, p.y, 0}, {1, 1, 1});
            UpdateDiffuseAnimScale(piece, tap);
            GameTools::PlayParticleAnim(tap);
        }
        // A ripple far from the piece's centre has further to spread.
        piece.CancelInvoke(kResetClickAnim);
        // At the mask's pivot the ripple gets 0.5 seconds. At (66, 88) the distance is 110, which
        // adds one second and makes it 1.5. Cancelling the old timer first keeps an earlier tap
        // from ending this ripple too soon.
        piece.Invoke(kResetClickAnim, &P::ResetClickAnim, p.magnitude() / 110.0f + 0.5f);
    }

    template <class P>
    static void PlayGoonDiffuseAnim(P& piece, engine::Transform* currTransform) {
        if (!pieceeffects::HighQuality() || !currTransform) return;
        engine::Graphic* clickMask = ClickMask(piece);
        if (!clickMask) return;
        pieceeffects::ReturnParticle(piece._clickParticleTransform, kPieceClickParticlePool);
        piece._clickParticleTransform = currTransform;
        auto* maskRect = static_cast<engine::RectTransform*>(clickMask->transform());
        // The screen point is taken before the particle changes parent: SetParent with false keeps
        // the local values, so its world position would no longer be where the ripple was.
        const engine::Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), currTransform->position());
        engine::Vector2 p;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(maskRect, screen, UiCamera(), p);
        clickMask->gameObject()->SetActive(true);
        currTransform->SetParent(maskRect, false);
        pieceeffects::Place(currTransform, {p.x, p.y, 0}, {1, 1, 1});
        UpdateDiffuseAnimScale(piece, currTransform);
        piece.CancelInvoke(kResetClickAnim);
        // A fixed two seconds, since here the time does not depend on the distance from the
        // centre.
        piece.Invoke(kResetClickAnim, &P::ResetClickAnim, 2.0f);
    }

    template <class P>
    static void ResetClickAnim(P& piece) {
        if (engine::Graphic* clickMask = ClickMask(piece)) clickMask->gameObject()->SetActive(false);
        pieceeffects::ReturnParticle(piece._clickParticleTransform, kPieceClickParticlePool);
    }

    template <class P>
    static void ForceStopClickAnim(P& piece) {
        if (!pieceeffects::HighQuality()) return;
        piece.ResetClickAnim();
        piece.CancelInvoke(kResetClickAnim);
    }

    template <class P>
    static void UpdateDiffuseAnimScale(P& piece, engine::Transform* target) {
        GameTools::SetParticleAnimScale(target, pieceeffects::DiffuseScale(piece.level()));
    }
};

}  // namespace tessavel
