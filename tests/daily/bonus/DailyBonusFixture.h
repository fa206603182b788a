#pragma once
// The daily bonus on stepped frames over the game-data fixture: the facade's records loaded, a
// canvas for the panels, the generated atlases and sprites, the coin bar, the floating item label,
// the bonus's own templates, a pinned network clock the test moves by hand, a rewarded-video
// double and analytics kept in memory.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>

#include "base/const/AppConst.h"
#include "daily/bonus/DailyBonusContent.h"
#include "daily/bonus/DailyBonusRules.h"
#include "daily/bonus/DailyBonusRvItem.h"
#include "daily/bonus/DailyBonusUIPanel.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/rewards/RewardContent.h"
#include "level/screen/GetPropItem.h"
#include "persistence/FileConfig.h"
#include "persistence/PaymentJournal.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {

// Videos that are ready while `ready`, and pay on the next frame as a watched one does.
class BonusVideos final : public IRewardedVideos {
public:
    bool ready = true;
    int shown = 0;
    int tips = 0;
    bool CheckRvAdReady(bool withTip) override {
        if (!ready && withTip) ++tips;
        return ready;
    }
    void ShowRvAd(std::any data, std::string_view, std::string_view, std::string_view successEvent) override {
        ++shown;
        EventManager::Instance().PostObjectEvent(successEvent, std::move(data));
    }
};

class DailyBonusFixture : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterRewardTemplates(store, false);
        RegisterGetPropItemTemplate(store);
        RegisterDailyBonusTemplates(store);

        canvas = MakePanelCanvas();

        AppServices::Instance().SetAnalytics(&analytics);
        AppServices::Instance().SetRewardedVideos(&videos);
        NetClock::Instance().SetSource([this] { return now; });
        StartUp();
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData && gdm().BaseData);
        gdm().UserData->NewPlayer = false;
    }
    void TearDown() override {
        PaymentJournal::StopAfterJournalForTests(false);
        UIManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        AppConst::DebugMode = false;
        GameDataTest::TearDown();
    }

    FragmentData& flags() { return *gdm().FragmentData; }
    int Gold() { return gdm().UserData->GetItemCount(ItemType::Gold); }
    int Hints() { return gdm().UserData->GetItemCount(ItemType::Hint); }
    int64_t Now() const { return now.Milliseconds(); }
    void Advance(int64_t ms) { now = DateTime::FromMilliseconds(now.Milliseconds() + ms); }
    // Game time; the pinned clock stays where the test put it.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }

    DailyBonusUIPanel* Open() {
        auto* panel = dynamic_cast<DailyBonusUIPanel*>(
            UIManager::Instance().ShowPanel(dailybonus::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        frames_.Step(kFrame);  // its Start
        return panel;
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static std::string TextOf(const engine::Text* text) {
        return text ? std::string(text->text()) : std::string();
    }
    // The sprite the button shows, by the common atlas's name.
    static bool ShowsSprite(const engine::Button* button, const char* name) {
        auto* image = button ? dynamic_cast<engine::Image*>(button->targetGraphic()) : nullptr;
        return image && image->sprite() ==
                            SpriteAtlasDataManager::Instance().GetSprite(dailybonus::kCommonAtlas, name);
    }

    // The player's and the flags' records as they stand on disk.
    std::unique_ptr<UserData> UserOnDisk() {
        return ReadRecord<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    }
    std::unique_ptr<FragmentData> FlagsOnDisk() {
        return ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    }

    DateTime now{2026, 4, 8, 10, 0, 0};
    BonusVideos videos;
    KeptAnalytics analytics;
    engine::RectTransform* canvas = nullptr;
};

}  // namespace tessavel::testing
