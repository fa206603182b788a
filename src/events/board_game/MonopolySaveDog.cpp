/*
 * Chains skeleton clips, tweens and timed particle reveals so that one call plays a whole
 * treatment and leaves the picture in its next resting loop. Two small helpers carry the flow: one
 * plays a clip and settles into an idle, the other plays a prop's clip and hands control on when
 * it completes, and steps with a prop nest the first inside the second. The sequence returned with
 * the resting picture can be passed back in for step 3, which kills it before the bee falls.
 */
#include "events/board_game/MonopolySaveDog.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/Object.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/DelayTaskManager.h"

namespace tessavel::GameTools {

namespace {

using engine::Ref;
using engine::SkeletonGraphic;

// Plays `first` once on the dog, then loops `then`; `done` when `first` ends.
void PlayThenLoop(SkeletonGraphic* dog, const std::string& first, const std::string& then,
                  std::function<void()> done = {}) {
    // Without a dog the chain must still go on, so `done` runs at once.
    if (!dog) {
        if (done) done();
        return;
    }
    dog->gameObject()->SetActive(true);
    auto entry = dog->AnimationState().SetAnimation(0, first, false);
    // The completion runs later, so it holds a Ref that is tested again before use instead of the
    // raw pointer.
    Ref<SkeletonGraphic> ref(dog);
    // Copies of the lambda share this flag through the pointer, so however often Complete fires,
    // the loop starts once and `done` runs once.
    auto called = std::make_shared<bool>(false);
    auto finish = [ref, then, done = std::move(done), called] {
        if (*called) return;
        *called = true;
        // The idle loop is set before `done`, so whatever `done` starts finds the dog already
        // resting.
        if (ref) ref->AnimationState().SetAnimation(0, then, true);
        if (done) done();
    };
    // No track entry means no Complete event will come, so the loop and `done` follow immediately.
    if (entry) entry->Complete = [finish](engine::TrackEntry&) { finish(); };
    else finish();
}

// Plays `name` once on the prop; `done` when it ends.
void PlayProp(SkeletonGraphic* prop, const std::string& name, std::function<void()> done) {
    // A missing prop counts as one that has already finished, which lets the dog's part of the
    // step play anyway.
    if (!prop) {
        if (done) done();
        return;
    }
    prop->gameObject()->SetActive(true);
    auto entry = prop->AnimationState().SetAnimation(0, name, false);
    if (!entry) {
        if (done) done();
        return;
    }
    // Same once-only guard as in PlayThenLoop; here the prop keeps its last clip, since no loop
    // follows.
    auto called = std::make_shared<bool>(false);
    entry->Complete = [done = std::move(done), called](engine::TrackEntry&) {
        if (*called) return;
        *called = true;
        if (done) done();
    };
}

// Shows `go` now for a delay of zero or less, otherwise through the delay manager with a fresh
// check that it still exists. It never hides the node first, so one that is already active simply
// stays visible.
void ShowLater(engine::GameObject* go, float seconds) {
    if (!go) return;
    if (seconds <= 0) {
        go->SetActive(true);
        return;
    }
    Ref<engine::GameObject> ref(go);
    DelayTaskManager::Instance().DelayToDo(seconds, [ref] { if (ref) ref->SetActive(true); });
}

void MoveTo(engine::GameObject* go, engine::Vector3 world) {
    if (go) go->transform()->SetPosition(world);
}

// A null root and an unknown name both give the origin, so a caller can't tell a missing child
// from one placed there.
engine::Vector3 Named(engine::Transform* posRoot, const char* name) {
    if (!posRoot || !name) return {0, 0, 0};
    engine::Transform* child = posRoot->Find(name);
    return child ? child->position() : engine::Vector3{0, 0, 0};
}

}  // namespace

engine::Sequence InitMonopolyBeeSpineAnim(SkeletonGraphic* beeAnim) {
    if (!beeAnim) return {};
    beeAnim->gameObject()->SetActive(true);
    beeAnim->AnimationState().SetAnimation(0, "idle6", true);
    engine::Transform* t = beeAnim->transform();
    // The start height equals the low end of the bob, so the first tween begins without a jump.
    t->SetLocalPosition({-120, 270, 0});
    engine::Sequence seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::DOLocalMoveY(t, 310, 0.5f).SetEase(engine::Ease::Linear));
    seq.Append(engine::Tween::DOLocalMoveY(t, 270, 0.5f).SetEase(engine::Ease::Linear));
    // One pass is up and down again, so playing it backwards on the next loop joins smoothly: 270,
    // 310, 270, one second in all.
    seq.SetLoops(-1, engine::LoopType::Yoyo);
    // The sequence loops without end, so it is tied to the bee's object and does not outlive it.
    seq.SetLink(beeAnim->gameObject());
    return seq;
}

engine::Sequence InitMonopolySaveDogSpineAnim(SkeletonGraphic* beeAnim, SkeletonGraphic* oldDogAnim,
                                              SkeletonGraphic* newDowAnim) {
    // Until the manager has loaded, level 0's picture stands in.
    const int level = ChristmasManager::Instance().loaded() ? ChristmasManager::Instance().CurLevel() : 0;
    engine::Sequence bee;
    SkeletonGraphic* dog = nullptr;
    std::string idle;
    if (level >= 0 && level <= 3) {
        bee = InitMonopolyBeeSpineAnim(beeAnim);
        dog = oldDogAnim;
        idle = "idle" + std::to_string(level + 2);
    } else if (level >= 4 && level <= 8) {
        dog = oldDogAnim;
        idle = "idle" + std::to_string(level + 2);
    } else {
        dog = newDowAnim;
        idle = "idle";
    }
    // Only the chosen dog is switched on here; the other one keeps whatever active state the
    // caller gave it.
    if (dog) {
        dog->gameObject()->SetActive(true);
        dog->AnimationState().SetAnimation(0, idle, true);
    }
    return bee;
}

// The name table is indexed directly, so the range test must come first. Level 0 shares its child
// with the particle lookup below.
engine::Vector3 GetMonopolySaveDogIconPosition(engine::Transform* posRoot, int showLevel) {
    static const char* const kNames[] = {"BengdaiIconParticle", "YaoshuiIcon", "YaogaoIcon", "XiaodushuiIcon",
                                         "BingdaiIcon",         "ShuziIcon",   "GouliangIcon", "YongciIcon",
                                         "GouwoIcon",           "LastIcon"};
    return showLevel >= 0 && showLevel < 10 ? Named(posRoot, kNames[showLevel]) : engine::Vector3{0, 0, 0};
}

// The levels named here are the steps that move the small particle.
engine::Vector3 GetMonopolySaveDogParticlePosition(engine::Transform* posRoot, int showLevel) {
    switch (showLevel) {
        case 0: return Named(posRoot, "BengdaiIconParticle");
        case 2: return Named(posRoot, "YaogaoParticle");
        case 4: return Named(posRoot, "BingdaiParticle");
        default: return {0, 0, 0};
    }
}

// The levels named here are the steps that place a prop before playing its clip.
engine::Vector3 GetMonopolySaveDogPropPosition(engine::Transform* posRoot, int showLevel) {
    switch (showLevel) {
        case 1: return Named(posRoot, "PropYaoshui");
        case 2: return Named(posRoot, "PropYaogao");
        case 3: return Named(posRoot, "PropXiaodushui");
        case 5: return Named(posRoot, "PropShuzi");
        default: return {0, 0, 0};
    }
}

// Steps 0 to 7 play "active" and then "idle" numbered showLevel + 3, while the resting picture
// uses level + 2. Step 2 therefore ends in "idle5", the very loop that level 3 rests in, and the
// numbers must stay in step.
void PlayMonopolySaveDogAnim(SkeletonGraphic* beeAnim, engine::Sequence* beeAnimSequence, SkeletonGraphic* oldDogAnim,
                             SkeletonGraphic* newDowAnim, SkeletonGraphic* propAnim, engine::Transform* posRoot,
                             const SaveDogParticles& p, int showLevel, std::function<void(float)> callback) {
    // Wraps the callback by value, so the delayed lambdas can outlive this call and an empty
    // callback is skipped.
    auto call = [callback](float value) {
        if (callback) callback(value);
    };
    auto placeProp = [propAnim, posRoot](int level) {
        if (propAnim) propAnim->transform()->SetPosition(GetMonopolySaveDogPropPosition(posRoot, level));
    };
    switch (showLevel) {
        case 0:
            PlayThenLoop(oldDogAnim, "active3", "idle3");
            // Moved before it is shown, so the particle does not appear at its previous place.
            MoveTo(p.smallParticle, GetMonopolySaveDogParticlePosition(posRoot, 0));
            ShowLater(p.smallParticle, 0.5f);
            call(1.5f);
            return;
        case 1:
            placeProp(1);
            PlayProp(propAnim, "active_eyedrop", [oldDogAnim, call] {
                PlayThenLoop(oldDogAnim, "active4", "idle4");
                call(2.5f);
            });
            return;
        case 2: {
            placeProp(2);
            // `p` is only a reference, so the pointer and the target position are taken now for a
            // lambda that may run after this call has returned.
            engine::GameObject* small = p.smallParticle;
            engine::Vector3 at = GetMonopolySaveDogParticlePosition(posRoot, 2);
            PlayProp(propAnim, "active_ointment", [oldDogAnim, small, at, call] {
                PlayThenLoop(oldDogAnim, "active5", "idle5");
                MoveTo(small, at);
                ShowLater(small, 1.0f);
                call(2.5f);
            });
            return;
        }
        case 3: {
            placeProp(3);
            ShowLater(p.penwuParticle, 0.5f);
            Ref<SkeletonGraphic> bee(beeAnim);
            engine::GameObject* sparking = p.sparkingParticle;
            PlayProp(propAnim, "active_Insecticide", [bee, beeAnimSequence, oldDogAnim, sparking, call] {
                // The bee stops in the air and drops.
                if (beeAnimSequence) beeAnimSequence->Kill();
                // With no bee there is nothing to drop, so the dog reacts straight after the
                // spray.
                if (!bee) {
                    PlayThenLoop(oldDogAnim, "active6", "idle6");
                    call(3.0f);
                    return;
                }
                // Any other tween on this transform would pull against the fall.
                engine::Tween::Kill(bee->transform());
                bee->AnimationState().SetTimeScale(0);
                // The fall is relative to where the bob stopped: from y 290 the bee lands at −10.
                const float y = bee->transform()->localPosition().y - 300;
                engine::Tween::DOLocalMoveY(bee->transform(), y, 0.5f).OnComplete([bee, oldDogAnim, sparking, call] {
                    if (!bee) return;
                    // Time must run again, or "active6" would stay frozen and its Complete would
                    // not fire.
                    bee->AnimationState().SetTimeScale(1);
                    PlayProp(bee.get(), "active6", [bee, oldDogAnim, sparking, call] {
                        if (bee) bee->gameObject()->SetActive(false);
                        PlayThenLoop(oldDogAnim, "active6", "idle6");
                        ShowLater(sparking, 1.0f);
                        call(3.0f);
                    });
                });
            });
            return;
        }
        case 4:
            PlayThenLoop(oldDogAnim, "active7", "idle7");
            MoveTo(p.smallParticle, GetMonopolySaveDogParticlePosition(posRoot, 4));
            ShowLater(p.smallParticle, 0);
            ShowLater(p.loveParticel, 1.0f);
            call(2.5f);
            return;
        case 5: {
            if (p.hairParticle) p.hairParticle->transform()->SetAsFirstSibling();
            if (propAnim) {
                propAnim->transform()->SetAsFirstSibling();
                if (posRoot && posRoot->parent()) propAnim->transform()->SetParent(posRoot->parent(), true);
            }
            // Placed after the change of parent, so the world position holds under the new one.
            placeProp(5);
            ShowLater(p.hairParticle, 0.5f);
            engine::GameObject* big = p.bigParticle;
            PlayProp(propAnim, "active_brush", [oldDogAnim, big, call] {
                PlayThenLoop(oldDogAnim, "active8", "idle8");
                ShowLater(big, 0);
                call(2.0f);
            });
            return;
        }
        case 6:
            PlayThenLoop(oldDogAnim, "active9", "idle9");
            ShowLater(p.bigParticle, 2.0f);
            ShowLater(p.loveParticel, 2.5f);
            call(4.0f);
            return;
        case 7: {
            ShowLater(p.washParticle, 0);
            Ref<SkeletonGraphic> dog(oldDogAnim);
            Ref<engine::GameObject> big(p.bigParticle);
            // The wash runs 1.5 s before the dog reacts, and the value is given only once
            // "active10" has ended. Both objects may go in the meantime, hence the Refs.
            DelayTaskManager::Instance().DelayToDo(1.5f, [dog, big, call] {
                if (big) big->SetActive(true);
                PlayThenLoop(dog.get(), "active10", "idle10", [call] { call(1.0f); });
            });
            return;
        }
        case 8:
            ShowLater(p.roleParticle, 0);
            // The old dog is hidden before the new one appears, so the two are not shown together.
            if (oldDogAnim) oldDogAnim->gameObject()->SetActive(false);
            PlayThenLoop(newDowAnim, "active", "idle");
            call(3.0f);
            return;
        case 9:
            ShowLater(p.roleParticle, 0);
            call(2.0f);
            return;
        // Outside 0 to 9 nothing plays and the callback is not called.
        default:
            return;
    }
}

}  // namespace tessavel::GameTools
