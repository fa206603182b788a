/*
 * Draws a mock home screen and leads its button through the forced guide and then a mask. The host
 * waits for the game data in a coroutine, builds the scene and sends the button's screen position,
 * size and character to the guide panel once that panel is shown. From there events and clicks
 * take over: a sync event starts the button's pulse, one click ends the guide and raises the mask,
 * and the next hides it. The Refs to button and mask and the pulse data carry the state between
 * these callbacks.
 */
#include "demos/GuideDemo.h"

#include <utility>

#include "demos/DemoScene.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/guides/GameForceGuideUIPanel.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/guides/GuideMask.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr engine::Vector2 kButtonSize{260, 260};
// Used for both the button and the mask's hole target. They line up because the mask is stretched
// over the same root that holds the button; moving one alone would put the hole beside the button.
constexpr engine::Vector2 kButtonAt{-260, -560};

class GuideDemoHost : public BaseMonoBehaviour {
public:
    std::function<bool()> ready;

protected:
    void Start() override { StartCoroutine(Run()); }
    // Registration follows the enabled state, and OnDisable must name the same event, object and
    // method to undo it.
    void OnEnable() override {
        EventManager::Instance().RegisterEvent(EventName::HelpGameEntranceGuideAnimSync, this,
                                               &GuideDemoHost::OnAnimSync);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent(EventName::HelpGameEntranceGuideAnimSync, this,
                                                 &GuideDemoHost::OnAnimSync);
    }
    void OnDestroy() override {
        // Stops a pulse only if one was started and the button still exists, before the base class
        // tears down.
        if (_button && _pulse.TotalSequence) GameTools::StopBubbleAnim(_button.get(), _pulse, 1.0f);
        BaseMonoBehaviour::OnDestroy();
    }

private:
    // The home button pulses with the spotlight.
    void OnAnimSync(const EventObject&) {
        // The sequence doubles as the running flag: a repeated event does not lay a second pulse
        // over the first, and an event that comes before Build finds no button and is ignored.
        if (_button && !_pulse.TotalSequence)
            _pulse =
                GameTools::PlayBubbleAnim(_button.get(), GameForceGuideUIPanel::kPulseWait, -1, false, 1.0f);
    }

    engine::Routine Run() {
        bool started = false;
        // Build follows whatever the wait writes into started, so the scene is drawn in either
        // case.
        co_await WaitForGameData(ready, "guide demo", &started);
        Build();
    }

    void Build() {
        engine::Transform* root = transform();
        // A home screen's sky and the board of buttons beneath.
        engine::RectTransform* sky = StretchedRectNode("Home", root);
        auto* skyImage = sky->gameObject()->AddComponent<engine::Image>();
        skyImage->SetColor({0.55f, 0.78f, 0.93f, 1});
        skyImage->SetRaycastTarget(false);
        engine::RectTransform* ground = RectNode("Ground", sky, {1080, 700}, {0, -700});
        auto* groundImage = ground->gameObject()->AddComponent<engine::Image>();
        groundImage->SetColor({0.45f, 0.7f, 0.38f, 1});
        groundImage->SetRaycastTarget(false);

        engine::RectTransform* button = RectNode(kGuideDemoButton, root, kButtonSize, kButtonAt);
        auto* image = button->gameObject()->AddComponent<engine::Image>();
        image->SetColor({0.96f, 0.62f, 0.18f, 1});
        auto* btn = button->gameObject()->AddComponent<engine::Button>();
        btn->SetTargetGraphic(image);
        // With centred pivots the character spans -10 to 110 vertically (50 ± 60) and the label
        // -125 to -65 (-95 ± 30), so they don't overlap and both stay within the button's ±130.
        engine::RectTransform* role = RectNode(kGuideDemoRole, button, {120, 120}, {0, 50});
        auto* roleImage = role->gameObject()->AddComponent<engine::Image>();
        roleImage->SetColor({0.85f, 0.2f, 0.45f, 1});
        roleImage->SetRaycastTarget(false);
        engine::RectTransform* label = RectNode("Label", button, {260, 60}, {0, -95});
        auto* text = label->gameObject()->AddComponent<engine::Text>();
        text->SetFontSize(40);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        text->SetText("Decorate");
        _button = button;

        // The home button's end of the guide: the character back, the guide gone, and the mask
        // frames the button with a tapping finger; the next tap on the button lifts the mask.
        engine::Ref<GuideDemoHost> self(this);
        AddButtonClick(btn, [self] {
            if (!self) return;
            // A live mask decides which half of the sequence this click belongs to. On the first
            // click there is none, so the guide is ended below.
            if (self->_mask) {
                self->_mask->DoHide(GuideDemoHost::kMaskHideSeconds, true);
                return;
            }
            // The reset event goes out before the panel is removed, while the panel is still there
            // to answer it and give the character back.
            EventManager::Instance().FireNameEvent(EventName::NotifyHelpGameEntranceGuideResetData);
            UIManager::Instance().RemovePanel(guides::kForceGuidePanelName, {}, false);
            self->ShowMask();
        });

        // The layout has to be settled before button->position() is read below, or the screen
        // point could come from a stale place.
        engine::UISystem::Instance().UpdateLayout();
        UIRoot* ui = UIRoot::Instance();
        const engine::Camera* camera = ui ? ui->Camera.get() : nullptr;
        HelpEntranceGuideData data;
        data.position = engine::RectTransformUtility::WorldToScreenPoint(camera, button->position());
        data.roleSpine = role;
        data.size = kButtonSize;
        data.showRoleNode = true;
        // The data is sent from the shown callback, when the panel exists to receive it. The
        // lambda holds a copy, since Build has returned by then.
        UIManager::Instance().ShowPanelAsync(
            guides::kForceGuidePanelName, {}, false, {}, {}, [data](UIPanel*) {
                EventManager::Instance().FireValueEvent(EventName::NotifyHelpGameEntranceGuideData, data);
            });
    }

    // The mask over the whole screen, its hole on a holder the button's size over the button, and
    // the finger tapping on the button's lower half.
    void ShowMask() {
        engine::RectTransform* button = _button.get();
        if (!button) return;
        engine::RectTransform* maskRect = StretchedRectNode(kGuideDemoMask, transform());
        auto* mask = maskRect->gameObject()->AddComponent<GuideMask>();
        engine::RectTransform* hole = RectNode("HoleTarget", maskRect, kButtonSize, kButtonAt);
        engine::RectTransform* fingerRect = RectNode("Finger", maskRect, {160, 160});
        // Sets which point of the finger's box lands on the target: in a 160 by 160 box, 76.8 from
        // the left and 150.4 from the bottom, close to the top edge.
        fingerRect->SetPivot({0.48f, 0.94f});
        auto* finger = fingerRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
        finger->SetRaycastTarget(false);
        SetSkeletonFromStore(finger, guides::kFingerSkeletonKey);
        // Target and finger are assigned first so that DoShow and ShowFinger find them in place.
        mask->_target = hole;
        mask->mFinger = finger;
        mask->DoShow(false, true);
        // Works out to (-260, -600), 40 below the button's centre. The same point is passed twice,
        // so the finger taps on the spot and does not travel.
        const engine::Vector3 at{kButtonAt.x, kButtonAt.y - 40, 0};
        mask->ShowFinger(false, at, at, {0, 0, 0}, engine::Quaternion::identity());
        // From here on a click on the button takes the hiding branch.
        _mask = mask;
    }

public:
    static constexpr float kMaskHideSeconds = 0.2f;

private:
    engine::Ref<engine::RectTransform> _button;
    engine::Ref<GuideMask> _mask;
    // Its TotalSequence stays empty until the first sync event.
    BubbleAnimData _pulse;
};

}  // namespace

engine::GameObject* BuildGuideDemo(std::function<bool()> ready) {
    RegisterGuideTemplates(engine::AssetStore::Instance());
    engine::GameObject* canvas = BuildDemoCanvas("GuideDemoCanvas");
    auto* host = canvas->AddComponent<GuideDemoHost>();
    host->ready = std::move(ready);
    return canvas;
}

}  // namespace tessavel
