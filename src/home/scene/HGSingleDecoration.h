#pragma once
// One decoration of a chapter scene: its undecorated (old) and decorated (new) looks, made of
// pictures, skeletons, particle effects and plain objects, its buy button with the red highlights
// offered beside it, and the ambient sounds of each look on the decoration's own clock.
//
// Everything shown is filtered by the device tier: on the low tier an object named "..._high" is
// never activated, on the high tier one named "..._low". The decoration decides what is visible,
// takes the stars at a buy click, records the purchase and announces it
// ("HelpGame_DecorateBtnClicked"); the scene's manager offers and withdraws the button and plays the
// change of look.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/assets/ResU.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "gamedata/home/DecorationConfig.h"
#include "home/scene/DecorationRenderers.h"
#include "home/scene/HGDecorateBtn.h"
#include "home/scene/SceneBinders.h"

namespace engine {
class FieldVisitor;
}

namespace tessavel {

class HGDecorateManager;

namespace helpscene {
// Lists of references in a prefab: "<name>.Count", then "<name>.0", "<name>.1", ...
template <class T>
void RefListField(engine::FieldVisitor& v, const std::string& name, std::vector<engine::Ref<T>>& list) {
    constexpr int kMaxEntries = 256;
    int count = static_cast<int>(list.size());
    v.Field(name + ".Count", count);
    list.resize(static_cast<size_t>(std::clamp(count, 0, kMaxEntries)));
    for (size_t i = 0; i < list.size(); ++i) v.Field(name + "." + std::to_string(i), list[i]);
}
// Whether an object of this name is in use on the tier.
bool InUseOnTier(const std::string& name, bool isLow);
bool LowTier();
}  // namespace helpscene

class HGSingleDecoration : public BaseMonoBehaviour {
public:
    static constexpr const char* kSoundFolder = "MainScene/";
    static constexpr const char* kSweepFloor = "MainScene/Sweep_floor";
    static constexpr const char* kGuidePanel = "HelpGameForceGuideUIPanel";
    static constexpr const char* kNotEnoughPanel = "NotEnoughPiecesUIPanel";
    static constexpr float kActionTime = 0.5f;
    static constexpr float kHideOldAfter = 0.1f;
    static constexpr float kHideOldAfterLast = 1.0f;

    struct LoopSound {
        std::string soundName;
        float nextTime = 0.0f;
        float loopInterval = 0.0f;
    };

    template <class T>
    using RefList = std::vector<engine::Ref<T>>;

    HelpGameDecorateType decorateType = HelpGameDecorateType::None;
    int sceneId = 0;
    int decorationid = 0;
    engine::Ref<engine::Button> decorationBtn;
    RefList<engine::Graphic> oldImageList, newImageList;
    RefList<HGSingleRawImage> oldRawImageList, newRawImageList;
    RefList<HGSingleSpine> oldSpineList, newSpineList;
    RefList<HGSingleParticle> newParticleList, OldParticleList;
    RefList<engine::Graphic> redRawImageList;
    RefList<engine::GameObject> notDecoratedObjs, hadDecoratedObjs;
    RefList<BindHelpSceneRawImage> oldBindRawImageList, newBindRawImageList;
    RefList<BindHelpSceneSpine> oldBindSpineList, newBindSpineList;
    RefList<BindHelpSceneParticle> oldBindParticleList, newBindParticleList;
    engine::Ref<HGDecorateBtn> decorateBtnScript;
    bool isHadAddDoneParticle = false;
    std::vector<std::string> soundNameList_Before;
    std::vector<float> soundLoopIntervalTimeList_Before;
    std::vector<float> soundStratTimeList_Before;
    std::vector<int> soundIsLoopList_Before;
    std::vector<std::string> soundNameList_After;
    std::vector<float> soundLoopIntervalTimeList_After;
    std::vector<float> soundStratTimeList_After;
    std::vector<int> soundIsLoopList_After;
    std::string _sound_NewAppear;
    std::string _sound_NewAppear2;
    float _sound_NewAppear2Delay = 0.0f;
    float curTime = 0.0f;
    bool isHadDecorated = false;
    bool isClicked = false;
    engine::Ref<HGDecorateManager> hGDecorateManager;
    std::string particlePath;
    engine::Ref<engine::GameObject> decorateDoneParticle;
    bool lowHideOldSound = false;
    std::vector<LoopSound> loopSoundList;
    bool started = false;
    bool view2Ready = false;

    void InitData_DecorationTaskVo(const DecorationTaskVo& vo, HGDecorateManager* decorateManager);
    void SetView2Ready();
    // 0 the old look, 1 the new look, anything else both (old first).
    void Preload(int loadtype, std::shared_ptr<ResQueue> queue);
    void PreloadBeforShow();
    void UnloadOldRes();
    void UnloadPreLoadRes();
    void UnloadAssets();
    void OnRootHide();
    void ShowDecorateButton(bool isNeedAni);
    void HideDecorateButton(int animType);
    void HideRedRawImg();
    void ShowRedRawImg();
    engine::Vector3 GetDecorateBtnGlobalPos() const;
    engine::Vector3 GetEnergyStartPosToProgressBar();
    void onDecorationClicked();
    float PlayDecorationAction();
    void HideOldDecorationObjs();
    void PlayOldRoleHappyOnceAni();
    void PlaySoundOnStart(bool hadDecorated, bool isInit);
    void PlaySoundOnStart() { PlaySoundOnStart(isHadDecorated, true); }
    void StopAllSound();
    void StopNewSound();
    void StopOldSound();
    void RemoveSound(const std::string& soundName);

    // Whether this decoration shows its new look: an earlier chapter, or bought.
    bool IsDecorated() const;
    // How many times the first look was drawn.
    int firstLookCount() const { return firstLooks_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Audible() const;
    bool Visible() const;
    void PlayOnce(const std::string& key);
    void BuildRenderers();
    void TryFirstLook();
    void FirstLook();
    void ScheduleOneShot(float delay, const std::string& key);
    void AddLoop(const std::string& name, float startDelay, float interval);
    bool BinderInUse(const std::vector<ILoadResComponent*>& binders, size_t index, engine::Behaviour* renderer,
                     bool isLow) const;

    int firstLooks_ = 0;
};

}  // namespace tessavel
