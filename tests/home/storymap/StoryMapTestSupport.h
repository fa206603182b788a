#pragma once
// The story map's fixture: the decoration buttons' canvas with stepped time, the shipped
// decoration tables and their indexes, the map's templates, the decoration progress set per test
// (current chapter, finished or not, the unlock-animation flag) and the map opened by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/assets/ShaderManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/storymap/StoryMapContent.h"
#include "home/storymap/StoryMapServices.h"
#include "home/storymap/StoryScrollMapAlert.h"
#include "home/storymap/StoryScrollMapCell.h"

namespace tessavel::testing {

using MapLook = StoryScrollMapCell::Look;

class StoryMapTest : public HomeButtonsTest {
protected:
    StoryMapTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterWidgetTemplates(store);
        RegisterStoryMapTemplates(store);
        StoryMapServices::Instance().InstallNeutral();
        GameDataManager::Instance().BaseData = std::make_unique<tessavel::BaseData>();
        EXPECT_TRUE(LoadShippedTasks());
        bool indexed = false;
        GameDataManager::Instance().HelpGameConfig->ReloadConfig([&] { indexed = true; });
        EXPECT_TRUE(StepUntil([&] { return indexed; }, 5.0f));
        // The shipped texts: titles, level ranges and the coming-soon caption.
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        bool texts = false;
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        EXPECT_TRUE(StepUntil([&] { return texts; }, 5.0f));
        for (std::string_view name :
             {QVObserver::HelpScene_Hide, QVObserver::HelpScene_Show, QVObserver::MainSceneUI_RefreshHelpBtn,
              QVObserver::StoryScrollMap_ClickCloseBtn, QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns,
              QVObserver::HelpGame_UnlockNextSceneCell, QVObserver::MainSceneUI_EnterNextDecorateScene,
              EventName::RefreshDecorationProgress, EventName::TryHelpCurrentScene, QVObserver::HelpGame_ShowOldScene})
            Count(name);
    }
    ~StoryMapTest() override {
        UIManager::Instance().RemovePanel(StoryScrollMapAlert::kPanelName, {}, false);
        Step();
        StoryMapServices::Instance().ResetForTests();
        ShaderManager::Instance().ResetForTests();
        GameDataManager::Instance().BaseData.reset();
    }

    // Chapter `current` with `bought` of its decorations bought (-1: all, so finished).
    void SetChapter(int current, int bought, bool played) {
        HelpGameData& p = Progress();
        p.mCurrentHelpSceneId = current;
        p.mMaxFinishHelpSceneId = current - 1;
        p.mHadDecoratedIdList = std::vector<std::int32_t>{};
        const HelpGameDecorationConfig* scene =
            GameDataManager::Instance().HelpGameConfig->getScencefCfgBySceneId(current);
        ASSERT_NE(scene, nullptr) << current;
        const int n = bought < 0 ? static_cast<int>(scene->helpGameDecorationVoList.size()) : bought;
        for (int i = 0; i < n; ++i) p.mHadDecoratedIdList->push_back(scene->helpGameDecorationVoList[i]->DecorateId);
        if (bought < 0 && current == HelpGameData::SceneCount) p.mMaxFinishHelpSceneId = current;
        Save().IsHadPlayedHGScrollMapUnlockAni = played;
    }
    StoryScrollMapAlert* OpenMap() {
        map = Open<StoryScrollMapAlert>(StoryScrollMapAlert::kPanelName);
        Step();
        return map;
    }
    RingList& List() const { return *map->scrollRinglist; }
    // The card of a chapter (-1 coming soon, 0 the empty card), when one shows it.
    StoryScrollMapCell* Card(int chapter) const {
        for (RingCell* cell : List().ShownCells()) {
            auto* card = dynamic_cast<StoryScrollMapCell*>(cell);
            if (card && card->GetSceneId() == chapter) return card;
        }
        return nullptr;
    }
    // The card of a chapter, the list jumped to it when none shows it.
    StoryScrollMapCell* CardAt(int chapter) {
        if (!Card(chapter)) {
            List().SkipToIndex(chapter < 0 ? 0 : 60 - chapter);
            Step();
        }
        return Card(chapter);
    }
    static std::string TextOf(LocalizationText* t) { return t->gameObject()->GetComponent<engine::Text>()->text(); }
    size_t Fired(std::string_view name) { return fired[std::string(name)].size(); }
    static bool Active(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Active(engine::GameObject* go) { return go && go->activeSelf(); }

    StoryScrollMapAlert* map = nullptr;
};

}  // namespace tessavel::testing
