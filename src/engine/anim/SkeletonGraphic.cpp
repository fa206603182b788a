/*
 * Connects a SkeletonAnimationState to a UI graphic. While enabled it is registered with the
 * AnimationSystem, whose tick advances the state and marks the graphic dirty when the picture to
 * show has changed. The state is built by Initialize or on first use, and is dropped when the data
 * changes.
 */
#include "engine/anim/SkeletonGraphic.h"

namespace engine {

SkeletonGraphic::~SkeletonGraphic() {
    AnimationSystem::Instance().Remove(this);
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    Initialize(false);
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    // Dropping the state discards its entries without firing their End callbacks.
    state_.reset();
    shownImage_ = nullptr;
    SetVerticesDirty();
}

void SkeletonGraphic::CopyClonedState(const Component& original) {
    Graphic::CopyClonedState(original);
    const auto* from = dynamic_cast<const SkeletonGraphic*>(&original);
    if (!from) return;
    startingAnimation_ = from->startingAnimation_;
    startingLoop_ = from->startingLoop_;
    timeScale_ = from->timeScale_;
    freeze_ = from->freeze_;
    unscaled_ = from->unscaled_;
    // The playing state is not copied, only the shared data and the settings.
    SetSkeletonData(from->data_);
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    AnimationSystem::Instance().Add(this, this);
}

void SkeletonGraphic::OnDisable() {
    AnimationSystem::Instance().Remove(this);
    Graphic::OnDisable();
}

void SkeletonGraphic::OnDestroy() {
    AnimationSystem::Instance().Remove(this);
    Graphic::OnDestroy();
}

void SkeletonGraphic::Initialize(bool overwrite) {
    if (state_ && !overwrite) return;
    if (!data_) return;
    state_ = std::make_unique<SkeletonAnimationState>(data_);
    if (!startingAnimation_.empty()) state_->SetAnimation(0, startingAnimation_, startingLoop_);
    SetVerticesDirty();
}

SkeletonAnimationState& SkeletonGraphic::AnimationState() {
    // Works without data too; names are then logged and play as empty animations. Once this has
    // built a state, Initialize(false) does nothing, so the starting animation is not played.
    if (!state_) state_ = std::make_unique<SkeletonAnimationState>(data_);
    return *state_;
}

const ITexture* SkeletonGraphic::CurrentImage() const {
    if (!state_) return nullptr;
    for (int track = 0; track < state_->trackCount(); ++track) {
        auto e = state_->GetCurrent(track);
        // A track without a picture does not hide the picture of a higher one.
        if (e && e->animation() && e->animation()->image) return e->animation()->image.get();
    }
    return nullptr;
}

const ITexture* SkeletonGraphic::mainTexture() const {
    return CurrentImage();
}

void SkeletonGraphic::AnimationTick(float dt, float unscaledDt) {
    if (!state_ || freeze_ || !isActiveAndEnabled()) return;
    state_->Update((unscaled_ ? unscaledDt : dt) * timeScale_);
    // Compared after Update, which may have changed the entries; shownImage_ serves only for this
    // comparison.
    if (const ITexture* img = CurrentImage(); img != shownImage_) {
        shownImage_ = img;
        SetVerticesDirty();
        SetMaterialDirty();
    }
}

}  // namespace engine
