#pragma once
// The centre effect of a shown combo count, in two variants loaded from their templates:
// OldComboCenterShow, a skeleton at each screen edge (the right one mirrored by a negative x
// scale) with five particle effects on each side, and NewComboCenterShow, one skeleton with five
// particle effects. Each count plays one of the five animations ("idle5" for 1 … "idle1" from 5 on)
// and lights the matching particle. Main thread only.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

// What a centre show reads of the screen: canvas units across it, the canvas scale and whether it
// is a long screen. Filled from UIRoot by default; tests set their own.
struct CenterShowScreen {
    float width = 1080.0f;   // canvas units across the screen
    float scaleY = 1.0f;     // UIRoot.ScaleFactor().y
    float maxScale = 1.0f;   // UIRoot.MaxScale
    bool longScreen = false;
    static CenterShowScreen Current();
};

class ComboCenterShow : public BaseMonoBehaviour {
public:
    static constexpr int kSlots = 5;
    static constexpr float kLeaveSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<std::string> _spineAnimNameArray;

    // Group transparency 1 or 0.
    void SetShow(bool visible);
    virtual void PlayAnim(int value) = 0;
    virtual void HideSpineAndParticles() = 0;
    // The slot a count plays: n - 1 up to 4, then 4.
    static int SlotOf(int value);

protected:
    void Awake() override;
};

class NewComboCenterShow final : public ComboCenterShow {
public:
    static constexpr const char* kTemplate = "Assets/Prefabs/NewComboCenterShow";
    engine::Ref<engine::SkeletonGraphic> _spineAnim;
    std::array<engine::Ref<engine::UIParticleSystem>, kSlots> _particles;

    void PlayAnim(int value) override;
    void HideSpineAndParticles() override;
};

class OldComboCenterShow final : public ComboCenterShow {
public:
    static constexpr const char* kTemplate = "Assets/Prefabs/OldComboCenterShow";
    engine::Ref<engine::SkeletonGraphic> _LeftSpineAnim;
    engine::Ref<engine::SkeletonGraphic> _rightSpineAnim;
    std::array<engine::Ref<engine::UIParticleSystem>, kSlots> _leftParticles;
    std::array<engine::Ref<engine::UIParticleSystem>, kSlots> _rightParticles;
    // What the show reads of the screen at each count.
    CenterShowScreen screen;
    bool useCurrentScreen = true;

    void PlayAnim(int value) override;
    void HideSpineAndParticles() override;
};

// Registers both centre show templates (skeletons and particle effects built in code).
void RegisterComboCenterShowTemplates(engine::AssetStore& store);

}  // namespace tessavel

namespace tessavel {
// A one-shot particle burst on a node of its own under `parent` (inactive until a count lights
// it), drawn in the canvas: `count` sparks of `color` flying out at `speed`.
engine::UIParticleSystem* MakeComboBurst(const char* name, engine::Transform* parent, engine::Color color,
                                         int count, float speed, float size);
}  // namespace tessavel
