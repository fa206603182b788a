/*
 * Runs the frame driver, the asset store and the localization manager together, and checks the
 * default name that GetRandowmName reads from the loaded table. Each test loads a language through
 * l10ntest::LoadLanguage, which steps frames until the load calls back, and then asks for the
 * name. The singletons are shared by the whole process, so the fixture resets them before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/extras/PlayerName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationTestSupport.h"

namespace {

using tessavel::LanguageCode;
using tessavel::LocalizationManager;

class PlayerNameTest : public ::testing::Test {
protected:
    PlayerNameTest() {
        Reset();
        tessavel::ManagerFrameDriver::AddFrameworkSteps();
        tessavel::ManagerFrameDriver::Instance().Install();
        l10ntest::StartWorker();
    }
    ~PlayerNameTest() override {
        l10ntest::StopWorker();
        tessavel::ManagerFrameDriver::Instance().Uninstall();
        Reset();
    }
    static void Reset() {
        tessavel::ManagerFrameDriver::Instance().ClearSteps();
        LocalizationManager::Instance().ResetForTests();
        engine::AssetStore::Instance().ResetForTests();
    }
    engine::testing::FrameStepper frames;
};

// The shipped tables give the default name in each authored language; a listed language without
// a file of its own reads English.
TEST_F(PlayerNameTest, ShippedTablesNameANewPlayerInTheChosenLanguage) {
    engine::AssetStore::Instance().AddRoot(TESSAVEL_SOURCE_DIR "/assets");
    // English stands at both ends so that the last load has to replace an earlier table rather
    // than start from an empty one.
    const struct {
        int language;
        const char* name;
    } cases[] = {
        {LanguageCode::English, "Player"},
        {LanguageCode::ChineseSimplified, "玩家"},
        {LanguageCode::Arabic, "لاعب"},
        {LanguageCode::French, "Player"},
        {LanguageCode::English, "Player"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(l10ntest::LoadLanguage(frames, c.language)) << c.language;
        EXPECT_EQ(tessavel::GameTools::GetRandowmName(), c.name) << c.language;
    }
}

TEST_F(PlayerNameTest, TableWithoutTheKeyGivesNoName) {
    l10ntest::ContentFolder content;
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    // A filled table shows that the empty name below comes from the absent key and not from a
    // failed load.
    ASSERT_GT(LocalizationManager::Instance().tableSize(), 0u);
    EXPECT_EQ(tessavel::GameTools::GetRandowmName(), "");

    // The raw string keeps both backslashes, so JSON decodes the content to a backslash followed
    // by an n. The expected name holds a real line break, so that pair is converted after parsing.
    content.Write("English.txt", R"([{"Key": 1010001, "Content": "New\\nPlayer"}])");
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    EXPECT_EQ(tessavel::GameTools::GetRandowmName(), "New\nPlayer");
}

}  // namespace
