#pragma once
// The buy button of one decoration in a chapter scene: its icon from the "HelpGame" atlas, its
// price, an affordable look (a particle backdrop and an outline round the icon, only while the
// shown balance covers the price) and its appear, pulse and vanish animations. The single
// decoration places and drives it.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class HGDecorateBtn : public BaseMonoBehaviour {
public:
    static constexpr const char* kAtlas = "SpriteAtlas/HelpGame";
    static constexpr const char* kPulseTrigger = "disappear_1";
    static constexpr float kAppearTime = 0.5f;
    static constexpr float kPulseDown = 5.0f / 60.0f;
    static constexpr float kPulseUp = 8.0f / 60.0f;
    static constexpr float kVanishGrow = 13.0f / 60.0f;
    static constexpr float kVanishShrink = 10.0f / 60.0f;

    engine::Ref<engine::Transform> rootTransform;  // children "BG1" (with "Icon") and "BG2"
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Animator> rootAnimator;
    int playIdex = 0;
    engine::Sequence sequence1;
    std::string sprPath;

    // The chapter argument is not used: the decoration id names the row.
    void InitViewByDecorateId(int sceneId, int decorationid);
    // Affordable look by the balance; nothing while updates are frozen.
    void UpdateShow();
    void SetCanUpdateShow(bool canUpdate) { _canUpdateShow = canUpdate; }
    void PlayDisAppear(const std::string& triggerStr);
    void PlayAppear();
    float GetRootScaleVal() const;
    void UnloadAssets();

    void VisitFields(engine::FieldVisitor& v) override;

    int costCount() const { return _costCount; }
    bool affordableLook() const { return static_cast<bool>(_bgParticleObj) && static_cast<bool>(_bgOutlineObj); }
    engine::GameObject* bgParticle() const { return _bgParticleObj.get(); }
    engine::GameObject* bgOutline() const { return _bgOutlineObj.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStarEvent(const EventObject&) { UpdateShow(); }
    void Pulse();
    void Vanish();
    void KillScale();

    engine::Ref<engine::GameObject> _bgParticleObj;
    engine::Ref<engine::GameObject> _bgOutlineObj;
    int _costCount = 0;
    bool _canUpdateShow = true;
};

}  // namespace tessavel
