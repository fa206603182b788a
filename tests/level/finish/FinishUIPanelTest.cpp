// The finished-picture panel: the level number of a main-path level, the badges and the combo line
// from the level's records, the like prompt's timing, the picture's arrival, the save button, and
// which panel hears "FinishLevelInfo" as a value and as an object.
#include <gtest/gtest.h>

#include "FinishFixture.h"
#include "framework/localization/LocalizationManager.h"
#include "level/finish/FinishPictureRules.h"

namespace tessavel::testing {
namespace {

TEST(FinishPictureRulesTest, ComboRecordAndBadges) {
    struct Case {
        const char* record;
        bool present, all;
    } records[] = {{"5/5", true, true}, {"3/5", true, false}, {"", false, false}, {"/5", true, false}};
    for (const Case& c : records) {
        const finishpicture::ComboRecord r = finishpicture::ParseComboRecord(c.record);
        EXPECT_EQ(r.present, c.present) << c.record;
        EXPECT_EQ(r.allCombos, c.all) << c.record;
    }
    const auto pathAll = finishpicture::BadgesFor(true, true, 64);
    EXPECT_TRUE(pathAll.comboBg && !pathAll.normalBg && !pathAll.comboCount && !pathAll.pieceCount && pathAll.shine);
    const auto pathNone = finishpicture::BadgesFor(true, false, 64);
    EXPECT_FALSE(pathNone.comboBg || pathNone.normalBg || pathNone.shine);
    const auto listAll = finishpicture::BadgesFor(false, true, 64);
    EXPECT_TRUE(listAll.comboBg && listAll.comboCount && !listAll.normalBg && listAll.pieceCount == 64);
    const auto listNone = finishpicture::BadgesFor(false, false, 64);
    EXPECT_TRUE(!listNone.comboBg && listNone.normalBg && listNone.pieceCount == 64 && !listNone.shine);
}

class FinishUIPanelTest : public FinishFixture {
protected:
    // A list level completed at Eight (8 x 8), with a combo record when told.
    void Complete(int levelId, const char* combo = nullptr) {
        auto record = gdm().CreateNewLevelSaveData(levelId, LevelDifficultyType::Eight, false, LevelType::Others,
                                                   GameMode::Normal);
        gdm().UpdateCompleteLevelList(levelId, *record);
        if (combo) {
            const finishpicture::ComboRecord r = finishpicture::ParseComboRecord(combo);
            gdm().UpdateLevelComboData(levelId, std::stoi(r.made), std::stoi(r.possible));
        }
    }
    // Opens the panel as level launch does: the value record once it exists.
    FinishUIPanel* Open(int levelId, LevelType type) {
        WritePicture(levelId, true);
        auto* panel = dynamic_cast<FinishUIPanel*>(UIManager::Instance().ShowPanel(FinishUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        FinishLevelData data;
        data.LevelInfoBaseData = *Level(levelId, type);
        EventManager::Instance().FireValueEvent(EventName::FinishLevelInfo, data);
        return panel;
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
};

// Main-path level 12 (index 11): the level line with 12, no piece count, the all-combos badge only
// with a full combo record.
TEST_F(FinishUIPanelTest, MainPathLevelTwelve) {
    Start();
    const int id = MadeUpPath::kFirstId + 11;
    FinishUIPanel* panel = Open(id, LevelType::Activity);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->_subTitleText->GetText(),
              LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(2000000), 12));
    EXPECT_TRUE(panel->_subTitleText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(panel->_finishNormalBg.get()));
    EXPECT_FALSE(Shown(panel->_finishComboBg.get()));
    EXPECT_FALSE(panel->_comboRoot->gameObject()->activeSelf());
    UIManager::Instance().RemovePanel(FinishUIPanel::kPanelName, {}, false);
    frames_.Step(1.0f / 60.0f);

    gdm().UpdateLevelComboData(id, 4, 4);
    panel = Open(id, LevelType::Activity);
    EXPECT_TRUE(Shown(panel->_finishComboBg.get()));
    EXPECT_FALSE(Shown(panel->_finishComboCount.get())) << "no piece count on the main path";
    EXPECT_FALSE(Shown(panel->_finishNormalBg.get()));
}

// A list level with 5 of 5 combos: the all-combos badge with the piece count, the shine at once and
// every 5 s, and the combo line of the key after 4010032.
TEST_F(FinishUIPanelTest, FiveOfFiveCombos) {
    Start();
    Complete(31, "5/5");
    FinishUIPanel* panel = Open(31, LevelType::Others);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_subTitleText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(panel->_finishComboBg.get()));
    EXPECT_TRUE(Shown(panel->_finishComboCount.get()));
    EXPECT_FALSE(Shown(panel->_finishNormalBg.get()));
    EXPECT_EQ(panel->_finishComboTotalCount->GetText(), "64");
    EXPECT_TRUE(panel->_comboRoot->gameObject()->activeSelf());
    EXPECT_EQ(panel->_comboText->GetText(),
              LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(4010033),
                                                   "5", "5"));
    frames_.Step(1.0f / 60.0f);
    EXPECT_EQ(panel->shineCount(), 1) << "the shine plays at once";
    Wait(5.1f);
    EXPECT_EQ(panel->shineCount(), 2);
    EXPECT_TRUE(panel->_kingComboShinyEffectForUgui->isPlaying() ||
                panel->_kingComboShinyEffectForUgui->location() > 0.0f);
}

// A list level without a combo record: no combo line, the piece-count badge; the like prompt first
// plays after 1 s, hides 2.5 s later and plays again every 3 s.
TEST_F(FinishUIPanelTest, NoComboRecordAndTheLikePrompt) {
    Start();
    Complete(32);
    FinishUIPanel* panel = Open(32, LevelType::Others);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_comboRoot->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(panel->_finishNormalBg.get()));
    EXPECT_FALSE(Shown(panel->_finishComboBg.get()));
    EXPECT_EQ(panel->_finishNormalTotalCount->GetText(), "64");
    EXPECT_EQ(panel->shineCount(), 0);

    engine::GameObject* holder = panel->_likeBtnAnimator->transform()->parent()->gameObject();
    Wait(0.9f);
    EXPECT_EQ(panel->likePlays(), 0);
    EXPECT_FALSE(holder->activeSelf());
    Wait(0.2f);
    EXPECT_EQ(panel->likePlays(), 1);
    EXPECT_TRUE(holder->activeSelf());
    Wait(2.6f);
    EXPECT_FALSE(holder->activeSelf()) << "hidden 2.5 s after it played";
    Wait(0.5f);
    EXPECT_EQ(panel->likePlays(), 2);
    EXPECT_TRUE(holder->activeSelf());
}

// The picture comes from the little image; another path's "TextureLoadSuccess" changes nothing.
TEST_F(FinishUIPanelTest, PictureAndItsLoadEvent) {
    Start();
    Complete(33);
    FinishUIPanel* panel = Open(33, LevelType::Others);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(StepUntil([&] { return panel->pictureShown(); }) || panel->spinnerShown());
    if (!panel->pictureShown()) {
        EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                                 EventObject(FileConfig::GetLevelImagePersistentPath(33, false)));
        EXPECT_FALSE(panel->pictureShown()) << "the full picture is not the one shown";
        ASSERT_TRUE(StepUntil([&] {
            EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                                     EventObject(FileConfig::GetLevelImagePersistentPath(33, true)));
            return panel->pictureShown();
        }));
    }
    EXPECT_FALSE(panel->spinnerShown());
    EXPECT_FALSE(Shown(panel->_timeRoot.get()));
    EXPECT_FALSE(Shown(panel->_dateBg.get()));
}

// The save button opens "SaveImageUIPanel" by name; this build has none, so the open fails (logged)
// and the panel stays. The background closes the panel without the click sound.
TEST_F(FinishUIPanelTest, SaveButtonAndClosing) {
    Start();
    Complete(34);
    FinishUIPanel* panel = Open(34, LevelType::Others);
    ASSERT_TRUE(panel);
    frames_.Step(1.0f / 60.0f);
    int notified = 0;
    auto notify = EventManager::ValueHandler<SaveImageData>::From([&](const SaveImageData&) { ++notified; });
    EventManager::Instance().RegisterEvent<SaveImageData>(EventName::NotifySaveImage, notify);
    panel->_downloadBtn->Press();
    Wait(0.2f);
    EventManager::Instance().UnRegisterEvent<SaveImageData>(EventName::NotifySaveImage, notify);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(errors.empty()) << "the failed open is logged";
    errors.clear();
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(FinishUIPanel::kPanelName));

    const int clicks = sounds.Count("SoundCommon/Click");
    panel->_bg->Press();
    EXPECT_EQ(sounds.Count("SoundCommon/Click"), clicks);
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(FinishUIPanel::kPanelName); }));
}

// "FinishLevelInfo" as a value reaches only the finished-picture panel, as an object only the
// coin-award panel.
TEST_F(FinishUIPanelTest, FinishLevelInfoReachesEachPanelByItsKind) {
    Start();
    Complete(35);
    InPlay(ActivityLevelType::Normal);
    auto* picture = dynamic_cast<FinishUIPanel*>(UIManager::Instance().ShowPanel(FinishUIPanel::kPanelName, {}, false));
    auto* award = dynamic_cast<FinishGetAwardUIPanel*>(
        UIManager::Instance().ShowPanel(FinishGetAwardUIPanel::kPanelName, {}, false));
    ASSERT_TRUE(picture && award);

    FinishLevelData value;
    value.LevelInfoBaseData = *Level(35, LevelType::Others);
    EventManager::Instance().FireValueEvent(EventName::FinishLevelInfo, value);
    ASSERT_TRUE(picture->levelInfo());
    EXPECT_EQ(picture->levelInfo()->ID, 35);
    EXPECT_FALSE(award->currentLevelInfo());

    EventManager::Instance().FireObjectEvent(EventName::FinishLevelInfo, EventObject(Level(36, LevelType::Others)));
    ASSERT_TRUE(award->currentLevelInfo());
    EXPECT_EQ(award->currentLevelInfo()->ID, 36);
    EXPECT_EQ(picture->levelInfo()->ID, 35);
}

}  // namespace
}  // namespace tessavel::testing
