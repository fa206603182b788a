#pragma once
// The panel fixture with the reward templates registered, a player record, the quality tier
// chosen per test, stepped time kept in `now` and counters for the events the effects fire.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UiComponents.h"
#include "framework/EventManager.h"
#include "framework/ui/PanelTestSupport.h"
#include "gameui/rewards/RewardContent.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"

namespace tessavel::testing {

class RewardTest : public paneltest::PanelTest {
protected:
    static constexpr float kDt = 0.01f;

    RewardTest() {
        engine::Tween::ResetForTests();
        // What the composition registers: coins and icons are clones.
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        GameDataManager::Instance().UserData = std::make_unique<tessavel::UserData>();
        GameDataManager::Instance().QualityType = QualityType::Low;
        RegisterRewardTemplates(engine::AssetStore::Instance());
        uiServices.onPlay = [this](const std::string& key, bool) { soundTimes[key].push_back(now); };
    }
    ~RewardTest() override {
        GameDataManager::Instance().UserData.reset();
        GameDataManager::Instance().QualityType = QualityType::Low;
    }

    void Step() {
        frames.Step(kDt);
        now += kDt;
    }
    void Advance(float seconds) {
        engine::testing::UndrawnSteps undrawn;
        const double end = now + seconds - kDt / 2;
        while (now < end) {
            Step();
            undrawn.Stepped();
        }
    }
    // Frames until `done`; false after `limit` seconds.
    bool StepUntil(const std::function<bool()>& done, float limit = 10.0f) {
        const double end = now + limit;
        while (!done()) {
            if (now > end) return false;
            Step();
        }
        return true;
    }
    // Counts a name event's fires from now on; once per name (`fired` may be cleared).
    void Count(std::string_view name) {
        std::string key(name);
        EventManager::Instance().RegisterEvent(
            name,
            EventManager::Handler::From([this, key](const EventObject&) { fired[key].push_back(now); }));
    }
    static int Named(engine::Transform* parent, std::string_view name, bool activeOnly = false) {
        int n = 0;
        if (!parent) return 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* go = parent->GetChild(i)->gameObject();
            if (go->name() == name && (!activeOnly || go->activeSelf())) ++n;
        }
        return n;
    }
    void SetGold(int gold) {
        auto& user = *GameDataManager::Instance().UserData;
        user.UpdateItemCount(ItemType::Gold, gold - user.GetItemCount(ItemType::Gold), false, false);
    }

    double now = 0.0;
    std::map<std::string, std::vector<double>> soundTimes;
    std::map<std::string, std::vector<double>> fired;
};

}  // namespace tessavel::testing
