// The farm's one-time guides, each the first time its item turns up: the seed (the mask on the
// seed, then the hand on the earth once it is planted), the top grass 17 (the mask on the grass,
// then 2.434 s after the cow is fed the mask on the cow) and the box. Each is marked shown as it
// starts; the farm's own actions (planting, feeding, milking, the box tap) take its mask away.
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr int kSeedGuide = 101;
constexpr int kGrassGuide = 102;
constexpr int kCowGuide = 103;
constexpr int kBoxGuide = 104;
// The only grass that gets the guide: the one the cow eats.
constexpr int kGuidedGrassId = 17;
constexpr float kBeforeEarthHand = 1.0f;
constexpr float kBeforeCowGuide = 2.434f;

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

void PointForceGuide(int step, engine::Vector3 at) {
    EventManager::Instance().FireValueEvent(EventName::NotifyNewMergePosition, HelpGameGuideData{step, at, 0.0f});
}

}  // namespace

engine::Transform* NewMergeView::TutorialFirstTarget() const {
    if (_earthRoot) return _earthRoot.get();
    return MergeBoardPanel::TutorialFirstTarget();
}

void NewMergeView::AfterFarmBoxPlaced() {
    UIManager& ui = UIManager::Instance();
    if (!_earthRoot) {
        // No earth to circle yet: the circle went round the box itself, and the box was used.
        if (Merge().GuideStep() == 1) ui.RemovePanel(kForceGuidePanel);
        return;
    }
    if (!_earthRootParent || _earthRoot->parent() == _earthRootParent.get()) return;
    _earthRoot->SetParent(_earthRootParent.get(), true);
    if (_saveCellBtn) _saveCellBtn->SetAsLastSibling();
    ui.RemovePanel(kForceGuidePanel);
    ui.RemovePanel(kSingleHandGuide);
}

void NewMergeView::OnClickNewContinue(int itemId, engine::Vector3 position, std::function<void()> callback) {
    NewMergeManager& merge = Merge();
    const NewMergeItemData* row = merge.GetMergeItemData(itemId);
    if (row && row->Type != mergeboard::farmtype::Normal) {
        UIManager& ui = UIManager::Instance();
        engine::Ref<NewMergeView> self(this);
        if (row->Type == mergeboard::farmtype::Seed && !merge.GuideSeedOver()) {
            merge.SetGuideSeedOver(true);
            merge.SetInGuideSeed(true);
            ui.ShowPanel(kForceGuidePanel, {}, true, {}, [self] {
                Merge().SetInGuideSeed(false);
                if (NewMergeView* p = self.get()) p->OnSeedGuideClosed();
            });
            PointForceGuide(kSeedGuide, GetTargetTypePosition(itemId));
        } else if (row->Type == mergeboard::farmtype::Grass && itemId == kGuidedGrassId && !merge.GuideGrassOver()) {
            merge.SetGuideGrassOver(true);
            merge.SetInGuideGrass(true);
            ui.ShowPanel(kForceGuidePanel, {}, true, {}, [self] {
                Merge().SetInGuideGrass(false);
                if (NewMergeView* p = self.get()) p->OnGrassGuideClosed();
            });
            PointForceGuide(kGrassGuide, GetTargetTypePosition(itemId));
        } else if (row->Type == mergeboard::farmtype::Box && !merge.GuideBoxOver()) {
            merge.SetGuideBoxOver(true);
            merge.SetInGuideBox(true);
            ui.ShowPanel(kForceGuidePanel, {}, true, {}, [] { Merge().SetInGuideBox(false); });
            PointForceGuide(kBoxGuide, GetTargetTypePosition(itemId));
        }
        EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
    }
    MergeBoardPanel::OnClickNewContinue(itemId, position, std::move(callback));
}

// The seed is planted: a second later the hand points at the earth, which stays above the
// darkening until the player's next touch.
void NewMergeView::OnSeedGuideClosed() {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    engine::Ref<NewMergeView> self(this);
    DelayTimeToDo(kBeforeEarthHand, [self] {
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel(kIgnoreTouchPanel);
        NewMergeView* p = self.get();
        if (!p || !p->_earthRoot) return;
        ui.ShowPanel(kSingleHandGuide, {}, true, {}, [self] {
            NewMergeView* b = self.get();
            if (!b || !b->_earthRoot || !b->_earthRootParent) return;
            if (b->_earthRoot->parent() == b->_earthRootParent.get()) return;
            b->_earthRoot->SetParent(b->_earthRootParent.get(), true);
            if (b->_saveCellBtn) b->_saveCellBtn->SetAsLastSibling();
            UIManager::Instance().RemovePanel(kForceGuidePanel);
            UIManager::Instance().RemovePanel(kSingleHandGuide);
        });
        UIRoot* root = UIRoot::Instance();
        GameForceGuideData data;
        data.ScreenPosition = engine::RectTransformUtility::WorldToScreenPoint(root ? root->Camera.get() : nullptr,
                                                                               p->_earthRoot->position());
        data.Size = {0, 0};
        data.Scale = 0.0f;
        EventManager::Instance().FireValueEvent(EventName::NewMergeEarthGuide, data);
        EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget,
                                                 EventObject(static_cast<engine::Transform*>(p->_earthRoot.get())));
    });
}

// The cow is fed: 2.434 s later (its feeding over) the mask goes round the cow until it is milked,
// and the cow then stands first under the earth's parent.
void NewMergeView::OnGrassGuideClosed() {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    engine::Ref<NewMergeView> self(this);
    DelayTimeToDo(kBeforeCowGuide, [self] {
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel(kIgnoreTouchPanel);
        NewMergeView* p = self.get();
        if (!p) return;
        Merge().SetInGuideCow(true);
        ui.ShowPanel(kForceGuidePanel, {}, true, {}, [self] {
            Merge().SetInGuideCow(false);
            NewMergeView* b = self.get();
            if (!b || !b->_cowRoot || !b->_earthRootParent) return;
            b->_cowRoot->SetParent(b->_earthRootParent.get(), true);
            b->_cowRoot->SetAsFirstSibling();
        });
        PointForceGuide(kCowGuide, p->_cowRoot ? p->_cowRoot->position() : p->transform()->position());
        if (p->_cowRoot)
            EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget,
                                                     EventObject(static_cast<engine::Transform*>(p->_cowRoot.get())));
    });
}

}  // namespace tessavel
