/*
 * Puts a group's detail panel on screen and records what the panels and the purchase send out.
 * SetUp registers handlers that turn events into public counters, a list of visibility values and
 * the last selected level; TearDown takes the same handlers off. A test fills the catalogue and
 * sets the gold, opens the panel through OpenDetail, which steps frames to let it appear, then
 * acts on the panel and reads the records.
 */
#pragma once
// The detail and unlock panels over the collections fixture: the picture rows' and coin bar's
// templates, a plain difficulty dialog that keeps the level it was told, the events the purchase
// and the panels send, counted, and the gold set directly.
#include <optional>
#include <string>
#include <vector>

#include "CollectionsFixture.h"
#include "collections/CollectionsGameTools.h"
#include "collections/CollectionsPurchase.h"
#include "collections/CollectionsSubUIPanel.h"
#include "collections/UnLockCollectionsUIPanel.h"
#include "engine/render/Screen.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/KeepGameData.h"
#include "gameui/rewards/RewardContent.h"
#include "level/launch/GameManager.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel::testing {

// A panel that only exists, so that the way there can be seen.
class CollectionsPlainPanel final : public UIPanel {};

class CollectionsBuyFixture : public CollectionsFixture {
protected:
    void SetUp() override {
        // A phone's screen, so the detail panel's list below its header has room for rows.
        engine::Screen::SetSize(1080, 1920);
        // The screen size is set before this call because the base makes the canvas here. The
        // templates below come after it because the base also loads the panel store they are added
        // to.
        CollectionsFixture::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterLevelListTemplates(store);
        RegisterRewardTemplates(store, false);
        store.RegisterTemplate("Main/SelectDifficultyUIPanel", [](engine::Transform* p) {
            engine::GameObject* go = StretchedRectNode("SelectDifficultyUIPanel", p)->gameObject();
            go->AddComponent<CollectionsPlainPanel>();
            return go;
        });
        // Two pictures a row fixes the row counts the tests expect: 5 levels make 3 rows and 12
        // levels make 6.
        gdm().KeepGameData.ListPerRowCount = 2;
        EventManager& e = EventManager::Instance();
        // The handlers are kept in members because TearDown has to pass the same objects to
        // UnRegisterEvent.
        refreshSingle_ = EventManager::Handler::From([this](const EventObject&) { ++refreshSingle; });
        refreshList_ = EventManager::Handler::From([this](const EventObject&) { ++refreshList; });
        // The pointer form of any_cast gives null for a payload of another type, so such an event
        // leaves selectedLevel as it was instead of throwing.
        selectLevel_ = EventManager::Handler::From([this](const EventObject& o) {
            if (const auto* level = std::any_cast<LevelInfoBaseData>(&o)) selectedLevel = *level;
        });
        visible_ =
            EventManager::ValueHandler<bool>::From([this](const bool& v) { visibleStates.push_back(v); });
        // A red-point update for a function other than MyPuzzle leaves the count alone, and the
        // puzzle list handler below filters by type in the same way.
        redPoint_ = EventManager::ValueHandler<FunctionType>::From([this](const FunctionType& t) {
            if (t == FunctionType::MyPuzzle) ++myPuzzleRedPoints;
        });
        puzzleList_ = EventManager::ValueHandler<PuzzleType>::From([this](const PuzzleType& t) {
            if (t == PuzzleType::Collections) ++puzzleListRefreshes;
        });
        e.RegisterEvent(EventName::RefreshSingleCollectionsList, refreshSingle_);
        e.RegisterEvent(EventName::RefreshCollectionsList, refreshList_);
        e.RegisterEvent(EventName::SelectLevelId, selectLevel_);
        e.RegisterEvent<bool>(EventName::UpdateCollectionsMainVisibleState, visible_);
        e.RegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, redPoint_);
        e.RegisterEvent<PuzzleType>(EventName::RefreshPuzzleList, puzzleList_);
    }
    // The lambdas capture this, and the event manager is a singleton that outlives the fixture, so
    // they must come off before the object is destroyed. An event added in SetUp needs its
    // matching line here, with the same type argument.
    void TearDown() override {
        EventManager& e = EventManager::Instance();
        e.UnRegisterEvent(EventName::RefreshSingleCollectionsList, refreshSingle_);
        e.UnRegisterEvent(EventName::RefreshCollectionsList, refreshList_);
        e.UnRegisterEvent(EventName::SelectLevelId, selectLevel_);
        e.UnRegisterEvent<bool>(EventName::UpdateCollectionsMainVisibleState, visible_);
        e.UnRegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, redPoint_);
        e.UnRegisterEvent<PuzzleType>(EventName::RefreshPuzzleList, puzzleList_);
        CollectionsFixture::TearDown();
        // The screen goes back last, once the base has reset the UI manager and its panels.
        engine::Screen::ResetForTests();
    }

    void SetGold(int gold) { gdm().UserData->SetItemCount(ItemType::Gold, gold); }
    int Gold() const { return gdm().UserData->GetItemCount(ItemType::Gold); }
    static bool AllLevelsUnlocked(const LevelInfoCollectionsGroupData& group) {
        for (const auto& level : group.LevelList)
            if (!gdm().CheckUnLock(level.ID)) return false;
        // An empty group counts as not unlocked; otherwise the loop would pass without having
        // checked a single level.
        return !group.LevelList.empty();
    }
    // The names of the purchase's analytics events sent so far, in order.
    std::vector<std::string> CollectionEvents() const {
        std::vector<std::string> names;
        // rfind with position 0 is a starts-with test, so "collection_buy_fail" is kept, while a
        // name with the prefix further in is not.
        for (const auto& sent : analytics.sent())
            if (sent.name.rfind("collection_buy", 0) == 0 || sent.name == "get_collection")
                names.push_back(sent.name);
        return names;
    }
    const KeptAnalytics::Sent* LastEvent(const std::string& name) const {
        const KeptAnalytics::Sent* found = nullptr;
        // The scan runs to the end and overwrites the match, which leaves the latest one. The
        // result is null if the event was never sent, so assert it before reading parameters.
        for (const auto& sent : analytics.sent())
            if (sent.name == name) found = &sent;
        return found;
    }

    // The detail panel of a listed group, opened as a tap on its cell opens it.
    CollectionsSubUIPanel* OpenDetail(int type, bool jumpToEnd = false) {
        if (jumpToEnd) {
            // As My Puzzles opens it coming back from a level: the mark before the group.
            UIManager::Instance().ShowPanelAsync(
                collections::kSubPanelName, {}, true, {}, {}, [type](UIPanel*) {
                    // The mark has to be sent before the group is posted: it says how the list is
                    // to open, and the group event that follows is what fills the panel.
                    EventManager::Instance().FireNameEvent(EventName::JumpToCollectionLastItem);
                    EventManager::Instance().PostObjectEvent(EventName::SelectCollection,
                                                             EventObject(gdm().GetGroupData(type)));
                });
        } else {
            collections::OpenGroupDetail(type, true);
        }
        // The panel opens over several frames; 0.6 seconds is 36 steps of a sixtieth.
        Wait(0.6f);
        // A panel that was not found, or one of another class, comes back as null, so callers
        // assert the pointer first.
        return dynamic_cast<CollectionsSubUIPanel*>(
            UIManager::Instance().FindPanel(collections::kSubPanelName));
    }
    static UnLockCollectionsUIPanel* UnlockPanel() {
        return dynamic_cast<UnLockCollectionsUIPanel*>(
            UIManager::Instance().FindPanel(collections::kUnlockPanelName));
    }
    static bool Open(const char* name) { return UIManager::Instance().FindPanel(name) != nullptr; }

    // Googletest builds a new fixture for each test, so these start at zero there. A test that
    // loops over cases has to reset them itself.
    int refreshSingle = 0, refreshList = 0, myPuzzleRedPoints = 0, puzzleListRefreshes = 0;
    std::vector<bool> visibleStates;
    std::optional<LevelInfoBaseData> selectedLevel;

private:
    // Plain handlers take an EventObject and value handlers take one fixed type, which is why the
    // typed registrations name that type.
    EventManager::Handler refreshSingle_, refreshList_, selectLevel_;
    EventManager::ValueHandler<bool> visible_;
    EventManager::ValueHandler<FunctionType> redPoint_;
    EventManager::ValueHandler<PuzzleType> puzzleList_;
};

}  // namespace tessavel::testing
