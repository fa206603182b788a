#pragma once
// A speech bubble of a chapter scene and the touch area that starts it.
//
// HGSceneTalk speaks one of the lines of its decoration task's row (the row's Dialog split at
// "|", each entry a text key), never the same line twice in a row. Loud speech announces itself
// ("HelpGame_ShowTalk" with the decoration id, so bubbles of other ids hide) and moves the visible
// bubble (the child "HelpSceneTalk/Root") to the home panel's talk layer while it speaks; quiet
// speech only shows the text. With an animator the bubble hides itself 3 s after it speaks.
//
// HGSceneTalkButton starts the bubble on touch-down and lets touches through to a decoration's buy
// button lying underneath: when one is under the pointer, the touch goes to it instead.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubmitHandler.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "gamedata/home/DecorationConfig.h"
#include "home/scene/HGDecorateBtn.h"

namespace tessavel {

class HGSceneTalkButton : public BaseMonoBehaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler {
public:
    std::function<void()> clickAction;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // Sends the event to the first active object under the pointer, other than the one the pointer
    // hits, that carries a decoration buy button; whether one received it.
    template <class H>
    bool PassEvent(engine::PointerEventData& data, void (H::*function)(engine::PointerEventData&)) {
        engine::EventSystem* system = engine::EventSystem::current();
        if (!system) return false;
        std::vector<engine::RaycastResult> results;
        system->RaycastAll(data, results);
        const engine::GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
        for (const engine::RaycastResult& r : results) {
            engine::GameObject* go = r.gameObject.get();
            if (!go || go == hit || !go->activeInHierarchy() || !go->GetComponent<HGDecorateBtn>()) continue;
            engine::ExecuteEvents::Execute(go, data, function);
            return true;
        }
        return false;
    }

protected:
    void OnDestroy() override;
};

class HGSceneTalk : public BaseMonoBehaviour {
public:
    static constexpr float kAutoHideAfter = 3.0f;
    static constexpr int kLoudFontSize = 46;

    bool isLeft = true;
    HelpGameDecorateType decorateType = HelpGameDecorateType::None;
    int sceneId = 0;
    int decorationid = 0;
    engine::Ref<HGSceneTalkButton> clickBtn;
    engine::Ref<LocalizationText> content;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::RectTransform> bottom;
    const DecorationTaskVo* vo = nullptr;
    std::vector<std::string> dialogs;
    engine::Tween showTween;
    bool isShowing = false;
    int lastIdx = 0;

    // Speaks a line of the row, picked at random but never the last one again.
    void onBtnClicked();
    // Speaks the given key loudly; an empty key does nothing.
    void ShowSpecialContent(const std::string& dialogTxt);
    void OutsideTalkContent(const std::string& contentId) { TalkContent(contentId); }
    // Quiet speech: no announcement, no move to the talk layer, no font change.
    void TalkContent(const std::string& contentId);
    void HideDialog();
    void OnTalkShow(const EventObject& data);
    void OnChangeHelpModule(const EventObject&) { HideDialog(); }
    void OnResetHelpSceneTalkParent(const EventObject& data);
    void OnChangeLanguage(const EventObject&) {}

    engine::RectTransform* talkTarget() const { return _talkTarget.get(); }
    engine::RectTransform* talkTargetParent() const { return _talkTargetParent.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Speak(const std::string& key, bool loud);
    void KillShowTween();

    engine::Ref<engine::RectTransform> _talkTargetParent;
    engine::Ref<engine::RectTransform> _talkTarget;
};

// Registers the bubble and its touch area for prefabs (once; later calls do nothing).
void RegisterSceneTalkComponents();

}  // namespace tessavel
