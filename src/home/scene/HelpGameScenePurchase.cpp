// The purchase sequence of the decoration scene screen: the stars fly from the counter to the bought
// decoration's button, the decoration is revealed, a light flies to the progress bar, a bubble
// comments, and the next buttons and the tutorial hand follow, or at a chapter's end the reward box
// is handed to the home panel.
#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/seams/GameToolsEvents.h"
#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/BezierU.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/RandomU.h"
#include "framework/assets/ResU.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "base/rewards/RewardConfig.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HelpGameSceneServices.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/SceneWidgets.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

// Runs one purchase from the tap on a decoration's button to the next choice.
// FlyStarToDecorateBtnPosition lets decorateManager handle the click and starts the FlyStar
// coroutine, which paces everything after it with timed waits; the tweens are started alongside
// and signal nothing back to it. FlyOneStarAction and FlyEnergyToProgressBar start the visuals and
// return a duration. Positions arrive in world space and ToLayer turns them into local points of
// the animator's layer for the curves. A touch-blocking panel is up from the first step of FlyStar
// until RemoveBlocker, which runs on both of its endings.
HelpGameData* Live() {
    GameDataManager& data = GameDataManager::Instance();
    return data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
}

// Null while there is no UI root; TravelSeconds then takes its distance as already being in
// pixels.
const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// A world position as a local point of `layer`: world -> screen through the UI camera -> local.
engine::Vector3 ToLayer(engine::RectTransform* layer, engine::Vector3 world) {
    // Without a layer the point comes back unchanged, still in world coordinates.
    if (!layer) return world;
    const engine::Camera* camera = UiCamera();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    engine::Vector2 local{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(layer, screen, camera, local);
    return {local.x, local.y, 0};
}

// Seconds to travel between two world points at the flights' speed, which is given in the
// flights' own units: a 1920-unit-high canvas is 19.2 of them high, so one is 100 canvas units,
// whatever camera (or none) draws the canvas.
float TravelSeconds(engine::Vector3 a, engine::Vector3 b) {
    // Only x and y count, so a difference in depth between the two points adds no time.
    const float dx = a.x - b.x, dy = a.y - b.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    // World units become screen pixels here, and the scale factor below turns pixels into canvas
    // units. A gap of 500 canvas units is then 5 flight units, which is divided by kFlightSpeed.
    if (const engine::Camera* camera = UiCamera()) distance /= camera->worldUnitsPerPixel();
    const float perPixel = UIRoot::Instance() ? UIRoot::Instance()->ScaleFactor().x : 1.0f;
    distance *= perPixel / HelpGameSceneUI::kCanvasUnitsPerWorldUnit;
    return distance / HelpGameSceneUI::kFlightSpeed;
}

// Counterpart of the ShowPanel call at the head of FlyStar. An ending of the sequence that skipped
// it would leave the screen deaf to touches.
void RemoveBlocker() { UIManager::Instance().RemovePanel(HelpGameSceneUI::kIgnoreTouchPanel, {}, false); }

// The points of a star's path from `start` to `end` (local points of the flight layer).
struct StarPath {
    engine::Vector3 p0, p1, p2, p3;
};
// The inner points sit at one and two thirds of the way across but only at a sixth and a half of
// the way up, so the path starts flat and steepens. From (0,0) to (300,600) they are (100,100) and
// (200,300), where a straight line would pass (100,200) and (200,400).
StarPath PathBetween(engine::Vector3 start, engine::Vector3 end) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    return {{start.x, start.y, 0},
            {start.x + dx / 3, start.y + dy / 6, 0},
            {start.x + 2 * dx / 3, start.y + dy / 2, 0},
            {end.x, end.y, 0}};
}

}  // namespace

// Prices of 1 or less, zero and negatives included, give one star, 2 and 3 give as many stars as
// the price, and 4 or more give five. Four stars never come out.
int HelpGameSceneUI::StarCountForPrice(int price) {
    if (price <= 1) return 1;
    if (price <= 3) return price;
    return 5;
}

// The shortest time before a star counts as landed. Up to three stars share kStarMinHitFew; beyond
// that each further star takes off one kStarMinHitStep, so five stars take off two, and the result
// never drops below kStarMinHitFloor.
float HelpGameSceneUI::MinHitTime(int starCount) {
    if (starCount < 4) return kStarMinHitFew;
    return std::max(kStarMinHitFloor, kStarMinHitFew - kStarMinHitStep * static_cast<float>(starCount - 3));
}

void HelpGameSceneUI::FlyStarToDecorateBtnPosition(const EventObject& payload) {
    // 1.
    if (decorateManager) decorateManager->OnDecoratonBtnClicked(payload);
    // 2.
    StartCoroutine(FlyStar(payload));
    // 3. The first purchase starts the tutorial.
    HelpGameData* help = Live();
    // Passes only while the guide is still before step 1, so later purchases leave the saved step
    // alone. FlyStar looks for step 1 at its end to move on to step 2, so the step has to be set
    // here.
    if (help && help->mGuideStep < HelpGameGuideStep::HelpGameGuideStep_1) {
        EventManager::Instance().FireNameEvent(QVObserver::HelpGame_HideGuideAlert);
        help->SetGuideStep(HelpGameGuideStep::HelpGameGuideStep_1);
        help->SaveData();
        // Each button is optional and tested on its own, so a layout without one of them still
        // unlocks the others.
        for (engine::Button* b : {exitBtn.get(), storyMapBtn.get(), giftBoxBtn.get()})
            if (b) b->SetInteractable(true);
        // The exit came hidden with the tutorial's locks: shown again, so that a new player who
        // has spent the starting star can leave the scene.
        if (exitBtn) exitBtn->gameObject()->SetActive(true);
    }
}

// The payload is taken by value because the coroutine outlives the call that started it: a
// reference could dangle after the first wait, while a value is kept in the coroutine's own frame.
engine::Routine HelpGameSceneUI::FlyStar(EventObject payload) {
    // Step A.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    // A second lock beside the panel, with a shorter life: it is lifted once the last star is
    // launched, unless this purchase finishes the chapter.
    if (forbidTouchObj) forbidTouchObj->SetActive(true);
    EventManager::Instance().PostNameEvent(QVObserver::Star_ShowChange);

    engine::Vector3 target{0, 0, 0};
    int id = 0;
    int price = 0;
    // The payload is a list of button position, decoration id and price, in that order. The
    // pointer form of any_cast gives null instead of throwing, so a missing or differently typed
    // entry keeps its default; without a price, for instance, one star flies. The types must match
    // exactly: a price stored as a long would not be read as an int.
    if (const auto* values = std::any_cast<std::vector<std::any>>(&payload)) {
        if (values->size() > 0)
            if (const auto* v = std::any_cast<engine::Vector3>(&(*values)[0])) target = *v;
        if (values->size() > 1)
            if (const auto* v = std::any_cast<int>(&(*values)[1])) id = *v;
        if (values->size() > 2)
            if (const auto* v = std::any_cast<int>(&(*values)[2])) price = *v;
    }
    const int count = StarCountForPrice(price);
    const float minHit = MinHitTime(count);
    // Null when there is no animator or its transform is not a RectTransform. No star is drawn
    // then, but the hits below are still scheduled, so the button reacts and the sequence goes on.
    auto* layer = animator ? dynamic_cast<engine::RectTransform*>(animator->transform()) : nullptr;
    const engine::Vector3 start = starFlyPosNode ? starFlyPosNode->transform()->position() : engine::Vector3{0, 0, 0};
    const engine::Vector3 startLocal = ToLayer(layer, start);
    const engine::Vector3 targetLocal = ToLayer(layer, target);

    const HelpGameData* help = Live();
    // Read once before the flights and kept, so that the hits, the release of the touch lock and
    // the choice of ending all work from the same answer.
    const bool isAllDecorateOver = help && help->IsCurSceneHadDecoratedFinished(-1);
    UiServices::Instance().PlaySound(kPurchaseSound, false);
    if (decorateManager)
        if (HGSingleDecoration* point = decorateManager->GetDecorationBtnScriptByID(id)) point->PreloadBeforShow();

    // Carries the landing time of the last star out of the loop for the wait after it.
    float lastHit = 0;
    for (int i = 0; i < count; ++i) {
        // The longer of the travel time and the minimum. It times the hit sound, the button's
        // reaction and the wait after the loop, whereas the star's own tween runs for
        // kStarFlightSeconds.
        const float hit = std::max(TravelSeconds(start, target), minHit);
        lastHit = hit;
        if (starFlyPosNode && layer) {
            engine::GameObject* star = engine::Instantiate(starFlyPosNode.get(), layer, false);
            star->SetActive(true);
            star->transform()->SetPosition(start);
            star->transform()->SetLocalScale({kStarScale, kStarScale, kStarScale});
            // The random end angle is negated for a target left of the counter, so 120 becomes
            // -120.
            float angle = static_cast<float>(RandomU::randomInt(0, 359));
            if (targetLocal.x < startLocal.x) angle = -angle;
            engine::Tween::DOLocalRotate(star->transform(), {0, 0, angle}, kStarSpinSeconds).SetLink(star);
            const StarPath path = PathBetween(startLocal, targetLocal);
            FlyOneStarAction(star, hit, start, target, kStarEndScale, i, startLocal, path.p1, path.p2, targetLocal);
        }
        // The last star reports type 2 and the earlier ones type 1. With three stars the button
        // gets 1, 1, 2; a single star gives 2 straight away.
        const int hitType = i == count - 1 ? 2 : 1;
        engine::Ref<HelpGameSceneUI> self(this);
        // The call is linked to this screen's object and also holds a Ref that it tests, so a hit
        // due after the screen has gone does not reach a dead manager.
        engine::Tween::DelayedCall(hit + kStarHitExtra, [self, hitType, id, isAllDecorateOver] {
            UiServices::Instance().PlaySound(kStarHitSound, false);
            if (self && self->decorateManager) self->decorateManager->HideCurDecorationBtn(hitType, id, isAllDecorateOver);
        }, false).SetLink(gameObject());
        // There is a gap between launches but none after the last one, so the code below the loop
        // runs as soon as the last star is on its way. Five stars mean four gaps.
        if (i < count - 1) co_await engine::Wait::Seconds(kStarLaunchGap);
    }
    // The button's own position is the fallback; step D replaces it when there is a manager to
    // ask.
    engine::Vector3 energyStart = target;
    if (decorateManager) decorateManager->TryPreloadRoleChangeParticle(id);

    // Analytics and the daily task.
    GameDataManager& data = GameDataManager::Instance();
    // Scene id and finished decorations joined by a dash, such as 3-7 for seven finished in scene
    // 3. The second part is 0 without live data.
    const std::string chapterText = std::to_string(data.GetShowSceneId(-1)) + "-" +
                                    std::to_string(help ? help->GetCurSceneHadDecoratedFinishedCount(data.GetShowSceneId(-1)) : 0);
    // One purchase is logged under both event names with the same parameter.
    for (const char* name : {"decorate_item", "story_pass"}) {
        GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
            parameters["decoration_num"] = chapterText;
            GameTools::LogNameValueEvent(name, parameters, false);
        });
    }
    // Called once per purchase, however many stars fly, since the task counts purchases.
    HelpGameSceneServices::Instance().tasks().CheckDecorationCountTask();
    // At a chapter's end the lock stays on, as there is no further decoration to choose.
    if (!isAllDecorateOver && forbidTouchObj) forbidTouchObj->SetActive(false);
    // Counted from the last launch. The pause in step B comes on top and is given in frames, hence
    // the division by the frame rate.
    co_await engine::Wait::Seconds(lastHit);

    // Step B.
    co_await engine::Wait::Seconds(static_cast<float>(kAfterHitFrames) / kFramesPerSecond);
    // Step C: the reveal.
    if (decorateManager) {
        // The manager plays the reveal and returns its length in seconds; zero or less means there
        // is nothing to wait for.
        const float reveal = decorateManager->PlayDecorationAction(id);
        if (reveal > 0) co_await engine::Wait::Seconds(reveal);
    }
    // Step D: the light to the progress bar.
    if (decorateManager) {
        decorateManager->PlayOldRoleHappyAni();
        energyStart = decorateManager->GetEnergyStartPosToProgressBar(id);
    }
    // No callback is passed: the coroutine waits out the returned time instead, so that the bar
    // refreshes only after the light's flight.
    const float energy = FlyEnergyToProgressBar(energyStart, {});
    if (energy > 0) co_await engine::Wait::Seconds(energy);

    // Step E.
    ShowBubbleTalk(id);
    if (progress) progress->refreshProgress(true);
    // The chapter's end leaves through its own co_return, so neither the next buttons nor the
    // tutorial hand below appear.
    if (isAllDecorateOver) {
        co_await engine::Wait::Seconds(kChapterEndWait);
        // Step F: the chapter is finished; its reward is handed to the home panel.
        RemoveBlocker();
        // The chapter is finished in the data before the reward box is sent off, so listeners of
        // that event find the scene already closed.
        if (HelpGameData* live = Live()) {
            live->FinishHelpGameScene(live->mCurrentHelpSceneId);
        }
        ShowGetRewardLayer();
        co_return;
    }
    if (decorateManager) decorateManager->ShowNextDecorate(true);
    RemoveBlocker();
    HelpGameData* live = Live();
    if (!live) co_return;
    // Steps 1 and 4 are the ones waiting for a purchase: they become 2 and 5 and are saved at
    // once. At any other step the sequence ends here without a hand.
    if (live->mGuideStep == HelpGameGuideStep::HelpGameGuideStep_1 ||
        live->mGuideStep == HelpGameGuideStep::HelpGameGuideStep_4) {
        live->SetGuideStep(live->mGuideStep == HelpGameGuideStep::HelpGameGuideStep_1
                               ? HelpGameGuideStep::HelpGameGuideStep_2
                               : HelpGameGuideStep::HelpGameGuideStep_5);
        live->SaveData();
        engine::Button* guide = decorateManager ? decorateManager->GetGuideFingerBtn() : nullptr;
        if (guide) {
            UIManager::Instance().ShowPanel(kHandGuidePanel, {}, false);
            // The button's position goes out a frame after the hand panel is asked for, not within
            // the same call. The Ref covers a button destroyed in that frame.
            engine::Ref<engine::Button> ref(guide);
            DelayTaskManager::Instance().DoNextFrame(
                [ref] {
                    if (ref)
                        EventManager::Instance().FireValueEvent<engine::Vector3>(EventName::SingleHandGuidePosition,
                                                                                 ref->transform()->position());
                },
                this);
        }
    }
}

// Starts the fade and the flight and returns the given duration unchanged on every path. The star
// destroys itself when its flight completes, so the caller keeps no hold on it.
float HelpGameSceneUI::FlyOneStarAction(engine::GameObject* starNode, float duration, engine::Vector3 /*startPos*/,
                                        engine::Vector3 endPos, float /*endScale*/, int index,
                                        engine::Vector3 startLocalPos, engine::Vector3 control1,
                                        engine::Vector3 control2, engine::Vector3 endLocaPos) {
    if (!starNode) return duration;
    engine::Ref<engine::GameObject> star(starNode);
    // Fading needs a CanvasGroup; one already on the star is reused, so there is no second one.
    auto* group = starNode->GetComponent<engine::CanvasGroup>();
    if (!group) group = starNode->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    engine::Tween::DOFade(group, 1.0f, kStarFadeSeconds).SetLink(starNode);

    // The flight: the Bézier over 0.5 s, the shrink after 0.2 s, gone at the end.
    auto fly = [star, startLocalPos, control1, control2, endLocaPos](std::function<void()> done) {
        if (!star) return;
        engine::Transform* t = star->transform();
        // The tween holds the bare transform, which is sound only because SetLink ends the tween
        // together with the star.
        engine::Tween::To([t, startLocalPos, control1, control2, endLocaPos](float v) {
            t->SetLocalPosition(BezierU::CalculateCubicBezierPoint(v, startLocalPos, control1, control2, endLocaPos));
        }, 0.0f, 1.0f, kStarFlightSeconds)
            .SetLink(star.get())
            .OnComplete([star, done] {
                // Runs before the star is tested, so the trail's clean-up does not depend on the
                // star still being there. It is empty for the stars without a trail.
                if (done) done();
                if (!star) return;
                star->SetActive(false);
                engine::Destroy(star.get());
            });
        engine::Tween::DOScale(t, kStarEndScale, kStarShrinkSeconds).SetDelay(kStarShrinkDelay).SetLink(star.get());
    };

    engine::Transform* layer = starNode->transform()->parent();
    // Only star 0 carries the trail, and it needs a parent to load it under. The others come to
    // the front and leave at once, while star 0 leaves from inside the trail's load callback so
    // that the two start together.
    if (index != 0 || !layer) {
        starNode->transform()->SetAsLastSibling();
        fly({});
        return duration;
    }

    // The first star carries the trail and lights the target just before it lands.
    auto* layerRect = dynamic_cast<engine::RectTransform*>(layer);
    engine::Ref<HelpGameSceneUI> self(this);
    // A shared holder, because two callbacks that outlive this method use it: one fills it when
    // the light has loaded, the other reads it when the star is about to land. If it is still
    // empty by then, no light is shown.
    auto light = std::make_shared<engine::Ref<engine::GameObject>>();
    AddNeedUnloadPath(kStarLightKey);
    ResU::Instantiate(kStarLightKey, layer, [light](const std::string& key, engine::GameObject* made) {
        if (!made) {
            ResU::UnloadAsset(key);
            return;
        }
        made->SetActive(false);
        *light = made;
    });
    AddNeedUnloadPath(kStarTrailKey);
    ResU::Instantiate(kStarTrailKey, layer, [self, star, light, layerRect, endPos, endLocaPos, control1, control2,
                                             fly](const std::string& key, engine::GameObject* trail) {
        // The screen or the star may be gone by the time the trail arrives; the unwanted trail is
        // then destroyed and its key given back.
        if (!trail || !self || !star) {
            if (trail) engine::Destroy(trail);
            ResU::UnloadAsset(key);
            return;
        }
        trail->transform()->SetPosition(star->transform()->position());
        // The trail goes to the end of the siblings first and the star after it, which leaves the
        // star on top of its trail. Swapping the two calls would cover the star.
        trail->transform()->SetAsLastSibling();
        star->transform()->SetAsLastSibling();
        // Taken from where the star is now, with the same control points and duration as its
        // flight, so both follow one curve.
        const engine::Vector3 trailStart = ToLayer(layerRect, star->transform()->position());
        const engine::Vector3 trailEnd = ToLayer(layerRect, endPos);
        // The light comes on at the target 0.1 s before the star arrives, and goes 2 s later.
        engine::Tween::DelayedCall(kStarFlightSeconds - kLightLead, [light, endLocaPos] {
            engine::GameObject* l = light->get();
            if (!l) return;
            l->transform()->SetLocalPosition(endLocaPos);
            l->SetActive(true);
            GameTools::PlayParticleAnim(l->transform());
            engine::Ref<engine::GameObject> ref(l);
            // Not linked to the screen, unlike the outer call, and the key is released before the
            // light is tested: the release happens even if the light has already gone.
            engine::Tween::DelayedCall(kLightLife, [ref] {
                ResU::UnloadAsset(kStarLightKey);
                if (!ref) return;
                ref->SetActive(false);
                engine::Destroy(ref.get());
            }, false);
        }, false).SetLink(self->gameObject());
        engine::Ref<engine::GameObject> trailRef(trail);
        // The trail stays for kTrailLinger after the star has landed, so that its tail can die
        // away instead of being cut off.
        fly([trailRef] {
            engine::Tween::DelayedCall(kTrailLinger, [trailRef] {
                ResU::UnloadAsset(kStarTrailKey);
                if (trailRef) engine::Destroy(trailRef.get());
            }, false);
        });
        engine::Transform* tt = trail->transform();
        engine::Tween::To([tt, trailStart, control1, control2, trailEnd](float v) {
            tt->SetLocalPosition(BezierU::CalculateCubicBezierPoint(v, trailStart, control1, control2, trailEnd));
        }, 0.0f, 1.0f, kStarFlightSeconds)
            .SetLink(trail);
    });
    return duration;
}

// Returns the seconds for the caller to wait. The flight belongs to the loaded object, which is
// destroyed after a short linger; the callback, if given, runs when the light arrives or when it
// could not be shown.
float HelpGameSceneUI::FlyEnergyToProgressBar(engine::Vector3 startPos, std::function<void()> callback) {
    UiServices::Instance().PlaySound(kLightFlySound, false);
    // Without a progress bar the light stays where it starts, and the travel time is zero.
    const engine::Vector3 end = progress ? progress->GetCurrentPorgressPoint() : startPos;
    // Shared with the load callback, which raises it to kEnergyMinSeconds. A load that completes
    // within the call thus passes the raised value on to the return below.
    auto seconds = std::make_shared<float>(TravelSeconds(startPos, end));
    engine::Transform* layer = animator ? animator->transform() : transform();
    engine::Ref<HelpGameSceneUI> self(this);
    ResU::Instantiate(kEnergyKey, layer, [self, seconds, startPos, end, callback](const std::string& key,
                                                                                   engine::GameObject* made) {
        if (!made || !self) {
            if (made) engine::Destroy(made);
            ResU::UnloadAsset(key);
            // Called on failure too, so that whatever the caller hung on the arrival still
            // happens.
            if (callback) callback();
            return;
        }
        self->AddNeedUnloadPath(key);
        made->transform()->SetPosition(startPos);
        made->SetActive(true);
        *seconds = std::max(*seconds, kEnergyMinSeconds);
        engine::Ref<engine::GameObject> ref(made);
        engine::Sequence sequence = engine::Tween::Sequence();
        sequence.Append(engine::Tween::DOMove(made->transform(), end, *seconds));
        sequence.AppendCallback([callback] {
            if (callback) callback();
        });
        sequence.AppendInterval(kEnergyLinger);
        // The key is released whether or not the object still exists; only the destruction depends
        // on it.
        sequence.AppendCallback([ref, key] {
            ResU::UnloadAsset(key);
            if (ref) engine::Destroy(ref.get());
        });
        sequence.SetLink(made);
    });
    return *seconds;
}

// Sends a two-part payload: a Ref to a copy of the box, then the rewards by value. Both parts are
// always present, the Ref being null without a box and the rewards empty without a config, so a
// receiver must test the Ref first.
void HelpGameSceneUI::ShowGetRewardLayer() {
    const HelpGameData* help = Live();
    const RewardConfigSet* set = help ? help->GetScenceRewardConfigSet() : nullptr;
    engine::Ref<engine::GameObject> copy;
    if (rewardBoxSpineAni) {
        engine::GameObject* box = rewardBoxSpineAni->gameObject();
        engine::Transform* parent = box->transform()->parent();
        copy = engine::Instantiate(box, parent, false);
        copy->transform()->SetLocalPosition(box->transform()->localPosition());
        // The skeleton's data is not part of a copy: the copy plays the same box.
        if (auto* skeleton = copy->GetComponent<engine::SkeletonGraphic>())
            skeleton->SetSkeletonData(rewardBoxSpineAni->AnimationState().data());
        // Hidden after copying, not before, so that the copy is not taken from an inactive box.
        // The copy stands in the same place, and the change is not seen.
        box->SetActive(false);
    }
    std::vector<std::any> payload{copy, set ? *set : RewardConfigSet{}};
    EventManager::Instance().FireObjectEvent(QVObserver::MainSceneUI_FlyRewardBox, payload);
}

}  // namespace tessavel
