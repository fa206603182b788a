/*
 * Computes each constant once by hashing a literal that repeats the constant's own name. The
 * literal alone decides the value: renaming a constant changes no hash, while editing its text
 * makes it stand for a different animator state.
 */
#include "framework/extras/AnimationClipName.h"

#include "engine/anim/Animator.h"

namespace tessavel {

// The animator's hash table is constant-initialised, so hashing here is safe at any init order.
const int AnimationClipName::show = engine::Animator::StringToHash("show");
const int AnimationClipName::back = engine::Animator::StringToHash("back");
const int AnimationClipName::GiftBoxDisAppear = engine::Animator::StringToHash("GiftBoxDisAppear");
const int AnimationClipName::hide = engine::Animator::StringToHash("hide");
const int AnimationClipName::RunDisappearAction = engine::Animator::StringToHash("RunDisappearAction");
const int AnimationClipName::RunAppearAction = engine::Animator::StringToHash("RunAppearAction");
const int AnimationClipName::ShowRedImgBreathe = engine::Animator::StringToHash("ShowRedImgBreathe");
const int AnimationClipName::Start = engine::Animator::StringToHash("Start");
const int AnimationClipName::Play = engine::Animator::StringToHash("Play");
const int AnimationClipName::PlayCellShake = engine::Animator::StringToHash("PlayCellShake");
// The spelling inside the quotes is part of the hashed text, so it has to stay identical to the
// state's name in the animator.
const int AnimationClipName::PlayGlodLockOpen = engine::Animator::StringToHash("PlayGlodLockOpen");
const int AnimationClipName::SingleReward = engine::Animator::StringToHash("SingleReward");

}  // namespace tessavel
