/*
 * Checks the localization manager from choosing a language to reading text, fonts, formats and
 * dates, and then the two parsers and the locale lookup by themselves. Manager tests set the
 * language through callbacks, start a load and step frames until it calls back, because the files
 * are loaded with a worker's help. The fixture captures log output, so tests can tell a quiet
 * result from a reported failure. Manager, clock, event and asset state is global and is reset
 * around each fixture test, while the parse tests need no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/text/Font.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/localization/LocalizationTestSupport.h"

namespace {

using tessavel::LanguageCode;
using tessavel::LocalizationManager;

class LocalizationManagerTest : public ::testing::Test {
protected:
    // The sink goes in first so that messages logged during the rest of the setup are captured
    // too. The content folder comes last because it adds its root to the asset store, which Reset
    // clears.
    LocalizationManagerTest() {
        previousSink = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error) errors.emplace_back(m);
            if (t == engine::LogType::Warning) warnings.emplace_back(m);
        });
        tessavel::LogUtility::Level = tessavel::LogLevel::Normal;
        Reset();
        tessavel::ManagerFrameDriver::AddFrameworkSteps();
        tessavel::ManagerFrameDriver::Instance().Install();
        l10ntest::StartWorker();
        content = std::make_unique<l10ntest::ContentFolder>();
    }
    // Takes the setup down with the worker first, so the singletons are reset after it has
    // stopped. The sink is restored last: it captures this fixture and writes to its vectors, so
    // it must not outlive them.
    ~LocalizationManagerTest() override {
        l10ntest::StopWorker();
        tessavel::ManagerFrameDriver::Instance().Uninstall();
        Reset();
        engine::Debug::SetSink(previousSink);
    }
    static void Reset() {
        tessavel::ManagerFrameDriver::Instance().ClearSteps();
        tessavel::EventManager::Instance().Destroy();
        tessavel::DeviceClock::Instance().ResetForTests();
        LocalizationManager::Instance().ResetForTests();
        engine::AssetStore::Instance().ResetForTests();
    }
    LocalizationManager& m() { return LocalizationManager::Instance(); }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    engine::Debug::Sink previousSink;
    engine::testing::FrameStepper frames;
    std::unique_ptr<l10ntest::ContentFolder> content;
};

TEST_F(LocalizationManagerTest, BeforeAnyLoadEverythingIsEmptyAndEnglish) {
    EXPECT_EQ(m().GetCurrLanguage(), LanguageCode::English);
    EXPECT_EQ(m().GetLocalizationString(1), "");
    EXPECT_EQ(m().GetCurrentLocalizationShowName(), "");
    // Current is resolved to the language in use, which is English before a load, so both requests
    // must give the same font object.
    auto font = m().GetFontAsset(LanguageCode::Current);
    ASSERT_TRUE(font);
    EXPECT_EQ(font, m().GetFontAsset(LanguageCode::English));
    EXPECT_EQ(font->language(), "en");
}

TEST_F(LocalizationManagerTest, LoadsTheChosenLanguage) {
    struct Case {
        int chosen;
        int current;
        std::string showName;
        std::string text;
    };
    // The show name follows the language really loaded, not the one asked for: French is listed as
    // "Français" with an empty file name, so it ends as "English" with the text "Hello". Chinese
    // comes first, so the English cases also prove that its table is replaced.
    const Case cases[] = {
        {LanguageCode::ChineseSimplified, LanguageCode::ChineseSimplified, "简体中文", "你好"},
        {LanguageCode::English, LanguageCode::English, "English", "Hello"},
        {LanguageCode::German, LanguageCode::English, "English", "Hello"},  // not listed
        {LanguageCode::French, LanguageCode::English, "English", "Hello"},  // listed without a file
        {-1, LanguageCode::English, "English", "Hello"},                     // the device's language (English here)
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(l10ntest::LoadLanguage(frames, c.chosen)) << c.chosen;
        EXPECT_EQ(m().GetCurrLanguage(), c.current) << c.chosen;
        EXPECT_EQ(m().GetCurrentLocalizationShowName(), c.showName) << c.chosen;
        EXPECT_EQ(m().GetLocalizationString(1), c.text) << c.chosen;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizationManagerTest, DeviceLanguageIsUsedForMinusOne) {
    LocalizationManager::LanguageSettings settings;
    // Only the device callback is set here. With no stored choice to read, the manager falls back
    // to it and gets Arabic.
    settings.systemLanguage = [] { return LanguageCode::Arabic; };
    m().SetLanguageSettings(settings);
    bool called = false;
    m().LoadLocalizationFile([&] { called = true; });
    ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return called; }));
    EXPECT_EQ(m().GetCurrLanguage(), LanguageCode::Arabic);
}

TEST_F(LocalizationManagerTest, StringKeys) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    // A key must be a whole decimal number that fits the key type. "1a" and " 1" give nothing
    // rather than being read as 1, and the empty results are the same as for a number that is not
    // in the table, such as 99.
    const std::pair<std::string, std::string> cases[] = {
        {"1", "Hello"},        {"2", "two\nlines"}, {"3", "second"},  // the later entry wins
        {"abc", ""},           {"", ""},            {"1a", ""},
        {" 1", ""},            {"99", ""},          {"99999999999", ""},  // beyond 32 bits
        {"-1", ""},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(m().GetLocalizationString(key), text) << key;
    EXPECT_EQ(m().GetLocalizationString(2), "two\nlines");
}

// A load that fails must still call back, or code waiting for it would hang. The test also pins
// which language is current afterwards and that an error was logged.
TEST_F(LocalizationManagerTest, FailedLoadsStillCallBack) {
    struct Case {
        const char* what;
        std::function<void(l10ntest::ContentFolder&)> damage;
        int chosen;
        int current;
        std::string text;
    };
    // A missing file and a damaged one end differently. Without the Chinese file the manager falls
    // back to English and "Hello", but a damaged Arabic file leaves Arabic current with an empty
    // table. With no usable list the table is empty as well, even though the English file is
    // there.
    const Case cases[] = {
        {"no list", [](l10ntest::ContentFolder& c) { c.Remove("LocalizationList.txt"); }, LanguageCode::ChineseSimplified,
         LanguageCode::English, ""},
        {"list is no JSON", [](l10ntest::ContentFolder& c) { c.Write("LocalizationList.txt", "{oops"); },
         LanguageCode::English, LanguageCode::English, ""},
        {"no Chinese file", [](l10ntest::ContentFolder& c) { c.Remove("ChineseSimplified.txt"); },
         LanguageCode::ChineseSimplified, LanguageCode::English, "Hello"},
        {"no English file", [](l10ntest::ContentFolder& c) { c.Remove("English.txt"); }, LanguageCode::English,
         LanguageCode::English, ""},
        {"damaged Arabic file", [](l10ntest::ContentFolder& c) { c.Write("Arabic.txt", "[1, 2"); }, LanguageCode::Arabic,
         LanguageCode::Arabic, ""},
    };
    for (const auto& c : cases) {
        // The new folder is built before the old one is destroyed, and both have added their root
        // to the store. Resetting the store and adding the new root again leaves just one, so a
        // file removed by the damage step cannot be found in the earlier folder.
        content = std::make_unique<l10ntest::ContentFolder>();
        engine::AssetStore::Instance().ResetForTests();
        engine::AssetStore::Instance().AddRoot(content->dir.path());
        c.damage(*content);
        // Errors of the previous case must go, or they would satisfy the check at the end of this
        // one.
        errors.clear();
        EXPECT_TRUE(l10ntest::LoadLanguage(frames, c.chosen)) << c.what;
        EXPECT_EQ(m().GetCurrLanguage(), c.current) << c.what;
        EXPECT_EQ(m().GetLocalizationString(1), c.text) << c.what;
        EXPECT_FALSE(errors.empty()) << c.what;
    }
}

TEST_F(LocalizationManagerTest, SetLocalizationStoresReloadsPostsAndSaves) {
    int stored = -1;
    int saves = 0;
    LocalizationManager::LanguageSettings settings;
    settings.getLanguage = [&] { return stored; };
    settings.setLanguage = [&](int v) { stored = v; };
    settings.saveSettings = [&] { ++saves; };
    settings.systemLanguage = [] { return LanguageCode::English; };
    m().SetLanguageSettings(settings);
    struct Listener {
        int count = 0;
        std::string textSeen;
    } listener;
    // The text is read inside the handler, which proves that the new table is in place before the
    // event goes out. A check after the wait could not tell the order.
    auto handler = tessavel::EventManager::Handler::From([&](const tessavel::EventObject&) {
        ++listener.count;
        listener.textSeen = m().GetLocalizationString(1);
    });
    tessavel::EventManager::Instance().RegisterEvent(tessavel::EventName::ChangeLanguage, handler);
    m().SetLocalization(LanguageCode::ChineseSimplified);
    // The choice is stored before SetLocalization returns, while the event needs stepped frames
    // because it follows the load.
    EXPECT_EQ(stored, LanguageCode::ChineseSimplified);
    ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return listener.count == 1; }));
    EXPECT_EQ(listener.textSeen, "你好");
    EXPECT_EQ(saves, 1);
    // The same language again reloads and posts all the same.
    m().SetLocalization(LanguageCode::ChineseSimplified);
    ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return listener.count == 2; }));
    EXPECT_EQ(saves, 2);
    // The handler refers to locals of this test, so it has to be unregistered before they go out
    // of scope.
    tessavel::EventManager::Instance().UnRegisterEvent(tessavel::EventName::ChangeLanguage, handler);
}

TEST_F(LocalizationManagerTest, OnlyTheLatestOfOverlappingLoadsFillsTheTable) {
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    int stored = LanguageCode::English;
    LocalizationManager::LanguageSettings settings;
    settings.getLanguage = [&] { return stored; };
    m().SetLanguageSettings(settings);
    int calls = 0;
    m().LoadLocalizationFile([&] { ++calls; });
    // The setting changes while the first load is still pending, so the two loads want different
    // languages.
    stored = LanguageCode::ChineseSimplified;
    m().LoadLocalizationFile([&] { ++calls; });
    // Both callbacks must arrive, including that of the load that was overtaken. Its caller is
    // told that loading is over although its table is not used.
    ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return calls == 2; }));
    EXPECT_EQ(m().GetCurrLanguage(), LanguageCode::ChineseSimplified);
    EXPECT_EQ(m().GetLocalizationString(1), "你好");
    // Key 2 exists in the English list but not in the Chinese one, so leftovers of a merged table
    // would show up here.
    EXPECT_EQ(m().GetLocalizationString(2), "");  // nothing of the English table is left
}

TEST_F(LocalizationManagerTest, HandleRtlOnlyInArabic) {
    // The text mixes a tag pair, Arabic letters and a bracketed marker. Shaping it as one run
    // would disturb the tags and the marker, so Arabic takes the path that preserves them, while
    // English returns the input unchanged.
    const std::string text = "<b>مرحبا</b> [coin]";
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    EXPECT_EQ(m().HandleRTL(text), text);
    EXPECT_EQ(m().HandleRTL("مرحبا"), "مرحبا");
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::Arabic));
    EXPECT_EQ(m().HandleRTL("مرحبا"), LocalizationManager::ShapeRtl("مرحبا"));
    EXPECT_EQ(m().HandleRTL(text), LocalizationManager::FixPreservingMarkers(text));
    EXPECT_NE(m().HandleRTL(text), text);
}

TEST_F(LocalizationManagerTest, FontsPerLanguage) {
    std::vector<std::string> keys;
    // The loader records each key it is asked for, so the list shows which requests reached it and
    // which were answered from the cache.
    m().SetFontLoader([&](const std::string& key) {
        keys.push_back(key);
        return engine::Font::Default();
    });
    m().GetFontAsset(LanguageCode::Japanese);
    m().GetFontAsset(LanguageCode::Japanese);  // loaded once
    m().GetFontAsset(LanguageCode::Turkish);
    EXPECT_EQ(keys, (std::vector<std::string>{"Assets/AssetBundles/CropFonts/SourceHanSansJP-Bold-Japanese",
                                              "Assets/AssetBundles/CropFonts/Noto Sans-Turkish"}));
    // A language the table does not know gets the English font.
    keys.clear();
    // The English font has not been requested yet in this test, so the fallback shows up as one
    // load of the English key. Nothing is stored under Unknown itself, as the HasFontAsset check
    // shows.
    EXPECT_TRUE(m().GetFontAsset(LanguageCode::Unknown));
    EXPECT_EQ(keys, std::vector<std::string>{"Assets/AssetBundles/CropFonts/SourceHanSansCN-Bold-English"});
    EXPECT_FALSE(m().HasFontAsset(LanguageCode::Unknown));
    // Removing drops it; the next use loads it again.
    m().RemoveFontAsset(LanguageCode::Japanese);
    EXPECT_FALSE(m().HasFontAsset(LanguageCode::Japanese));
    keys.clear();
    m().GetFontAsset(LanguageCode::Japanese);
    EXPECT_EQ(keys.size(), 1u);
    // A failed load is remembered, not retried on every call.
    m().SetFontLoader([&](const std::string& key) {
        keys.push_back(key);
        return std::shared_ptr<engine::Font>();
    });
    keys.clear();
    // Korean has not been asked for before, so no font from the earlier loader can answer. The
    // first call stores the failure and the second returns null without reaching the loader, which
    // leaves one key.
    EXPECT_FALSE(m().GetFontAsset(LanguageCode::Korean));
    EXPECT_FALSE(m().GetFontAsset(LanguageCode::Korean));
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(LocalizationManagerTest, DefaultFontsMapToInstalledFamilies) {
    const std::pair<int, std::string> cases[] = {
        {LanguageCode::Arabic, "ar"},  {LanguageCode::English, "en"},       {LanguageCode::Japanese, "ja"},
        {LanguageCode::Korean, "ko"},  {LanguageCode::ChineseSimplified, "zh-CN"},
        {LanguageCode::Turkish, "tr"}, {LanguageCode::ChineseTraditional, "zh-TW"},
    };
    // No font loader is set in this test, so the fonts come from the manager's own mapping, and
    // the language tag tells which family was picked.
    for (const auto& [code, language] : cases) {
        auto font = m().GetFontAsset(code);
        ASSERT_TRUE(font) << code;
        EXPECT_EQ(font->language(), language) << code;
    }
    EXPECT_EQ(LocalizationManager::FamilyForFontName("nothing").family, "");
}

TEST_F(LocalizationManagerTest, FormatLocalizedFormatsWhatItCanAndLogs) {
    struct Case {
        std::string pattern;
        std::string expected;
        bool logged;
    };
    // Each pattern gets the two arguments "a" and "b". A warning is expected when the pattern and
    // the arguments do not match: "{0:00}" gives "a", since a number format has no effect on a
    // string, and is logged because "b" is unused. Doubled braces stand for literal ones, an
    // unknown placeholder such as {x} is copied as it is, and a pattern that cannot be parsed
    // comes back unchanged.
    const Case cases[] = {
        {"{0}-{1}", "a-b", false},
        {"{1} then {0}", "b then a", false},
        {"{0}-{1}-{2}", "a-b-", true},  // a placeholder without an argument is left out
        {"{0}", "a", true},             // an argument the pattern never uses
        {"{{0}} {0} {1}", "{0} a b", false},
        {"{0:00}", "a", true},
        {"broken {", "broken {", true},
        {"{x} {0} {1}", "{x} a b", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        warnings.clear();
        EXPECT_EQ(LocalizationManager::FormatLocalized(c.pattern, "a", "b"), c.expected) << c.pattern;
        EXPECT_EQ(!warnings.empty(), c.logged) << c.pattern;
    }
    // With a number the format does apply: 7 under "00" is padded to "07", and 3 has no format and
    // stays "3".
    EXPECT_EQ(LocalizationManager::FormatLocalized("{0:00}/{1}", 7, 3), "07/3");
}

TEST_F(LocalizationManagerTest, MonthKeysAndDates) {
    EXPECT_EQ(LocalizationManager::GetMonthKey(1), 11);
    EXPECT_EQ(LocalizationManager::GetSimpleMonthKey(12), 286);
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    // The text comes from key 126 of the test table, "January {0}", with the day as its argument.
    EXPECT_EQ(m().GetMonthDayStr(1, 5), "January 5");
    // 2026-03-04 10:00 UTC; the zone is UTC+8.
    const int64_t utc = 1772618400000;
    tessavel::DeviceClock::Instance().SetFixedForTests(utc, 8 * 60);
    // Zero means the clock's present time. The pattern under key 198 is "{1}/{2}/{0}" with year,
    // month and day as arguments 0, 1 and 2, which gives 03/04/2026. At UTC+8 it is 18:00 on the
    // same day.
    EXPECT_EQ(m().GetDateFormat(0), "03/04/2026");
    // A time other than zero is formatted itself: 20 days of 86400000 ms after March 4 is March
    // 24.
    EXPECT_EQ(m().GetDateFormat(utc + 20LL * 86400000), "03/24/2026");
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::ChineseSimplified));
    EXPECT_EQ(m().GetMonthDayStr(1, 5), "1月5日");
}

TEST(LocalizationParse, ReadersSkipMalformedEntries) {
    std::string error;
    // Of the five entries, A and C survive. The others have a number as file name, a string as
    // type, or are no object at all. A missing ShowName is accepted and read as empty, but the
    // skipped entries still leave an error text.
    auto list = tessavel::ParseLocalizationList(
        R"([{"FileName":"A","LocalizationType":1,"ShowName":"a"},{"FileName":2,"LocalizationType":1},
            {"FileName":"B","LocalizationType":"x"},7,{"FileName":"C","LocalizationType":3}])",
        error);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].FileName, "C");
    EXPECT_EQ(list[1].ShowName, "");
    EXPECT_FALSE(error.empty());
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. The entry is dropped
    // instead of wrapping round to key 0.
    auto data = tessavel::ParseLocalizationData(R"([{"Key":5,"Content":"x"},{"Key":4294967296,"Content":"y"}])", error);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_TRUE(tessavel::ParseLocalizationData("{}", error).empty());
    EXPECT_FALSE(error.empty());
    // The same string still holds the error of the previous call, so this shows that a good parse
    // clears it. An empty array is valid, while an object in its place is an error.
    tessavel::ParseLocalizationData("[]", error);
    EXPECT_TRUE(error.empty());
}

TEST(LocalizationParse, SystemLanguageFromLocale) {
    // Underscore and hyphen both separate language from region, and a suffix such as .UTF-8 is
    // ignored. For Chinese the region decides: CN is Simplified, TW and HK are Traditional.
    // Locales that name no language give Unknown.
    const std::pair<std::string, int> cases[] = {
        {"ar_EG.UTF-8", LanguageCode::Arabic}, {"en_US.UTF-8", LanguageCode::English},
        {"zh_CN.UTF-8", LanguageCode::ChineseSimplified}, {"zh_TW", LanguageCode::ChineseTraditional},
        {"zh-HK", LanguageCode::ChineseTraditional}, {"ja_JP", LanguageCode::Japanese},
        {"C", LanguageCode::Unknown}, {"", LanguageCode::Unknown}, {"POSIX", LanguageCode::Unknown},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(tessavel::SystemLanguageFromLocale(locale), code) << locale;
}

}  // namespace
