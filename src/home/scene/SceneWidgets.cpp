/*
 * Draws chapter progress from the live save data and runs two small effects on the decoration
 * screens: a coroutine scale pulse and a one-time stretch to the canvas width. The progress bar
 * stores no count of its own; width and text are worked out anew from bought and total at each
 * refresh, and the bar's present width is where an animation starts. A negative scene id stands
 * for the current chapter throughout. ShowSceneProgress remembers its chapter, and OnEnable later
 * uses that to decide whether to refresh.
 */
#include "home/scene/SceneWidgets.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "framework/assets/GameObjectU.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

// Null while there is no help-game manager. Total and Done then return 0, and a total of 0 is
// drawn as a full bar.
HelpGameData* HGProgressUI::Progress() {
    GameDataManager& data = GameDataManager::Instance();
    return data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
}

bool HGProgressUI::IsCurrent(int sceneId) {
    const HelpGameData* help = Progress();
    return sceneId < 0 || (help && sceneId == help->mCurrentHelpSceneId);
}

int HGProgressUI::Total(int sceneId) {
    const HelpGameData* help = Progress();
    return help ? help->GetScenceTotalDecorationCount(sceneId) : 0;
}

int HGProgressUI::Done() {
    const HelpGameData* help = Progress();
    return help ? help->GetHadDecoratedCount() : 0;
}

// With a fillWidth of 580 and 3 of 10 decorations bought, the bar is 580 * 3 / 10 = 174 wide.
float HGProgressUI::getProgressFillLength(int decorationCount) const {
    const int total = Total(-1);
    if (total < 1) return fillWidth;  // nothing to buy: done
    return fillWidth * float(decorationCount) / float(total);
}

// The total is tested first, so a chapter without decorations is full even when it is not the
// current one.
float HGProgressUI::FillFor(int sceneId) const {
    const int total = Total(sceneId);
    if (total < 1) return fillWidth;
    return IsCurrent(sceneId) ? fillWidth * float(Done()) / float(total) : 0.0f;
}

float HGProgressUI::Width() const {
    const engine::RectTransform* bar = progress.get();
    return bar ? bar->sizeDelta().x : 0.0f;
}

void HGProgressUI::SetWidth(float width) {
    if (engine::RectTransform* bar = progress.get()) GameObjectU::ChangeRectTransformSizeDelta(bar, width, -1);
}

// A bar last set to another chapter keeps what it shows, because refreshProgress would write the
// current chapter's numbers over it.
void HGProgressUI::OnEnable() {
    if (IsCurrent(curSceneId)) refreshProgress(false);
}

void HGProgressUI::refreshProgress(bool needAnimation) {
    const int done = Done();
    const float start = Width();
    const float target = getProgressFillLength(done);
    if (done < 1 || !needAnimation) {
        SetWidth(target);
        RefreshProgressText(-1);
        return;
    }
    // The animation only ever grows the bar: a target at or below the present width, or beyond
    // fillWidth, starts neither the sound nor the tween.
    if (target <= start || target > fillWidth) return;
    UiServices::Instance().PlaySound(kFillSound);
    // The tween steps run later, so they hold a Ref and do nothing once the bar is gone.
    engine::Ref<HGProgressUI> self(this);
    DOTweenU::To(
        [self](float width) {
            if (!self) return;
            self->SetWidth(width);
            // The text reads the saved count, not the moving width, so it shows the new number
            // from the first step on.
            self->RefreshProgressText(-1);
        },
        start, target, duration)
        .SetTarget(transform());
}

void HGProgressUI::ShowSceneProgress(int sceneId) {
    curSceneId = sceneId;
    SetWidth(FillFor(sceneId));
    RefreshProgressText(sceneId);
}

void HGProgressUI::RefreshProgressText(int sceneId) {
    LocalizationText* text = rateText.get();
    if (!text) return;
    const int total = Total(sceneId);
    if (total < 1) {
        text->SetText("1/1", true);
        return;
    }
    const int shown = IsCurrent(sceneId) ? Done() : 0;
    text->SetText(std::to_string(shown) + "/" + std::to_string(total), true);
}

// Adding the width to the local x gives the growing end only while the bar's pivot lies on its
// left edge.
engine::Vector3 HGProgressUI::GetCurrentPorgressPoint() const {
    const engine::RectTransform* bar = progress.get();
    if (!bar) return {};
    const engine::Vector3 at = bar->localPosition();
    const engine::Vector3 local(at.x + Width(), at.y - 20.0f, at.z);
    const engine::Transform* parent = bar->parent();
    return parent ? parent->TransformPoint(local) : local;
}

// A quarter of one decoration's share beyond the bar's end: with 10 decorations on 580 that is 58
// * 0.25 = 14.5. The total is raised to at least 1 to keep the division valid.
engine::Vector3 HGProgressUI::GetNextPorgressPoint() const {
    const engine::RectTransform* bar = progress.get();
    if (!bar) return {};
    const int total = std::max(1, Total(-1));
    const engine::Vector3 at = bar->localPosition();
    const engine::Vector3 local(at.x + Width() + fillWidth / float(total) * 0.25f, at.y - 40.0f, at.z);
    const engine::Transform* parent = bar->parent();
    return parent ? parent->TransformPoint(local) : local;
}

void HGProgressUI::Reset() {
    SetWidth(0.0f);
}

void HGProgressUI::VisitFields(engine::FieldVisitor& v) {
    v.Field("progress", progress);
    v.Field("rateText", rateText);
    v.Field("fillWidth", fillWidth);
    v.Field("duration", duration);
    v.Field("curSceneId", curSceneId);
}

// The scale must be read before the coroutine starts, since the pulse overwrites it and the
// one-shot version restores it at the end.
void HGScaleAnimation::Start() {
    originalScale = transform()->localScale();
    StartCoroutine(isLoop ? LoopScaleAnimation() : ScaleAnimation());
}

void HGScaleAnimation::SetUniformScale(float s) {
    transform()->SetLocalScale({s, s, s});
}

engine::Routine HGScaleAnimation::ScaleAnimation() {
    SetUniformScale(minScale);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        SetUniformScale(minScale + (maxScale - minScale) * t);
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    transform()->SetLocalScale(originalScale);
}

engine::Routine HGScaleAnimation::ScaleAnimation(float startScale, float endScale, float animDuration) {
    float elapsed = 0.0f;
    while (elapsed < animDuration) {
        const float t = std::clamp(elapsed / animDuration, 0.0f, 1.0f);
        SetUniformScale(startScale + (endScale - startScale) * t);
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Frame times rarely add up to the exact duration, so the end value is set outright and then
    // held for one frame before the caller goes on.
    SetUniformScale(endScale);
    co_await engine::Wait::NextFrame();
}

engine::Routine HGScaleAnimation::LoopScaleAnimation() {
    // A pulse without length would never give the frame back.
    if (duration <= 0.0f) co_return;
    // Tested once per up-and-down pair, not per frame. The loop leaves the object at minScale; it
    // does not restore originalScale.
    while (isActiveAndEnabled()) {
        co_await ScaleAnimation(minScale, maxScale, duration);
        co_await ScaleAnimation(maxScale, minScale, duration);
    }
}

void HGScaleAnimation::VisitFields(engine::FieldVisitor& v) {
    v.Field("minScale", minScale);
    v.Field("maxScale", maxScale);
    v.Field("duration", duration);
    v.Field("isLoop", isLoop);
}

void HGTopHubFit::Start() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    UIRoot* root = UIRoot::Instance();
    if (!rect || !root) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                    float(engine::Screen::width()) * root->ScaleFactor().x);
}

}  // namespace tessavel
