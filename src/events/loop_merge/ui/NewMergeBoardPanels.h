#pragma once
// The merge boards' overlays, opened by name by the boards:
//   NewMergeTipView            the how-to sheet: three or four illustrated steps joined by arrows,
//                              dressed for the theme; a tap closes it once its hint has faded in,
//                              the back key at once.
//   NewMergeForceGuideUIPanel  the forced guide: "NotifyNewMergePosition" runs one step (the mask
//                              flies in onto the target, the hand, the drag demonstration, the guide
//                              bubble); touches are blocked until the bubble has shown its text;
//                              "NotifyNewMergeShowTopWidget" lifts an element above the mask until
//                              the panel goes; the skip saves `JumpOverGuide` and step 5.
//   NewMergeBuyBubbleUIPanel   buys the item in a bubble for coins (the shop when short);
//   NewMergePopBubbleUIPanel   pops the bubble; both run their close callback only on a confirmed
//                              buy or pop, and close on "ForceCloseBubbleAlert".
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/loop_merge/NewMergeData.h"
#include "events/loop_merge/ui/NewMergeDialogRules.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "gameui/guides/GuideNode.h"
#include "gameui/guides/GuideSpotlight.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

// A panel's own sprites, released when it goes.
class NewMergeSpriteHandles {
public:
    engine::Sprite* Keep(const std::string& key);
    void ReleaseAll();

private:
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> handles_;
};

// ---- How-to sheet ---------------------------------------------------------------------------------

class NewMergeTipView : public UIPanel {
public:
    static constexpr const char* kPanelName = newmergetip::kPanelName;
    struct LayoutRefs {
        engine::Ref<engine::RectTransform> content;
        std::array<engine::Ref<engine::RectTransform>, 4> steps;
        std::array<engine::Ref<engine::Image>, 4> stepImages;
        std::array<engine::Ref<LocalizationText>, 4> descs;
        std::array<engine::Ref<engine::RectTransform>, 3> arrows;
    };
    std::array<LayoutRefs, 4> _layouts;  // 20000 to 20003
    engine::Ref<engine::CanvasGroup> _tip;
    engine::Ref<engine::Button> _maskBtn;

    void ClosePanel();
    // The layout chosen (20000 to 20003), 0 before the start or for a theme without one.
    int layoutShown() const { return _layout; }
    bool tapCloses() const { return _maskBtn && _maskBtn->interactable(); }
    const LayoutRefs* layout() const { return _chosen; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

private:
    void PlayEntrance(const newmergetip::Layout& layout);

    int _layout = 0;
    bool _closing = false;
    const LayoutRefs* _chosen = nullptr;
    NewMergeSpriteHandles _sprites;
};

// ---- Forced guide ---------------------------------------------------------------------------------

class NewMergeForceGuideUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = newmergeguide::kPanelName;
    static constexpr const char* kHandName = "HandAnim";

    engine::Ref<GuideSpotlight> _circleMask;
    engine::Ref<GuideSpotlight> _mergeVMask;
    engine::Ref<GuideSpotlight> _mergeHMask;
    engine::Ref<GuideSpotlight> _singleMask;
    engine::Ref<engine::RectTransform> _topShow;
    engine::Ref<engine::RectTransform> _handAnim;
    engine::Ref<engine::SkeletonGraphic> _handSkeletonGraphic;
    engine::Ref<engine::RectTransform> _guideNodeTransform;
    engine::Ref<GuideNode> _guideNode;
    engine::Ref<engine::GameObject> _forbidTouch;
    bool _canClose = false;
    bool _lateClosePanel = false;

    void OnNotifyNewMergePosition(const HelpGameGuideData& data);
    void OnNotifyNewMergeShowTopWidget(const EventObject& data);
    // The skip: the guide is over for good at step 5.
    void JumpOverGuide();

    bool forbidShown() const { return _forbidTouch && _forbidTouch->activeSelf(); }
    GuideSpotlight* maskShown() const;
    int lastStep() const { return _lastStep; }
    int dragLoops() const { return int(_drags.size()); }
    engine::Transform* lifted() const { return _lifted.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    GuideSpotlight* MaskOf(newmergeguide::Mask mask) const;
    engine::Vector3 ToLocal(const engine::Transform* element, engine::Vector3 world) const;
    void FollowUp(newmergeguide::Step step, engine::Vector3 centre, float scale);
    engine::Routine DragLoop(engine::Vector3 centre, float half, bool horizontal);
    void ReturnLifted();

    int _lastStep = 0;
    bool _closing = false;
    engine::Sequence _sequence;
    std::vector<engine::RoutineHandle> _drags;
    engine::Ref<engine::Transform> _lifted;
    engine::Ref<engine::Transform> _liftedParent;
};

// ---- Bubble dialogs -------------------------------------------------------------------------------

class NewMergeBubbleUIBase : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _actionBtn;
    std::array<engine::Ref<engine::Image>, 4> _titleBgImages;  // 20000 to 20003
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _item1Icon;
    engine::Ref<engine::Image> _framePropsImage;

    void ClosePanel();
    const NewMergeItemData* item() const { return _haveItem ? &_newMergeItemData : nullptr; }
    engine::GameObject* titleEffect() const { return _titleEffect.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }
    virtual void OnAction() = 0;
    virtual void AfterStart() {}
    // The item has arrived: kept, and the icon dressed once the panel has started.
    void TakeItem(const NewMergeItemData& item);
    void Confirm();
    void OnForceClose(const EventObject&) { ClosePanel(); }

    int _themeId = 0;
    bool _started = false;
    bool _closing = false;
    bool _haveItem = false;
    NewMergeItemData _newMergeItemData;
    NewMergeSpriteHandles _sprites;

private:
    void DressIcon();
    void MoveHeartsUnderHeader();

    std::shared_ptr<engine::Template> _titleEffectTemplate;
    engine::Ref<engine::GameObject> _titleEffect;
};

class NewMergeBuyBubbleUIPanel : public NewMergeBubbleUIBase {
public:
    static constexpr const char* kPanelName = newmergebubble::kBuyPanelName;
    engine::Ref<LocalizationText> _costText;
    void OnUpdateMergeBuyData(const EventObject& data);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAction() override;
    void AfterStart() override;
};

class NewMergePopBubbleUIPanel : public NewMergeBubbleUIBase {
public:
    static constexpr const char* kPanelName = newmergebubble::kPopPanelName;
    void OnUpdateMergePopData(const EventObject& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAction() override { Confirm(); }
};

void RegisterNewMergeBoardPanelComponents();

}  // namespace tessavel
