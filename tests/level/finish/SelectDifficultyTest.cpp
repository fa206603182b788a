// The difficulty dialog on stepped frames: the cards offered and the first choice, the fade of the
// cards around the centre, the sound only after the first settle, a tapped card's scroll with the
// coins changing on arrival, start online and offline, the guide hand in the first dialog only, and
// a difficulty without a table row left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/core/LevelFlow.h"
#include "framework/ui/UIManager.h"
#include "level/finish/DifficultyFixture.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using D = LevelDifficultyType;

class SelectDifficultyTest : public testing::DifficultyFixture {};

struct OpenCase {
    const char* name;
    int lastSelect;
    GameMode mode;
    std::vector<int> counts;  // the cards' piece counts, in order
    D chosen;
    std::string border;
    std::string coins;
};

class DialogOpenTest : public SelectDifficultyTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DialogOpenTest, OffersTheBoardsCardsAndCentresTheFirstChoice) {
    const OpenCase& c = GetParam();
    StartData();
    user().LastSelectDifficulty = c.lastSelect;
    user().LastSelectGameMode = int(c.mode);
    SelectDifficultyUIPanel* panel = Open();
    Settle(panel);
    EXPECT_EQ(Counts(panel), c.counts);
    EXPECT_EQ(Strip(panel)->levelDifficultyType(), c.chosen);
    EXPECT_EQ(panel->levelDifficultyType(), c.chosen);
    EXPECT_EQ(panel->borderKey(), c.border);
    EXPECT_EQ(Coins(panel), c.coins);
    // The choice is kept as the player's last one.
    EXPECT_EQ(user().LastSelectDifficulty, int(c.chosen));
    EXPECT_EQ(user().LastSelectGameMode, int(c.mode));
    // The chosen card shows its large number.
    for (const auto& item : Strip(panel)->items()) {
        const bool chosen = item->GetDifficultyType() == c.chosen;
        EXPECT_EQ(item->selectText()->gameObject()->activeSelf(), chosen) << int(item->GetDifficultyType());
        EXPECT_EQ(item->numberText()->gameObject()->activeSelf(), !chosen) << int(item->GetDifficultyType());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The frame of the choice is loaded.
    EXPECT_TRUE(panel->views().border->sprite());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogOpenTest,
    ::testing::Values(
        OpenCase{"NewPlayerOnAGrid",
                 0,
                 GameMode::Normal,
                 {36, 64, 100, 144, 225, 400},
                 D::Six,
                 "BorderLine/0",
                 "30"},
        OpenCase{"UnKnowOnAGridIsSix",
                 -1,
                 GameMode::Normal,
                 {36, 64, 100, 144, 225, 400},
                 D::Six,
                 "BorderLine/0",
                 "30"},
        OpenCase{"TwentyOnAGrid",
                 4,
                 GameMode::Normal,
                 {36, 64, 100, 144, 225, 400},
                 D::Twenty,
                 "BorderLine/4",
                 "100"},
        OpenCase{
            "TwentyOnAShapedBoardIsTen", 4, GameMode::Round, {36, 64, 100}, D::Ten, "BorderLine/2-l", "50"}),
    [](const auto& info) { return std::string(info.param.name); });

// The small picture comes from the texture cache a few frames after the level is named: until
// then the veil covers the block and the frame is hidden; then the veil fades out in 0.5 s.
TEST_F(SelectDifficultyTest, ThePictureFadesInOnceTheCacheHasIt) {
    StartData();
    SelectDifficultyUIPanel* panel = Open();
    EXPECT_FALSE(panel->pictureShown());
    EXPECT_FLOAT_EQ(panel->views().bgDarkCanvasGroup->alpha(), 1.0f);
    EXPECT_FALSE(panel->views().border->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return panel->pictureShown(); }, 1.0f / 60.0f));
    EXPECT_TRUE(panel->views().border->gameObject()->activeSelf());
    EXPECT_TRUE(panel->views().picture->texture());
    frames_.StepFrames(12);
    const float midway = panel->views().bgDarkCanvasGroup->alpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    frames_.StepFrames(30);
    EXPECT_FLOAT_EQ(panel->views().bgDarkCanvasGroup->alpha(), 0.0f);
}

TEST_F(SelectDifficultyTest, CardsFadeWithTheirDistanceFromTheCentre) {
    StartData();
    user().LastSelectDifficulty = int(D::Ten);
    SelectDifficultyUIPanel* panel = Open();
    Settle(panel);
    frames_.StepFrames(2);
    const auto& items = Strip(panel)->items();
    ASSERT_EQ(items.size(), 6u);
    // Cards are 320 apart: Ten (third) in the centre, its neighbours at 320, the next at 640.
    const float centre = items[2]->transform()->localPosition().x;
    for (size_t i = 0; i < items.size(); ++i) {
        const float d = std::fabs(items[i]->transform()->localPosition().x - centre);
        const float expected = d <= 226 ? 1.0f : std::max(0.0f, (452 - (d - 226)) / 452);
        EXPECT_NEAR(items[i]->canvasGroup()->alpha(), expected, 0.01f) << i;
    }
    EXPECT_FLOAT_EQ(items[2]->canvasGroup()->alpha(), 1.0f);
    EXPECT_LT(items[1]->canvasGroup()->alpha(), 1.0f);
    EXPECT_GT(items[1]->canvasGroup()->alpha(), items[0]->canvasGroup()->alpha());
    EXPECT_FLOAT_EQ(items[5]->canvasGroup()->alpha(), 0.0f);
}

// A tap on a card away from the centre scrolls there in 0.5 s; the coins (and the last choice)
// change when the strip arrives, not before, and only that page change plays the sound.
TEST_F(SelectDifficultyTest, ATappedCardScrollsInHalfASecondAndTheCoinsChangeOnArrival) {
    StartData();
    SelectDifficultyUIPanel* panel = Open();
    Settle(panel);
    EXPECT_EQ(sounds.Count(SelectDifficulty::kSoundKey), 0) << "no sound on the first settle";
    frames_.StepFrames(40);  // past the sound's delay
    ASSERT_TRUE(Strip(panel)->canPlaySound());
    EXPECT_EQ(sounds.Count(SelectDifficulty::kSoundKey), 0);

    ScrollRect_AutoAdsorption_Inertia* pager = Strip(panel)->pager();
    const float target = pager->pageTable()[3];
    Strip(panel)->items()[3]->button()->Press();  // Twelve
    // Page 4 of 6 sits at 0.6; the strip is nearest to it past 0.5.
    std::optional<int> reached, changed;
    for (int frame = 1; frame <= 60; ++frame) {
        frames_.Step(1.0f / 60.0f);
        const float pos = pager->horizontalNormalizedPosition();
        if (!reached && std::fabs(pos - target) < 1e-4f) reached = frame;
        if (!changed && Coins(panel) != "30") changed = frame;
        if (pos < 0.5f) {
            EXPECT_EQ(Coins(panel), "30") << "frame " << frame << ": the strip is not at the card yet";
            EXPECT_EQ(panel->levelDifficultyType(), D::Six) << frame;
        }
    }
    ASSERT_TRUE(reached);
    ASSERT_TRUE(changed);
    // The scroll takes 0.5 s: 30 frames.
    EXPECT_GE(*reached, 29);
    EXPECT_LE(*reached, 31);
    EXPECT_LE(*changed, *reached + 2);
    EXPECT_EQ(Coins(panel), "60");
    EXPECT_EQ(panel->levelDifficultyType(), D::Twelve);
    EXPECT_EQ(user().LastSelectDifficulty, int(D::Twelve));
    EXPECT_EQ(sounds.Count(SelectDifficulty::kSoundKey), 1);
    EXPECT_EQ(panel->borderKey(), "BorderLine/6");
}

TEST_F(SelectDifficultyTest, StartOfflineWithoutThePictureShowsTheNetworkTipAndStays) {
    StartData();
    device_.f.reach = platform::NetworkReachability::NotReachable;
    SelectDifficultyUIPanel* panel = Open(7, LevelType::Others, false);
    Settle(panel);
    panel->views().startBtn->Press();
    frames_.StepFrames(3);
    EXPECT_EQ(neighbours_.tips.networkTipCount(), 1);
    EXPECT_TRUE(UIManager::Instance().FindPanel(SelectDifficultyUIPanel::kPanelName));
    EXPECT_FALSE(UIManager::Instance().FindPanel(LevelSession::kLoadingPanel));
}

// Online, start records where the picture was shown and hands the level, the choice and the board
// kind to the loading screen.
class RecordingLoading final : public UIPanel {};

TEST_F(SelectDifficultyTest, StartOnlineEntersTheLevelAtTheChosenDifficulty) {
    StartData();
    engine::AssetStore::Instance().RegisterTemplate(
        std::string("Main/") + LevelSession::kLoadingPanel, [](engine::Transform* parent) {
            auto* go =
                engine::GameObject::CreateWith<engine::RectTransform>(LevelSession::kLoadingPanel, parent);
            go->AddComponent<RecordingLoading>();
            return go;
        });
    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    user().LastSelectDifficulty = int(D::Fifteen);
    SelectDifficultyUIPanel* panel = Open(42, LevelType::Others);
    Settle(panel);
    std::optional<StartCheckData> heard;
    auto handler =
        EventManager::ValueHandler<StartCheckData>::From([&](const StartCheckData& d) { heard = d; });
    EventManager::Instance().RegisterEvent<StartCheckData>(EventName::StartCheck, handler);
    panel->views().startBtn->Press();
    EXPECT_TRUE(StepUntil([&] { return heard.has_value(); }));
    EventManager::Instance().UnRegisterEvent<StartCheckData>(EventName::StartCheck, handler);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->LevelId, 42);
    EXPECT_EQ(heard->LevelType, LevelType::Others);
    EXPECT_EQ(heard->LevelDifficultyType, D::Fifteen);
    EXPECT_FALSE(heard->Rotate);
    EXPECT_TRUE(heard->NeedShowAd);
    EXPECT_EQ(heard->GameMode, int(GameMode::Normal));
    EXPECT_EQ(heard->ActivityLevelType, ActivityLevelType::Normal);
    EXPECT_EQ(neighbours_.tips.networkTipCount(), 0);
    const KeepGameData& keep = gdm().KeepGameData;
    EXPECT_FLOAT_EQ(keep.SelectDifficultyImageSize, 860.0f) << "the picture block's width";
}

TEST_F(SelectDifficultyTest, TheGuideHandShowsInAPlayersFirstDialogOnly) {
    StartData();
    ASSERT_TRUE(user().NewPlayerFirstSelectDifficulty);
    SelectDifficultyUIPanel* first = Open();
    Settle(first);
    EXPECT_FLOAT_EQ(first->views().startGuideSpine->alpha(), 1.0f);
    UIManager::Instance().RemovePanel(SelectDifficultyUIPanel::kPanelName, {}, false);
    frames_.StepFrames(3);
    EXPECT_FALSE(user().NewPlayerFirstSelectDifficulty);

    SelectDifficultyUIPanel* second = Open();
    Settle(second);
    EXPECT_FLOAT_EQ(second->views().startGuideSpine->alpha(), 0.0f);
}

TEST_F(SelectDifficultyTest, TheGuideHandIsHiddenAwayFromSix) {
    StartData();
    user().LastSelectDifficulty = int(D::Eight);
    SelectDifficultyUIPanel* panel = Open();
    Settle(panel);
    EXPECT_FLOAT_EQ(panel->views().startGuideSpine->alpha(), 0.0f);
}

// A mended fault: a difficulty offered without a table row made a card of 0 pieces whose start
// built nothing. Its card is left out, with an error.
TEST_F(SelectDifficultyTest, ADifficultyWithoutARowHasNoCard) {
    std::vector<testing::Row> rows;
    for (const testing::Row& r : testing::AllRows())
        if (r.id != int(D::Twelve)) rows.push_back(r);
    StartData(rows);
    SelectDifficultyUIPanel* panel = Open();
    Settle(panel);
    EXPECT_EQ(Counts(panel), (std::vector<int>{36, 64, 100, 225, 400}));
    for (const auto& item : Strip(panel)->items()) EXPECT_NE(item->GetDifficultyType(), D::Twelve);
    ASSERT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_NE(errors[0].find("difficulty 6 has no row"), std::string::npos) << errors[0];
}

TEST_F(SelectDifficultyTest, ADailyLevelRaisesTheFloorToSix) {
    StartData();
    user().LastSelectDifficulty = -2;
    SelectDifficultyUIPanel* panel = Open(3, LevelType::Daily);
    Settle(panel);
    EXPECT_EQ(panel->levelDifficultyType(), D::Six);
}

}  // namespace
}  // namespace tessavel
