// The board's guides: the forced tutorial a new player is walked through (the rules page, the
// circle on the box, the first merge's mask, the hand on the strip, the second merge's hand), the
// one-time bubble guide with its hand on the bubble's tip, and the lookups that aim guides at an
// item. The overlays draw; the board decides when each opens, what it is told and what runs when
// it goes. Every delayed step belongs to the board and is dropped with it.
#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/TimeUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/AnimWidgets.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

using mergeboard::Variant;

// These values are compared with the step kept in NewMergeManager, and each close or show callback
// adds one, so steps 0 to 4 must stay consecutive. The bubble guide's 106 lies outside that run
// and is used just as the id sent with the guide's position.
constexpr int kRulesStep = 0;
constexpr int kFirstTargetStep = 1;
constexpr int kFirstMergeStep = 2;
constexpr int kStripStep = 3;
constexpr int kSecondMergeStep = 4;
constexpr int kBubbleGuideStep = 106;
constexpr float kAfterRulesPage = 0.2f;
constexpr float kStripScroll = 0.3f;
constexpr float kAfterStripHand = 0.3f;
constexpr float kBeforeBubbleGuide = 0.5f;
constexpr float kBeforeBubbleHand = 0.3f;

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// Adds one to whatever step is stored at the moment of the call, not to the step that opened the
// guide. Each step must therefore run it once; a second call would skip a step.
void NextGuideStep() {
    Merge().SetGuideStep(Merge().GuideStep() + 1);
}

engine::Vector2 ScreenPoint(engine::Vector3 world) {
    UIRoot* root = UIRoot::Instance();
    return engine::RectTransformUtility::WorldToScreenPoint(root ? root->Camera.get() : nullptr, world);
}

GameForceGuideData HandAt(engine::Vector3 world, float scale) {
    GameForceGuideData data;
    data.ScreenPosition = ScreenPoint(world);
    data.Size = {0, 0};
    data.Scale = scale;
    return data;
}

}  // namespace

// The farm sends 0 and the other boards send the x scale of their item area, or 1 when there is no
// such area.
float MergeBoardPanel::GuideScale() const {
    if (_strategy->variant() == Variant::Farm) return 0.0f;
    return _mergeItemsBgContent ? _mergeItemsBgContent->localScale().x : 1.0f;
}

// The first merge has its own pair, and any other step gets the second one. The pairs share a
// cell: on the farm 3 and 10, then 10 and 11; elsewhere 3 and 9, then 9 and 10.
std::array<int, 2> MergeBoardPanel::TutorialCells(int guideStep) const {
    const bool farm = _strategy->variant() == Variant::Farm;
    if (guideStep == kFirstMergeStep) return farm ? std::array<int, 2>{3, 10} : std::array<int, 2>{3, 9};
    return farm ? std::array<int, 2>{10, 11} : std::array<int, 2>{9, 10};
}

engine::Transform* MergeBoardPanel::TutorialFirstTarget() const {
    return _boxBtn ? _boxBtn->transform() : nullptr;
}

// Runs a single step and returns. The rules page and the strip hand call it again with the stored
// step after a short pause; the other steps just advance the count when their panel closes.
// Callbacks hold the board through `self` and test it first, since a panel can outlast the board.
void MergeBoardPanel::ShowGuide(int guideStep) {
    UIManager& ui = UIManager::Instance();
    engine::Ref<MergeBoardPanel> self(this);
    const Variant variant = _strategy->variant();
    // The midpoint of a step's two cells (world).
    auto pairPoint = [this](int step) {
        // Cells that are out of range or have no view are left out of the average. Items at x 100
        // and 200 give 150; if just the first has a view the result is 100, and with neither it is
        // the origin.
        const std::array<int, 2> cells = TutorialCells(step);
        engine::Vector3 sum{0, 0, 0};
        int found = 0;
        for (int cell : cells) {
            if (cell < 0 || size_t(cell) >= newMergeItems.size() || !newMergeItems[size_t(cell)]) continue;
            const engine::Vector3 at = newMergeItems[size_t(cell)]->transform()->position();
            sum = {sum.x + at.x, sum.y + at.y, sum.z + at.z};
            ++found;
        }
        return found ? engine::Vector3{sum.x / float(found), sum.y / float(found), sum.z / float(found)} : sum;
    };
    if (guideStep == kRulesStep) {
        // The rules page stands for the day's progress-gift offer on the door board.
        if (variant == Variant::Door) Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp());
        // Counted once the page is up: a restart while it shows goes on with the next step.
        ui.ShowPanelAsync(kTipPanel, [] { NextGuideStep(); }, true, {}, [self] {
            MergeBoardPanel* p = self.get();
            if (!p) return;
            // The touch blocker covers the pause between the page's closing and the next guide, so
            // that a tap cannot reach the board in between.
            UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
            p->DelayTimeToDo(kAfterRulesPage, [self] {
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
                // The page's first callback has already advanced the count, so a tutorial begun at
                // step 0 continues here with step 1 instead of reopening the rules.
                if (MergeBoardPanel* b = self.get()) b->ShowGuide(Merge().GuideStep());
            });
        });
        return;
    }
    if (guideStep == kFirstTargetStep) {
        ui.ShowPanel(kForceGuidePanel, {}, true, {}, [] { NextGuideStep(); });
        engine::Transform* target = TutorialFirstTarget();
        // Without a target the circle falls back to the board's own position, so the event still
        // carries a usable point.
        const engine::Vector3 at = target ? target->position() : transform()->position();
        EventManager::Instance().FireValueEvent(EventName::NotifyNewMergePosition,
                                                HelpGameGuideData{kFirstTargetStep, at, 0.0f});
        // Anything but the box button (the farm's earth) stays visible above the mask.
        if (target && (!_boxBtn || target != _boxBtn->transform()))
            EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget, EventObject(target));
        return;
    }
    if (guideStep == kFirstMergeStep) {
        // Clears a blocker that may still be up from an earlier pause; otherwise it could swallow
        // the drag this step asks for.
        ui.RemovePanel(kIgnoreTouchPanel);
        ui.ShowPanel(kForceGuidePanel, {}, true, {}, [] { NextGuideStep(); });
        EventManager::Instance().FireValueEvent(
            EventName::NotifyNewMergePosition, HelpGameGuideData{kFirstMergeStep, pairPoint(kFirstMergeStep), GuideScale()});
        return;
    }
    if (Merge().GuideStep() == kStripStep) {
        // Runs once the strip stands at its end. The first callback below handles the hand's
        // closing and the second its appearance, so the second one runs first.
        auto arrived = [self] {
            MergeBoardPanel* p = self.get();
            if (!p) return;
            p->OnProgressGuideArrived();
            UIManager::Instance().ShowPanelAsync(
                kSingleHandGuide, {}, true, {},
                [self] {
                    // Counted before the board is tested, so the step is kept even when the board
                    // has gone by the time the hand closes.
                    NextGuideStep();
                    MergeBoardPanel* b = self.get();
                    if (!b) return;
                    b->SetSliderPosX(false, true, false);
                    b->OnProgressGuideClosed();
                    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
                    b->DelayTimeToDo(kAfterStripHand, [self] {
                        // Whatever the step is by now, the blocker does not outlive the pause.
                        UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
                        if (MergeBoardPanel* c = self.get()) c->ShowGuide(Merge().GuideStep());
                    });
                },
                [self](UIPanel*) {
                    // The blocker goes as soon as the hand is up, because the player's touch is
                    // what closes the hand.
                    UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
                    MergeBoardPanel* b = self.get();
                    if (!b) return;
                    const engine::Vector3 strip =
                        b->contentRect ? b->contentRect->transform()->position() : b->transform()->position();
                    EventManager::Instance().FireValueEvent(EventName::NewMergeProgressGuide, HandAt(strip, 0.0f));
                    b->OnProgressGuideShown();
                });
        };
        // Scrolls the strip to its far end (1.0) before the hand points at it. The tween holds its
        // own reference to the strip, and the link ties it to the board's object, so `arrived` is
        // not meant to run for a destroyed board.
        if (engine::ScrollRect* strip = contentRect.get()) {
            engine::Ref<engine::ScrollRect> held(strip);
            engine::Tween::To([held] { return held ? held->horizontalNormalizedPosition() : 1.0f; },
                              [held](float v) {
                                  if (held) held->SetHorizontalNormalizedPosition(v);
                              },
                              1.0f, kStripScroll)
                .OnComplete(arrived)
                .SetLink(gameObject());
        } else {
            arrived();
        }
        return;
    }
    if (guideStep == kSecondMergeStep) {
        ui.RemovePanel(kIgnoreTouchPanel);
        // Closing this hand moves the count from 4 to 5, a step for which ShowGuide has no branch,
        // and so the tutorial ends.
        ui.ShowPanel(kSingleHandGuide, {}, true, {}, [] { NextGuideStep(); });
        // The door's second pair stands one above the other, the others' side by side.
        EventManager::Instance().FireValueEvent(variant == Variant::Door ? EventName::NewMergeVMerge
                                                                         : EventName::NewMergeHMerge,
                                                HandAt(pairPoint(kSecondMergeStep), GuideScale()));
    }
}

// ---- The bubble guide -------------------------------------------------------------------------------

void MergeBoardPanel::CheckQipaoGuide() {
    if (Merge().GuideQipaoOver()) return;
    int bubble = -1;
    // The loop stops at the first cell that has both a running countdown and a view: with bubbles
    // in cells 4 and 7 it takes 4.
    for (size_t i = 0; i < newMergeItems.size() && bubble < 0; ++i)
        if (Merge().GetCellData(int(i)).Time > 0 && newMergeItems[i]) bubble = int(i);
    if (bubble < 0) return;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    engine::Ref<MergeBoardPanel> self(this);
    // The item is held separately from the board, since the bubble may burst or be removed during
    // the half second before the guide opens.
    engine::Ref<MergeItemView> item(newMergeItems[size_t(bubble)].get());
    DelayTimeToDo(kBeforeBubbleGuide, [self, item] {
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel(kIgnoreTouchPanel);
        MergeBoardPanel* p = self.get();
        MergeItemView* view = item.get();
        // The flag is tested again because two calls within the pause would each have scheduled a
        // guide; the first to run sets it and the second stops here.
        if (!p || !view || Merge().GuideQipaoOver()) return;
        // Marked as done when the guide opens, not when it closes, so leaving halfway does not
        // bring it back. The second flag covers just the time the panel is up.
        Merge().SetGuideQipaoOver(true);
        Merge().SetInGuideQipao(true);
        ui.ShowPanel(kForceGuidePanel, {}, true, {}, [] { Merge().SetInGuideQipao(false); });
        EventManager::Instance().FireValueEvent(
            EventName::NotifyNewMergePosition,
            HelpGameGuideData{kBubbleGuideStep, view->transform()->position(), p->GuideScale()});
    });
}

void MergeBoardPanel::CheckQipaoGuideNext() {
    // The tip stays while the hand points at its buttons.
    MergeShowTime* timer = getTip ? getTip->GetComponent<MergeShowTime>() : nullptr;
    if (timer) timer->SetEnabled(false);
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    engine::Ref<MergeBoardPanel> self(this);
    // With no tip or no timer this reference is empty, and the hand's close then has nothing to
    // switch back on.
    engine::Ref<MergeShowTime> heldTimer(timer);
    DelayTimeToDo(kBeforeBubbleHand, [self, heldTimer] {
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel(kIgnoreTouchPanel);
        MergeBoardPanel* p = self.get();
        if (!p) return;
        ui.ShowPanel(kSingleHandGuide, {}, true, {}, [heldTimer] {
            if (MergeShowTime* t = heldTimer.get()) t->SetEnabled(true);
        });
        const engine::Vector3 at = p->getTipBg ? p->getTipBg->position() : p->transform()->position();
        EventManager::Instance().FireValueEvent(EventName::NewMergeQipaoGuide, HandAt(at, 0.0f));
    });
}

// ---- Lookups ----------------------------------------------------------------------------------------

engine::Vector3 MergeBoardPanel::GetTargetTypePosition(int id) const {
    const int open = Merge().HaveUnlockAreaId();
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        if (cell.ItemId == id && cell.CoverCount == 0 && cell.AreaId <= open && newMergeItems[i])
            return newMergeItems[i]->transform()->position();
    }
    return {0, 0, 0};
}

// Applies the same cell test as GetTargetTypePosition but does not ask for a view, so it can be
// true while that lookup still returns the origin.
bool MergeBoardPanel::HaveItemId(int id) const {
    const int open = Merge().HaveUnlockAreaId();
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        if (cell.ItemId == id && cell.CoverCount == 0 && cell.AreaId <= open) return true;
    }
    return false;
}

}  // namespace tessavel
