// The language list and text tables the game ships under assets/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "framework/localization/LocalizationManager.h"

namespace {

using tessavel::LanguageCode;
using tessavel::LocalizationManager;

class ShippedContentTest : public ::testing::Test {
protected:
    ShippedContentTest() {
        engine::AssetStore::Instance().ResetForTests();
        engine::AssetStore::Instance().AddRoot(TESSAVEL_SOURCE_DIR "/assets");
    }
    ~ShippedContentTest() override { engine::AssetStore::Instance().ResetForTests(); }

    std::set<int> Keys(const std::string& fileName) {
        auto asset = engine::AssetStore::Instance().Load<engine::TextAsset>("Config/Localization/" + fileName);
        EXPECT_TRUE(asset) << fileName;
        if (!asset) return {};
        std::string error;
        auto entries = tessavel::ParseLocalizationData(asset->text(), error);
        EXPECT_EQ(error, "") << fileName;
        std::set<int> keys;
        for (const auto& e : entries) {
            EXPECT_FALSE(e.Content.empty()) << fileName << " " << e.Key;
            keys.insert(e.Key);
        }
        engine::AssetStore::Instance().Release(asset);
        return keys;
    }
};

TEST_F(ShippedContentTest, ListNamesEveryLanguageOnce) {
    auto list = LocalizationManager::Instance().GetLocalizationList();
    std::set<int> codes;
    for (const auto& r : list) {
        EXPECT_TRUE(codes.insert(r.LocalizationType).second) << r.LocalizationType;
        EXPECT_FALSE(r.ShowName.empty()) << r.LocalizationType;
        // A listed file must exist; the languages without one fall back to English.
        if (!r.FileName.empty()) {
            EXPECT_FALSE(Keys(r.FileName).empty()) << r.FileName;
        }
    }
    const std::set<int> expected = {LanguageCode::Arabic,     LanguageCode::English,          LanguageCode::French,
                                    LanguageCode::German,     LanguageCode::Italian,          LanguageCode::Japanese,
                                    LanguageCode::Korean,     LanguageCode::Portuguese,       LanguageCode::Russian,
                                    LanguageCode::Spanish,    LanguageCode::Turkish,          LanguageCode::ChineseSimplified,
                                    LanguageCode::ChineseTraditional};
    EXPECT_EQ(codes, expected);
}

TEST_F(ShippedContentTest, AuthoredTablesHoldTheSameKeys) {
    std::set<int> english = Keys("English");
    std::set<int> required;
    for (int m = 1; m <= 12; ++m) {
        required.insert(LocalizationManager::GetMonthKey(m));
        required.insert(LocalizationManager::GetSimpleMonthKey(m));
        required.insert(m + 125);
    }
    required.insert(198);
    required.insert(1010001);  // the default player name
    required.insert(1000000);  // the splash's progress text
    // The 59 decoration chapters' story-map texts and the gallery caption the generated tables
    // name; the decoration entrance's texts, the talk points' lines, the speakers' names and the
    // first chapters' dialogue lines.
    for (int key = 1100001; key <= 1100118; ++key) required.insert(key);
    for (int key = 1100201; key <= 1100204; ++key) required.insert(key);
    for (int key : {1100211, 1100212, 1100221, 1100222, 1100223}) required.insert(key);
    for (int key = 1100231; key <= 1100239; ++key) required.insert(key);
    // The dialogue panel's skip button and the talk points' comments on a purchase.
    for (int key : {1100240, 1100241, 1100242}) required.insert(key);
    required.insert(1200001);
    required.insert(1000021);  // the feedback mail's body
    for (int key = 1020000; key <= 1020059; ++key) required.insert(key);  // the reminders
    // The settings panel's tips and labels, and the quit, cache, version and rating dialogs.
    required.insert(1000009);
    for (int key = 1010009; key <= 1010019; ++key) required.insert(key);
    for (int key : {1010036, 1010051, 1010067, 1010068, 1010078}) required.insert(key);
    for (int key = 1010201; key <= 1010211; ++key) required.insert(key);
    for (int key : {1010220, 1010221, 1010222, 1010223, 1010230, 1010231, 1010232, 1010233, 1010240, 1010241,
                    1010242, 1010250, 1010251, 1010252})
        required.insert(key);
    required.insert(2000032);  // the tray's clear with no loose piece
    // The locked feature's tip, the offline name and the two network toasts.
    for (int key : {1000007, 1000025, 1000026, 1000027}) required.insert(key);
    // The gift-box view's avatar and frame count lines, and the gift-box title.
    for (int key : {1010024, 1010026, 2000010}) required.insert(key);
    // The guides' speech: the home decoration entrance and the dig event's first step by theme.
    for (int key : {3000002, 4040007, 4040059, 4040094}) required.insert(key);
    // Level launch: the finished picture's restart alert, the loading screen's title and network
    // line, and its tips.
    for (int key : {103, 107, 147, 148, 1000036, 1000037}) required.insert(key);
    for (int key = 2000003; key <= 2000007; ++key) required.insert(key);
    // The in-level top bar's level number and level-kind titles, the prop unlock titles and the
    // progress award's line.
    for (int key : {2000000, 2000011, 2000019, 2000021, 2000023, 2000025, 2000034, 2000035, 2000036})
        required.insert(key);
    // The not-enough-pieces dialog, and the home guide's speech by step and theme.
    // The hand guide: the level kinds' and the area guide's speech, the features' speech guides,
    // the merge and dig themes' texts, the daily progress format and its months.
    for (int key : {2000020, 2000022, 2000024, 2000026, 2000037, 2000039, 2000044, 2040038, 2040042, 2020008,
                    2010008, 4050013, 4050019, 4040008, 4040060, 4050011, 4070008, 4080008, 4050016, 4070009,
                    4080009, 4070034, 2040041})
        required.insert(key);
    for (int key = 2260400; key <= 2260900; key += 100) required.insert(key);
    for (int key : {3000013, 3000005, 3000004, 3000014, 3000015, 3000046, 3000016, 1000016}) required.insert(key);
    for (int key : {3000003, 2010006, 2040037, 2020007, 2010007, 4010011, 4010012, 4010013, 1010029, 4020002, 4040006,
                    4040058, 4040126, 2010010, 4050008, 4070005, 4080006, 4070033, 4070042, 4080021, 4080029, 4060006})
        required.insert(key);
    // The in-level screen's first-time guides of the level kinds and its area guide.
    for (int key : {2000020, 2000022, 2000024, 2000026, 2000037, 2000039}) required.insert(key);
    // The merge event's button texts, its announcements' tips and its themes' titles.
    for (int key : {1000030, 1000031, 1000038, 4040155, 4040156, 4050002, 4070001, 4070032, 4070040, 4070041,
                    4080001, 4080019, 4080020, 4080028})
        required.insert(key);
    // The merge event's end pop-up, how-to sheet, guide steps and bubble dialogs.
    for (int key : {4030030, 4030031, 4030032, 4030033, 4040025, 4050009, 4050010, 4050012, 4050014, 4050015,
                    4050017, 4050018, 4050041, 4050042, 4050043, 4050044, 4050046, 4050047, 4050048, 4050049,
                    4050050, 4050051, 4070006, 4070007, 4070010, 4070020, 4080007, 4080010, 4080017, 4080027})
        required.insert(key);
    // The dig event's notice, open and end popups.
    for (int key : {1000017, 1010063, 4040024, 4040025, 4040027, 4040028, 4040064, 4040100, 4040128, 4040155, 4040156})
        required.insert(key);
    // The collection book, its page titles, the first-time item page and the single award.
    for (int key : {4050036, 4050037, 4070011, 4070043, 4080022, 4080030, 1000004, 1000017})
        required.insert(key);
    for (int key = 4050070; key <= 4050083; ++key) required.insert(key);
    // The merge event's progress pass: its buy tips, title, free column head and claim tips.
    for (int key = 4070023; key <= 4070029; ++key) required.insert(key);
    // The box shop's and the gift packs' titles.
    required.insert(4050090);
    required.insert(4070091);
    // The merge boards' tips: no free cell for the box's item, the door still locked, and the door to open first.
    for (int key : {4050028, 4070016, 4070017}) required.insert(key);
    // The merge boards' tip lines: the top level reached, the door's key levels, the egg's chain.
    for (int key : {4050026, 4070003, 4080005}) required.insert(key);
    // The door board's room counter.
    required.insert(4070030);
    // The coin-award panel's title for a new player.
    required.insert(153);
    // The level-complete panel's titles and tips, and the combo lines it shares with the
    // finished-picture panel.
    for (int key = 2000013; key <= 2000018; ++key) required.insert(key);
    for (int key = 4010025; key <= 4010033; ++key) required.insert(key);
    // The combo count's texts: one, and several.
    for (int key : {4010023, 4010024}) required.insert(key);
    // The level-complete screen's titles, tips and all-combos title, and the finished picture's
    // combo lines.
    for (int key = 2000013; key <= 2000018; ++key) required.insert(key);
    for (int key = 4010025; key <= 4010033; ++key) required.insert(key);
    // The pause panel's restart question (title, text, confirm, cancel) and the finished areas' count.
    for (int key : {2000029, 2000030, 1000018, 1000002, 2000009}) required.insert(key);
    // The won level's tap to continue.
    required.insert(4010060);
    // The board game's event cards, award panels and mini games.
    for (int key = 4060014; key <= 4060018; ++key) required.insert(key);
    for (int key : {4060026, 4060027, 4060101, 4060102, 4060103, 4060104, 4060105, 4060106, 4060110, 4060111,
                    4060112, 4060114, 4060115, 4060116, 4060117, 4060118})
        required.insert(key);
    // The level buttons' stage number and no-level texts, and the finished path's continue label.
    for (int key : {2000041, 3000008, 3000057, 1000034}) required.insert(key);
    // The story map's card title, locked tip and level range.
    for (int key : {3000007, 3000012, 3000045}) required.insert(key);
    // The stage board and its notices: the new-content notice's two messages, the award title and the open-level tip.
    for (int key : {2000046, 2000047, 2000049, 2000050}) required.insert(key);
    // The daily bonus's panel and button.
    for (int key = 4000001; key <= 4000008; ++key) required.insert(key);
    // The collections: the button's name, the new badge, the four groups' names and their
    // levels' names (9, 10, 12 and 11 levels).
    for (int key : {4100001, 4100002}) required.insert(key);
    const int levelsOf[] = {9, 10, 12, 11};
    for (int type = 1; type <= 4; ++type) {
        required.insert(4100010 + type);
        for (int n = 1; n <= levelsOf[type - 1]; ++n) required.insert(4110000 + type * 100 + n);
    }
    // A collection's detail and unlock panels: the unlock hint, the bought tip, the buttons.
    for (int key : {4100003, 4100004, 2020002, 1000016, 1000017}) required.insert(key);
    // The task board: its name, the week's end and countdown, and the rows' sentences.
    for (int key : {4020000, 1000030, 1000031}) required.insert(key);
    for (int key = 4020009; key <= 4020024; ++key) required.insert(key);
    // The task board's panel: the countdown's end and all-done texts, the gift box's title, the tips
    // and milestone lines, and the seven day names.
    for (int key : {1000032, 2000010, 4020003, 4020004, 4020006, 4020007, 4020008}) required.insert(key);
    for (int key = 4020025; key <= 4020031; ++key) required.insert(key);
    // The level pass: the purchase confirmation and its button, the headline, tips, title and
    // discount, and the store's unavailable tip.
    for (int key = 1030033; key <= 1030040; ++key) required.insert(key);
    for (int key : {1030007, 1030008, 4070048, 1000017, 1000024}) required.insert(key);
    for (int key : {1030009, 1030010}) required.insert(key);
    // The daily calendar: the month titles, its button's name, the cards' and the deck's texts, and
    // a title for every day from the first month on ("2yymmdd"), with no day left out up to the
    // last titled one.
    for (int m = 1; m <= 12; ++m) required.insert(2040012 + m);
    for (int key : {2040032, 2040035, 2040036, 2040040, 2040043, 2040050, 1000005}) required.insert(key);
    const auto lastTitle = english.upper_bound(2999999);
    const int last = lastTitle == english.begin() ? 0 : *std::prev(lastTitle);
    ASSERT_GE(last, 2251001) << "the calendar's day titles";
    for (int year = 2025, month = 10;; month == 12 ? (++year, month = 1) : ++month) {
        const int days = std::array{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}[month - 1] +
                         (month == 2 && year % 4 == 0 ? 1 : 0);
        const int first = 2000000 + (year % 100) * 10000 + month * 100;
        if (first > last) break;
        for (int day = 1; day <= days; ++day) required.insert(first + day);
    }
    // The profile: the name's placeholder and hint, the countdowns, the locked items' hints, the
    // title, the save button and the unsaved-changes question.
    for (int key : {4010043, 1000022, 1000023, 1010022, 1010023, 1010030, 1010032, 1010028, 1010031, 1010063})
        required.insert(key);
    // The reward shows: the avatar and frame titles, the use button, the previews' tips and button,
    // the gallery picture's titles.
    for (int key : {1010025, 1010027, 1010033, 1010034, 1010035, 1010037, 1010038, 1010039}) required.insert(key);
    // My Puzzles: the tabs, the title, the empty notes, the delete button's words, the delete
    // question, the create button and the next level's number.
    for (int key : {2010001, 2010002, 2010003, 2010004, 2010005, 2010009, 2010011, 2010012, 2010013, 2010014, 2010015,
                    2020001, 1000007, 1000002, 2000000})
        required.insert(key);
    // Photo puzzles: the save tips, the crop title, done and the save-without-logo button.
    for (int key : {1000013, 1000014, 2010016, 2010017, 2010018}) required.insert(key);
    // The dig event's buttons: the over text, the days-and-hours countdown and the not-ready tip.
    for (int key : {1000030, 1000031, 1000038}) required.insert(key);
    // The board-game event: the button's name, the notice's and open dialog's tips and buttons, the
    // end panel's two states and the store's unavailable tip.
    for (int key : {4060031, 4040003, 4040005, 1000017, 4040025, 4060028, 4060029, 4060030, 1000024})
        required.insert(key);
    // The board screen: the level rewards' title, the auto label, the long-press hint, the guide's
    // three lines, the help page's title, the double card's tip and the reward tip's names.
    for (int key : {2000012, 4060004, 4060005, 4060007, 4060008, 4060009, 4060032, 4060033, 4060040, 4060041})
        required.insert(key);
    // The dice shop and the pass ladder: their titles, the coin and video offers' captions and the
    // locked row's tip.
    for (int key : {4060210, 4060211, 4060212, 4060213, 4060013}) required.insert(key);
    // The dig screen: the firework bar's tip of each theme.
    for (int key : {4040012, 4040090, 4040097}) required.insert(key);
    // Digging: the rules tip's lines by theme, the level award's titles and the late award's tip.
    for (int key : {4040009, 4040010, 4040011, 4040061, 4040062, 4040095, 4040096, 4040022, 4040023, 4040029, 4040030})
        required.insert(key);
    // The sticker captions the four themes' item tables name (36 stickers a theme).
    for (int theme = 0; theme < 4; ++theme)
        for (int n = 1; n <= 36; ++n) required.insert(7000000 + theme * 1000 + n);
    // The calendar's month progress: the title's month names, the marks' gift-box tips, and the name
    // of every month picture from October 2026 to the last titled month ("2yymm00").
    for (int key = 2040001; key <= 2040012; ++key) required.insert(key);
    for (int key : {2040033, 2040034}) required.insert(key);
    // The new month's tips (its titles are the month texts above).
    for (int key : {2260431, 2260532, 2260631, 2260732, 2260832}) required.insert(key);
    for (int year = 2026, month = 10; 2000000 + (year % 100) * 10000 + month * 100 <= last;
         month == 12 ? (++year, month = 1) : ++month)
        required.insert(2000000 + (year % 100) * 10000 + month * 100);
    // The leaderboard: the button's names by tier, the open panel's titles, the rules' title and
    // steps, the zone bubbles and borders (the week's end and the countdown are the task board's).
    for (int key = 4010000; key <= 4010010; ++key) required.insert(key);
    for (int key : {4010014, 4010015, 4010016}) required.insert(key);
    for (int key = 4010018; key <= 4010022; ++key) required.insert(key);
    // The leaderboard's end view: the claim and the tier change's two lines.
    required.insert(1000004);
    for (int key = 4010035; key <= 4010042; ++key) required.insert(key);
    // The account panels: the account kind, the results, the confirmation titles, the account and
    // sign-out texts, the upload tips and the panels' own labels.
    for (int key : {1010040, 1010041, 1010043, 1010044, 1010047, 1010048, 1010052, 1010054, 1010055, 1010056,
                    1010076, 1010079})
        required.insert(key);
    for (int key = 1010260; key <= 1010281; ++key) required.insert(key);
    // The shop and the seasonal sale: the shop's title, the ad-free cards' names, the help bubble, the
    // thank-you note, the sale's start button, headline and footer.
    for (int key : {1030011, 1030012, 1030013, 1030014, 1030015, 1030016, 1030023, 1030024}) required.insert(key);
    // The ad-free offers: the limited offer's caption, the returning player's title and line, the
    // block with coins and the check box's label.
    for (int key = 1030041; key <= 1030045; ++key) required.insert(key);
    std::vector<int> stray, missing;
    std::set_difference(english.begin(), english.end(), required.begin(), required.end(), std::back_inserter(stray));
    std::set_difference(required.begin(), required.end(), english.begin(), english.end(), std::back_inserter(missing));
    const auto list = [](const std::vector<int>& keys) {
        std::string text;
        for (int key : keys) text += " " + std::to_string(key);
        return text;
    };
    EXPECT_TRUE(stray.empty()) << "keys nothing asks for:" << list(stray);
    EXPECT_TRUE(missing.empty()) << "keys the table lacks:" << list(missing);
    EXPECT_EQ(Keys("ChineseSimplified"), english);
    EXPECT_EQ(Keys("Arabic"), english);
}

// The rows of `keys` in every shipped table, each with its placeholders {0} .. {count - 1}.
void ExpectArguments(const std::vector<int>& keys, int count) {
    for (const char* table : {"English", "ChineseSimplified", "Arabic"}) {
        std::string error;
        auto asset =
            engine::AssetStore::Instance().Load<engine::TextAsset>(std::string("Config/Localization/") + table);
        ASSERT_TRUE(asset) << table;
        const auto rows = tessavel::ParseLocalizationData(asset->text(), error);
        engine::AssetStore::Instance().Release(asset);
        for (int key : keys) {
            bool found = false;
            for (const auto& row : rows) {
                if (row.Key != key) continue;
                found = true;
                for (int i = 0; i < count; ++i)
                    EXPECT_NE(row.Content.find("{" + std::to_string(i) + "}"), std::string::npos)
                        << table << " " << key << " {" << i << "}";
            }
            EXPECT_TRUE(found) << table << " " << key;
        }
    }
}

TEST_F(ShippedContentTest, FeedbackMailTakesItsNineArguments) {
    ExpectArguments({1000021}, 9);
}

TEST_F(ShippedContentTest, TheLevelsStillNeededFillTheirCount) {
    ExpectArguments({3000014, 3000015, 3000046, 3000016}, 1);
}

TEST_F(ShippedContentTest, TheFinishedAreasCountFillsItsNumber) {
    ExpectArguments({2000009}, 1);
}

}  // namespace
