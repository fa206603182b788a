#pragma once
// A merge board opened by name over a record of the test's own: the theme's schedule record, an
// item table (ids 0 to 33, pictures "item_<id>", 12 the top item; the door item's two pictures),
// a record of `cells` cells (areas 1 below `openCells`, 2 above; ids cycling 1, 2, 3, empty), the
// tutorial done, and bare panels standing for the home and the pages the board opens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/assets/ComponentRegistry.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "events/merge_boards/compose/RegisterMergeBoards.h"
#include "events/merge_boards/door/DoorBoardContent.h"
#include "events/merge_boards/egg/EggBoardContent.h"
#include "events/merge_boards/MergeItemView.h"
#include "events/merge_boards/farm/FarmBoardContent.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {

constexpr std::int64_t kHourMs = 3'600'000;

// A bare panel standing for the ones the board opens by name.
class StandInPanel : public UIPanel {};

inline engine::GameObject* BuildStandIn(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    root->gameObject()->AddComponent<StandInPanel>();
    return root->gameObject();
}

// An item view with the egg's saved state, to show what the container flag alone writes.
class EggTraitsItem final : public MergeItemView {
public:
    EggTraitsItem() : MergeItemView(ItemTraits{mergeboard::Variant::Egg, true, true, {-1, -1}}) {}
};

class MergeBoardTest : public RewardTest {
protected:
    MergeBoardTest() : MergeBoardTest(20000, 49, 21) {}
    MergeBoardTest(int theme, int cellCount, int openCells) {
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterFarmBoard(store);
        RegisterEggBoard(store);
        RegisterDoorBoard(store);
        if (!engine::ComponentRegistry::Instance().Find("StandInPanel"))
            engine::ComponentRegistry::Instance().Register<StandInPanel>("StandInPanel");
        for (const char* name : {"HelpGameUIPanel", "NewMergeNewItem", "OtherPanel"})
            store.RegisterTemplate(std::string("Main/") + name,
                                   [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        auto schedule = std::make_unique<LoopActivitySaveData>();
        schedule->ID = 7;
        schedule->ActivityId = int(LoopActvityId::Merge);
        schedule->ThemeId = theme;
        // The event runs for a while yet (a board left after its end has its own flow).
        schedule->EndTime = LoopActivityManager::NowMs() + 10 * 86'400'000LL;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
        Merge().ResetForTests();
        auto items = std::make_unique<NewMergeManager::ItemTable>();
        for (int id = 0; id <= 33; ++id) {
            NewMergeItemData row;
            row.Id = id;
            row.Type = newmerge::ItemType(theme, id);
            row.Highest = id == 12;
            row.Icon = "item_" + std::to_string(id);
            if (newmerge::IsDoorTheme(theme) && id == 0) row.Icon = "door_closed|door_open";
            (*items)[id] = row;
        }
        Merge().SetItemsForTests(std::move(items));
        auto record = std::make_unique<NewMergeSaveData>();
        record->GuideStep = 5;
        record->HaveUnlockAreaId = 1;
        record->ShowLineIndex = 7;
        NewMergeCellList cells;
        for (int i = 0; i < cellCount; ++i) {
            NewMergeCellData cell;
            cell.AreaId = i < openCells ? 1 : 2;
            cell.Unlock = i < openCells;
            cell.ItemId = i % 4 == 3 ? -1 : i % 4 + 1;
            cells.push_back(cell);
        }
        record->Cells = std::move(cells);
        Merge().SetRecordForTests(std::move(record));
        AppConst::DebugMode = false;
    }
    ~MergeBoardTest() override {
        AppConst::DebugMode = false;
        Merge().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
    }
    static NewMergeManager& Merge() { return NewMergeManager::Instance(); }
    static NewMergeCellData& Raw(int i) { return Merge().GetCells()[size_t(i)]; }

    template <class P>
    P* OpenAs(const std::string& name, std::function<void()> closed = {}) {
        P* made = nullptr;
        UIManager::Instance().ShowPanelAsync(name, {}, false, {}, std::move(closed),
                                             [&](UIPanel* p) { made = dynamic_cast<P*>(p); });
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        Step();
        return made;
    }
    static bool Shown(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
};

}  // namespace tessavel::testing
