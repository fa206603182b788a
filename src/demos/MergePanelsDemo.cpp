/*
 * Prepares a merge theme and then offers buttons that open the merge event's panels without a
 * board. Control runs from Update, once the ready test passes, through loading the merge data,
 * placing a schedule record and checking the theme's tables and bundle, to building the buttons.
 * Several of these steps end in callbacks, so each later one starts from the callback before it.
 * Panels that need data get it as an event fired after they have opened, the way a board would
 * send it.
 */
#include "demos/MergePanelsDemo.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "demos/DemoScene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeBoardPanels.h"
#include "events/loop_merge/ui/NewMergeBookRules.h"
#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"
#include "events/loop_merge/ui/NewMergeDialogRules.h"
#include "events/loop_merge/ui/NewMergeEndRules.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

// Buttons stand in two columns 340 apart and rows 115 apart, so this size leaves gaps of 40 across
// and 23 down.
constexpr engine::Vector2 kButtonSize{300, 92};
// The pair of items the guide steps point at, as two board cells would lie.
constexpr engine::Vector2 kCellsAt{0, -430};
// Also the distance between the two cells' centres, so the cells touch without overlapping.
constexpr float kCellSide = 140;

// Sits on the demo canvas and holds what the buttons share: the sprite keeper, the two target
// cells, the guide's steps and the bar that moves through them.
class MergePanelsDemoHost final : public BaseMonoBehaviour {
public:
    std::function<bool()> ready;
    // Zero means the schedule's current theme is taken in Prepare; another value is kept as given
    // and still has to pass the range check there.
    int themeId = 0;

protected:
    void Update() override {
        // The override hides the base class's Update, so it has to be called here for the base's
        // per-frame work to go on.
        BaseMonoBehaviour::Update();
        if (state_ != 0 || (ready && !ready())) return;
        // Set before the load starts: the load may finish frames later, and without this each
        // Update until then would start it again.
        state_ = 1;
        NewMergeManager& merge = NewMergeManager::Instance();
        // The load can outlive this object, so the callback holds a Ref and tests it instead of
        // using a bare this.
        engine::Ref<MergePanelsDemoHost> self(this);
        if (!merge.loaded()) {
            merge.LoadNewMergeData([self] {
                if (self) self->Prepare();
            });
            return;
        }
        Prepare();
    }

private:
    // The theme runs as the boards will find it: the schedule holds it under way, then its tables
    // and bundle are checked as before every merge view.
    void Prepare() {
        LoopActivityManager& schedule = LoopActivityManager::Instance();
        if (themeId == 0) themeId = schedule.GetThemeId();
        // Merge themes run from 20000 to 20006, both included. This also catches the case where
        // the schedule gave no theme or one of another kind of event.
        if (themeId < 20000 || themeId > 20006) {
            LogUtility::LogError("merge panels demo: no merge theme is running; pick one with --theme");
            Caption("No merge theme: pick one with --theme");
            return;
        }
        // A made-up record that puts the present inside the event: it began one day ago (86400000
        // ms) and ends in five days, so time checks find the theme running.
        auto record = std::make_unique<LoopActivitySaveData>();
        const std::int64_t now = LoopActivityManager::NowMs();
        record->ID = 1;
        record->ActivityId = static_cast<int>(LoopActvityId::Merge);
        record->ThemeId = themeId;
        record->StartTime = now - 86400000;
        record->EndTime = now + 5 * 86400000LL;
        // Ownership passes to the schedule, so the record can't be used here afterwards. It goes
        // in before the resource check, which then runs with the theme under way.
        schedule.SetRecordForTests(std::move(record));
        engine::Ref<MergePanelsDemoHost> self(this);
        NewMergeManager::Instance().LoadConfigAndCheckRes(themeId, [self](bool ok) {
            // The check may answer after the demo has been closed; then there is nothing left to
            // build on.
            if (!self) return;
            if (!ok) {
                LogUtility::LogError("merge panels demo: the theme's tables or bundle are not there");
                self->Caption("The theme is not downloaded");
                return;
            }
            self->BuildList();
        });
    }

    engine::RectTransform* Root() { return static_cast<engine::RectTransform*>(transform()); }

    // Adds a new text node on each call and does not replace an earlier one. A run reaches just
    // one of its callers: the two failures or BuildList.
    void Caption(const std::string& text) {
        engine::RectTransform* rt = RectNode("Caption", Root(), {1000, 80}, {0, 860});
        templateparts::Plain(rt, 40, engine::Color::white())->SetText(text);
    }

    // Uses keeper_ without a test, so BuildList must have created it first. The node name is for
    // finding the button in the scene; the label is what the player sees.
    void Button(engine::Transform* parent, const std::string& name, const std::string& label, engine::Vector2 at,
                std::function<void()> click) {
        engine::RectTransform* rt = RectNode(name.c_str(), parent, kButtonSize, at);
        engine::Image* image = templateparts::Fill(rt, {0.27f, 0.5f, 0.85f, 1}, true);
        // If the sprite can't be had, the button stays a plain coloured rectangle and still works.
        if (engine::Sprite* pill = keeper_->Keep("Sprites/HelpGame/Pill")) image->SetSprite(pill);
        AddButtonClick(templateparts::ButtonOn(rt, image), std::move(click));
        templateparts::Plain(RectNode("Label", rt, {280, 80}), 34, engine::Color::white())->SetText(label);
    }

    // Order matters here: the keeper comes first because the cells and buttons load sprites
    // through it, and the guide bar comes last so that it starts above the other nodes.
    void BuildList() {
        keeper_ = gameObject()->AddComponent<SpriteKeeper>();
        Caption("Merge panels, theme " + std::to_string(themeId));
        // The two cells the guide points at: the theme's second-level item twice.
        NewMergeManager& merge = NewMergeManager::Instance();
        for (int i = 0; i < 2; ++i) {
            const std::string name = "Cell_" + std::to_string(i);
            // The offset (i - 0.5) * 140 puts the centres at x = -70 and x = 70, side by side
            // around kCellsAt.
            engine::RectTransform* cell =
                RectNode(name.c_str(), Root(), {kCellSide, kCellSide}, {kCellsAt.x + (i - 0.5f) * kCellSide, kCellsAt.y});
            templateparts::Fill(cell, {1, 1, 1, 0.18f});
            engine::RectTransform* icon = RectNode("Icon", cell, {kCellSide - 16, kCellSide - 16});
            engine::Image* image = templateparts::Fill(icon, engine::Color::white());
            image->SetPreserveAspect(true);
            // Both cells show item 2, so they look like a pair that could be merged.
            if (engine::Sprite* s = keeper_->Keep("Assets/" + merge.GetItemSpriteKey(2))) image->SetSprite(s);
            cells_[size_t(i)] = cell;
        }
        std::vector<std::pair<std::string, std::function<void()>>> items;
        items.emplace_back("How to play", [] { UIManager::Instance().ShowPanelAsync(NewMergeTipView::kPanelName); });
        steps_ = {1, 2, 105, 106};
        // Farm themes have four more steps, 101 to 104, between the first two and the last two.
        if (newmergeguide::GroupOf(themeId) == newmergeguide::Group::Farm) steps_ = {1, 2, 101, 102, 103, 104, 105, 106};
        items.emplace_back("Guide", [this] {
            // Starts again from the first step each time, wherever the previous run of the guide
            // stopped.
            stepIndex_ = 0;
            GuideStep(steps_[0]);
        });
        items.emplace_back("Buy bubble", [this] { Bubble(true); });
        items.emplace_back("Pop bubble", [this] { Bubble(false); });
        items.emplace_back("End: last chance", [] { End(true); });
        items.emplace_back("End: over", [] { End(false); });
        items.emplace_back("Book", [] {
            UIManager::Instance().ShowPanelAsync(newmergebook::kPanelName, {}, true, {},
                                                 [] { LogUtility::Log("merge panels demo: book closed"); });
        });
        items.emplace_back("New item", [] {
            // The boards tell the page its item once it is open: here the chain's last level.
            const int id = NewMergeManager::Instance().GetMaxLevel();
            UIManager::Instance().ShowPanelAsync(newmergebook::kNewItemPanelName, {}, true, {}, {}, [id](UIPanel*) {
                EventManager::Instance().FireValueEvent<int>(EventName::UpdateNewMergeItem, id);
            });
        });
        items.emplace_back("Box shop", [] {
            UIManager::Instance().ShowPanelAsync(newmergeshop::kPanelName, {}, true, {},
                                                 [] { LogUtility::Log("merge panels demo: box shop closed"); });
        });
        items.emplace_back("Gift packs", [] {
            UIManager::Instance().ShowPanelAsync("NewMergeGiftUIPanel", {}, true, {},
                                                 [] { LogUtility::Log("merge panels demo: gift packs closed"); });
        });
        const float top = 120;
        for (size_t i = 0; i < items.size(); ++i) {
            // Even indexes go left and odd ones right, with a new row after each pair: item 5
            // lands at x = 170, y = 120 - 2 * 115 = -110.
            const float x = i % 2 == 0 ? -170.0f : 170.0f;
            const float y = top - float(i / 2) * 115.0f;
            Button(Root(), "Btn_" + std::to_string(i), items[i].first, {x, y}, items[i].second);
        }
        // Over the guide, which swallows every other touch: the next step and the way out.
        guideBar_ = RectNode("GuideBar", Root(), {720, 110}, {0, -860});
        Button(guideBar_.get(), "NextStep", "Next step", {-180, 0}, [this] {
            if (steps_.empty()) return;
            // Wraps round after the last step: with four steps, index 3 is followed by (3 + 1) % 4
            // = 0.
            stepIndex_ = (stepIndex_ + 1) % steps_.size();
            GuideStep(steps_[stepIndex_]);
        });
        Button(guideBar_.get(), "CloseGuide", "Close guide", {180, 0}, [this] {
            UIManager::Instance().RemovePanel(NewMergeForceGuideUIPanel::kPanelName, {}, false);
            // Hidden here directly, without waiting for the panel's own close callback, which
            // hides it too.
            if (guideBar_) guideBar_->gameObject()->SetActive(false);
        });
        // Stays hidden until a guide step has been sent.
        guideBar_->gameObject()->SetActive(false);
    }

    // The guide as the board drives it: opened once, then told the step with the target's point.
    void GuideStep(int step) {
        engine::Transform* left = cells_[0].get();
        engine::Transform* right = cells_[1].get();
        // The target points come from the live cells, so no step is sent once either is gone.
        if (!left || !right) return;
        HelpGameGuideData data;
        data.Step = step;
        data.Scale = 1.0f;
        // Step 2 points midway between the two cells; every other step points at the left one.
        // With centres at x = -70 and 70 in canvas units, the midway point is x = 0.
        const bool pair = step == 2;
        const engine::Vector3 a = left->position(), b = right->position();
        data.WorldPosition = pair ? engine::Vector3{(a.x + b.x) / 2, (a.y + b.y) / 2, 0} : a;
        engine::Ref<engine::RectTransform> bar = guideBar_;
        // Captures copies of the data and the bar, since it may run after this method has
        // returned. The bar is moved to the last place among its siblings on every step, because a
        // panel opened since then could lie over it.
        auto fire = [data, bar] {
            EventManager::Instance().FireValueEvent(EventName::NotifyNewMergePosition, data);
            if (bar) {
                bar->gameObject()->SetActive(true);
                bar->SetAsLastSibling();
            }
        };
        // An open guide only needs the new step. Otherwise the panel is opened first and the step
        // is sent from its opened callback, as a panel that does not exist yet can't hear the
        // event.
        if (UIManager::Instance().CheckPanelIsShow(NewMergeForceGuideUIPanel::kPanelName)) {
            fire();
            return;
        }
        UIManager::Instance().ShowPanelAsync(NewMergeForceGuideUIPanel::kPanelName, {}, false, {},
                                             [bar] {
                                                 LogUtility::Log("merge panels demo: guide closed");
                                                 if (bar) bar->gameObject()->SetActive(false);
                                             },
                                             [fire](UIPanel*) { fire(); });
    }

    void Bubble(bool buy) {
        NewMergeManager& merge = NewMergeManager::Instance();
        const NewMergeItemData* row = merge.GetMergeItemData(4);
        if (!row) return;
        // Works on a copy, so the price set below never reaches the theme's table.
        NewMergeItemData item = *row;
        // An item without a price gets 30, so the dialog has an amount to show; a positive price
        // is kept.
        if (item.Gold <= 0) item.Gold = 30;
        // Panel and event are chosen by the same flag and must stay matched, or the dialog would
        // open and never get its item.
        const char* panel = buy ? NewMergeBuyBubbleUIPanel::kPanelName : NewMergePopBubbleUIPanel::kPanelName;
        const std::string_view event = buy ? EventName::UpdateMergeBuyData : EventName::UpdateMergePopData;
        UIManager::Instance().ShowPanelAsync(
            panel, {}, true, {}, [buy] { LogUtility::Log(std::string("merge panels demo: ") + (buy ? "bought" : "popped")); },
            [item, event](UIPanel*) {
                // The board posts the item for the next frame.
                EventManager::Instance().PostObjectEvent(event, item);
            });
    }

    // Needs nothing from the host, so it is static and its buttons capture nothing. The flag is
    // sent once the panel is open and picks its state; the last callback logs the player's answer.
    static void End(bool lastChance) {
        UIManager::Instance().ShowPanelAsync(
            newmergeend::kPanelName, {}, true, {}, {},
            [lastChance](UIPanel*) { EventManager::Instance().FireValueEvent(EventName::NewMergeEndShowState, lastChance); },
            [](bool confirm) {
                LogUtility::Log(std::string("merge panels demo: end answered ") + (confirm ? "true" : "false"));
            });
    }

    // 0 while waiting for the ready test, 1 once preparation has begun. It never goes back, so a
    // failed start is not tried again.
    int state_ = 0;
    std::vector<int> steps_;
    // Index into steps_, not a step number: in the short list, index 2 is step 105.
    size_t stepIndex_ = 0;
    engine::Ref<engine::RectTransform> guideBar_;
    // Null until BuildList adds it. It is a component of the same object as the host, so it is not
    // deleted here.
    SpriteKeeper* keeper_ = nullptr;
    std::array<engine::Ref<engine::RectTransform>, 2> cells_;
};

}  // namespace

void BuildMergePanelsDemo(int themeId, std::function<bool()> ready) {
    engine::GameObject* canvas = BuildDemoCanvas("MergePanelsDemoCanvas");
    auto* host = canvas->AddComponent<MergePanelsDemoHost>();
    // Both fields are set after the component is added, so the host reads them in Update and not
    // while it is being created.
    host->ready = std::move(ready);
    host->themeId = themeId;
}

}  // namespace tessavel
