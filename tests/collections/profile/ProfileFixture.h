/*
 * Sets up a stage on which time passes only when a test says so. Wait and Frames step the frames,
 * while the network clock reads now, which a test moves separately; a countdown needs both. A test
 * opens the panel with Open, acts through Type and Choose, and then reads the player's record, the
 * panel's members or the kept toasts. SetUp puts the assets, templates, toasts and clock in place
 * before StartUp runs, and TearDown resets the shared singletons so that nothing passes to the
 * next test.
 */
#pragma once
// The profile on stepped frames over the game-data fixture: the facade's records loaded, a canvas
// for the panels, the generated sprites and atlases, the profile's templates, a pinned network
// clock and the toasts kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collections/profile/ModifyUserInfoUIPanel.h"
#include "collections/profile/ProfileContent.h"
#include "collections/profile/ProfileRules.h"
#include "collections/profile/ProfileServices.h"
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
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {

// The toasts shown: a key, or a text.
class KeptTips final : public ITips {
public:
    void ShowTip(int key, TipShowTime) override { keys.push_back(key); }
    // Network toasts are dropped, so a test that counts toasts is not disturbed by them.
    void ShowNetworkTip(float, float) override {}
    // The text is copied, as a view does not keep the caller's characters alive.
    void ShowTextTip(std::string_view text, TipShowTime) override { texts.emplace_back(text); }
    std::vector<int> keys;
    std::vector<std::string> texts;
};

class ProfileFixture : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        // The path starts from the source directory, so the tests do not depend on the directory
        // they are run from.
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        RegisterProfileTemplates(store);

        canvas = MakePanelCanvas();
        GameDataServices::Instance().SetTips(&tips);
        // The source reads now on every call, so assigning to now is enough to move the network
        // clock.
        NetClock::Instance().SetSource([this] { return now; });
        StartUp();
        // The accessors user() and flags() dereference without a check. A failed ASSERT in SetUp
        // makes gtest skip the test body, so no test runs without the records.
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData);
        user().UserName = "Guest";
        user().HeadId = 0;
        user().HeadFrameId = UserData::DefaultHeadFrameId;
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        ProfileServices::Instance().ResetForTests();
        // The services hold a plain pointer to the member tips, which ends with the fixture, so it
        // is taken back here.
        GameDataServices::Instance().SetTips(nullptr);
        GameDataTest::TearDown();
    }

public:
    // Also for the tables' actions.
    UserData& user() { return *gdm().UserData; }
    FragmentData& flags() { return *gdm().FragmentData; }
    void Wait(float seconds) {
        // Adding up 1/60 in floats can end just below the wanted time; the small tolerance
        // prevents an extra frame, so one second is 60 steps.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(kFrame);
    }
    ModifyUserInfoUIPanel* Open() {
        auto* panel = dynamic_cast<ModifyUserInfoUIPanel*>(
            UIManager::Instance().ShowPanel(profile::kPanelName, {}, false));
        // This does not stop the test, and the result may be null. The three frames let the opened
        // panel build its first view.
        EXPECT_TRUE(panel);
        Frames(3);
        return panel;
    }
    static bool IsOpen(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    // Types a name the way a player does: the pencil, the text, the end of the edit.
    void Type(ModifyUserInfoUIPanel* panel, const std::string& text) {
        // The pencil comes first because the field is not open for input until then.
        panel->_modifyNickNameBtn->onClick().Invoke();
        panel->_nickNameInputField->SetText(text);
        panel->_nickNameInputField->DeactivateInputField();
        Frames(2);
    }
    static void Choose(std::string_view event, int id) {
        EventManager::Instance().FireValueEvent<int>(event, id);
    }

protected:
    DateTime now{2026, 4, 8, 10, 0, 0};
    KeptTips tips;
    engine::RectTransform* canvas = nullptr;
};

}  // namespace tessavel::testing
