#pragma once
// The root of a chapter scene: it binds every configured decoration of the chapter to its point in
// the scene, offers the buttons of the decorations that can be bought now (each once until
// decoration mode is left), chooses how much of each point loads in advance, plays the reveal of a
// bought decoration (with the clothing-change effect for the main character's clothes) and frees its
// old look afterwards, and mutes the scene while the story map covers it.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "framework/EventManager.h"
#include "framework/assets/ResU.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HGSingleDecoration.h"

namespace tessavel {

class HGDecorateManager : public engine::Behaviour {
public:
    static constexpr float kRoleActionDelay = 0.15f;
    static constexpr float kRoleActionTime = 0.5f;
    static constexpr float kUnloadOldAfter = 3.0f;
    static constexpr const char* kRoleChangeSound = "MainScene/Area_Particle";

    engine::Ref<engine::GameObject> DecorateRootNode;
    std::vector<engine::Ref<engine::Transform>> roleChangeParticleList;
    std::vector<engine::Ref<HGSingleDecoration>> decorationList;
    std::vector<engine::Ref<HGSceneTalk>> talkList;
    std::map<int, engine::Ref<HGSceneTalk>> talkDic;
    std::vector<int> hadShowedDecorateBtnIdList;
    engine::Ref<HGSingleDecoration> roleSingleDecoration;
    int curSceneId = -1;

    bool IsHide() const { return isHide; }
    // True also stops every sound.
    void SetIsHide(bool value);

    void ShowNextDecorate(bool isNeedAni);
    void ShowDecorateBtns(const EventObject&);
    void ExitHelpModule();
    void HideAllDecorationBtnAndRedImg();
    HGSingleDecoration* GetDecorationBtnScriptByID(int id) const;
    engine::Button* GetGuideFingerBtn() const;
    void OnDecoratonBtnClicked(const EventObject& payload);
    void Preload(std::shared_ptr<ResQueue> queue);
    void OnPreloadReady();
    void HideCurDecorationBtn(int animType, int decorationid, bool isAllDecorateOver);
    void TryPreloadRoleChangeParticle(int decorationid);
    float PlayDecorationAction(int decorationid);
    void ShowRoleChangeParticle();
    void PlayOldRoleHappyAni();
    engine::Vector3 GetEnergyStartPosToProgressBar(int decorationid);
    void StopAllDecorationsSound();
    void ShowScene(const EventObject&) { isHide = false; }
    void HideScene(const EventObject&) { SetIsHide(true); }

    bool initialised() const { return registered_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The chapter the scene shows: curSceneId, or the current one.
    int ShownChapter() const;

    bool isHide = false;
    bool registered_ = false;
};

}  // namespace tessavel
