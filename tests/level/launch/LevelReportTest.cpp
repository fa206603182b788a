// The report parameters of a level in play, built in one place: a calendar picture's reports carry
// the network date and a stage's the stage mode's stage and level count (before, the top bar, the
// hint, the milestone and the win reports read a field nobody wrote: no date, stage 0).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/core/LevelReport.h"
#include "gamedata/services/NetTime.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/GameTopBarEvents.h"

namespace tessavel::testing {
namespace {

class ReportStages final : public IStageLevels {
public:
    const LevelInfoBaseData* GetLevelInfo(int) const override { return nullptr; }
    int LastCompleteLevelId() const override { return 0; }
    void SetLastCompleteLevelId(int) override {}
    int CurrStage() const override { return 3; }
    int GetAllStageCompleteLevelCount() const override { return 17; }
};

class LevelReportTest : public LaunchTest {};

std::string Today() {
    const DateTime now = NetTime::Instance().Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", now.Year(), now.Month(), now.Day());
    return text;
}

TEST_F(LevelReportTest, ACalendarPictureCarriesTheNetworkDateAndAStageItsStage) {
    struct Case {
        const char* what;
        LaunchLevel level;
        EventParameters expected;
    };
    const Case cases[] = {
        {"calendar", {.id = 260101, .levelType = LevelType::Daily},
         {{"pieces_num", "36"}, {"type", "calendar"}, {"date", Today()}}},
        {"collection", {.id = 3001, .levelType = LevelType::Collections}, {{"pieces_num", "36"}, {"type", "collection"}}},
        {"stage", {.id = 7001, .type = ActivityLevelType::CompAllLevelGamePlayBlank},
         {{"stage", "3"}, {"level_num", "17"}, {"image_id", "7001"}}},
    };
    ReportStages stages;
    IStageLevels* before = &GameDataServices::Instance().stageLevels();
    GameDataServices::Instance().SetStageLevels(&stages);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGameData* level = MakeLevel(c.level);
        ASSERT_NE(level, nullptr);
        EventParameters params;
        GameTools::AddLevelReportParams(params, *level);
        EXPECT_EQ(params, c.expected);
        if (c.level.type == ActivityLevelType::Normal) {
            EventParameters puzzle;
            GameTools::AddPuzzleParams(puzzle, *level);
            EXPECT_EQ(puzzle, c.expected) << "the top bar's, the milestone's and the coin award's";
        }
    }
    GameDataServices::Instance().SetStageLevels(before);
}

}  // namespace
}  // namespace tessavel::testing
