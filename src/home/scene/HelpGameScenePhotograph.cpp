// The chapter-end photograph of the decoration scene screen: the camera frame, the hand on its
// button in the first chapter, the shutter with its flash, and the story map it opens.
#include "gamedata/seams/GameToolsEvents.h"
#include "framework/EventName.h"
#include "framework/assets/ResU.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "home/scene/HelpGameSceneServices.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/storymap/StoryScrollMapAlert.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

// One key serves the first Invoke, each repeat and the CancelInvoke at the click. If they
// differed, the click would not stop the hand from replaying.
constexpr const char* kFingerInvoke = "ShowFingerAnimi";
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Steps of the flash tween: the rise ends at the half.
constexpr float kFlashHalf = HelpGameSceneUI::kFlashEnd / 2.0f;

// The size is set on a local Material, so the SetMaterial call at the end is what hands the change
// to the image. A null image is skipped, which lets the flash tween call this without a check of
// its own.
void SetBlurSize(engine::Image* blur, float size) {
    if (!blur) return;
    engine::Material material = blur->material();
    material.SetFloat(HelpGameSceneUI::kBlurSizeProperty, size);
    blur->SetMaterial(material);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void PlayFinger(engine::SkeletonGraphic* finger) {
    if (finger) finger->AnimationState().SetAnimation(0, HelpGameSceneUI::kFingerAnim, false);
}

}  // namespace

// Rises at 0.2 per unit of x up to kFlashHalf, then falls in a straight line to 0 at kFlashEnd,
// where x / kFlashHalf is 2. Three quarters of the way through, x / kFlashHalf is 1.5 and the
// result is half of kFlashPeak. The two halves join without a jump only while kFlashPeak equals
// 0.2 * kFlashHalf.
float HelpGameSceneUI::PhotoFlashSize(float x) {
    if (x <= kFlashHalf) return 0.2f * x;
    return (2.0f - x / kFlashHalf) * kFlashPeak;
}

void HelpGameSceneUI::ShowPhotograph() {
    GameTools::LogNameEvent("ShowPhotograph", false);
    // The resting positions must be stored before the tweens move the bars, because the end of the
    // photograph puts the bars back to exactly these values. Calling this while the bars are
    // already displaced would store the displaced positions.
    if (topHub) topHubPhotoAnchorPosition = topHub->anchoredPosition();
    if (bottomHub) bottomHubPhotoAnchorPosition = bottomHub->anchoredPosition();
    // The top bar travels further by the height of the safe area, while the bottom bar gets no
    // such extra.
    if (topHub)
        engine::Tween::DOAnchorPosY(topHub.get(),
                                    topHubPhotoAnchorPosition.y + kPhotoTopRaise + GameTools::GetSafeAreaTopHeight(),
                                    kPhotoBarSeconds);
    if (bottomHub)
        engine::Tween::DOAnchorPosY(bottomHub.get(), bottomHubPhotoAnchorPosition.y - kPhotoBottomDrop,
                                    kPhotoBarSeconds);

    if (photographBlur) {
        SetActive(photographBlur->gameObject(), false);
        SetBlurSize(photographBlur.get(), 0);
    }
    if (photographBgBtn) SetActive(photographBgBtn->gameObject(), false);
    SetActive(photographFocusObj.get(), false);
    SetActive(photographObj.get(), true);
    if (photographAnim) {
        photographAnim->SetEnabled(true);
        photographAnim->SetTrigger(kPhotoStartTrigger);
    }

    // Missing progress data counts as the first chapter, so the hand is shown then too.
    const HelpGameData* progress = GameDataManager::Instance().HelpGameData();
    if (!progress || progress->mCurrentHelpSceneId <= 1) StartCoroutine(ShowFingerOnFirstShowPhotograph());
    SetActive(forbidTouchObj.get(), false);
    HelpGameSceneServices::Instance().tasks().CheckCompleteHelpChapterCountTask();
}

engine::Routine HelpGameSceneUI::ShowFingerOnFirstShowPhotograph() {
    // The delay is given in frames of a 60 per second clock and turned into seconds, so 30 frames
    // would wait 0.5 s whatever the real frame rate.
    co_await engine::Wait::Seconds(kFingerAfterFrames * kFrameSeconds);
    engine::Transform* child = photographBtn ? photographBtn->transform()->Find(kFingerChild) : nullptr;
    fingerSkeletonGraphic = child ? child->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
    // Without the button, its child or the skeleton, the hand is left out and no repeat is
    // scheduled.
    if (!fingerSkeletonGraphic) co_return;
    fingerSkeletonGraphic->gameObject()->SetActive(true);
    PlayFinger(fingerSkeletonGraphic.get());
    Invoke(kFingerInvoke, &HelpGameSceneUI::ShowFingerAnimi, kFingerRepeat);
}

// The animation is played without looping, so the repeat comes from this method scheduling itself
// again every kFingerRepeat until the click cancels it.
void HelpGameSceneUI::ShowFingerAnimi() {
    PlayFinger(fingerSkeletonGraphic.get());
    Invoke(kFingerInvoke, &HelpGameSceneUI::ShowFingerAnimi, kFingerRepeat);
}

void HelpGameSceneUI::OnPhotographBtnClick() {
    CancelInvoke(kFingerInvoke);
    if (fingerSkeletonGraphic) fingerSkeletonGraphic->gameObject()->SetActive(false);
    GameTools::LogNameEvent("OnPhotographBtnClick", false);

    if (photographBgBtn) SetActive(photographBgBtn->gameObject(), false);
    if (photographAnim) photographAnim->SetTrigger(kPhotoPlayTrigger);
    SetBlurSize(photographBlur.get(), 0);
    DelayToDo(kShutterSoundDelay, [] { UiServices::Instance().PlaySound(kCameraSound); });

    engine::Ref<engine::Image> blur(photographBlur.get());
    // The linear ease keeps x proportional to time, so PhotoFlashSize alone shapes the flash and
    // its peak falls at half of kFlashSeconds. Another ease would shift the peak.
    engine::Tween::To([blur](float x) { SetBlurSize(blur.get(), PhotoFlashSize(x)); }, 0.0f, kFlashEnd,
                      kFlashSeconds)
        .SetEase(engine::Ease::Linear)
        .SetDelay(kFlashDelay)
        .SetTarget(photographBlur.get());

    isOpenStroyMapByPhoto = true;
    StoryScrollMapAlert::Preload(ResQueueU::GetQueue().get(), true);
    // The panel arrives through a callback, so both ends are checked there: the screen through its
    // Ref, and the panel through the cast, which gives null for no panel or one of another type.
    engine::Ref<HelpGameSceneUI> self(this);
    UIManager::Instance().ShowPanelAsync(kStoryMapPanel, {}, true, {}, {}, [self](UIPanel* panel) {
        auto* map = dynamic_cast<StoryScrollMapAlert*>(panel);
        if (self && map) self->AddStoryMapCloseAction(*map);
    });

    DelayToDo(kPhotoDoneDelay, [this] {
        if (photographAnim) photographAnim->SetEnabled(false);
        SetActive(photographObj.get(), false);
        if (photographBlur) SetActive(photographBlur->gameObject(), false);
        if (photographBgBtn) SetActive(photographBgBtn->gameObject(), false);
        SetActive(photographFocusObj.get(), false);
        EventManager::Instance().FireNameEvent(QVObserver::HelpGame_PhotoOver);
        if (topHub) {
            // The tween has to be killed before the position is set, otherwise one still running
            // would move the bar away again on its next step.
            engine::Tween::Kill(topHub.get());
            topHub->SetAnchoredPosition(topHubPhotoAnchorPosition);
        }
        if (bottomHub) {
            engine::Tween::Kill(bottomHub.get());
            bottomHub->SetAnchoredPosition(bottomHubPhotoAnchorPosition);
        }
    });
}

}  // namespace tessavel
