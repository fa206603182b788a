// The tables the start-up loads besides the level tables: the three decoration tables, the
// gallery, the main level path's list and the root configuration record.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Decorations.h"
#include "Generators.h"
#include "persistence/FileConfig.h"
#include "gamedata/records/ConfigDataRecord.h"

namespace contentgen {

namespace {

std::string Text(const nlohmann::ordered_json& table) {
    return table.dump(1) + "\n";
}

std::string Keys(const std::vector<int>& keys) {
    std::string joined;
    for (int key : keys) joined += (joined.empty() ? "" : "|") + std::to_string(key);
    return joined;
}

void NoSounds(nlohmann::ordered_json& row) {
    for (const char* field : {"SceneSoundBefore", "IsLoopBefore", "SoundBeginTImeBefore", "SoundLoopTImeBefore",
                              "SceneSoundAfter", "IsLoopAfter", "SoundBeginTImeAfter", "SoundLoopTImeAfter"})
        row[field] = "";
}

nlohmann::ordered_json TaskRow(const ChapterSpec& chapter, const DecorationSpec& decoration) {
    const int id = DecorationId(chapter, decoration);
    nlohmann::ordered_json row;
    row["DecorateId"] = id;
    row["DecoorateType"] = decoration.type;
    // The first point needs nothing, the second the first, each later one the two before it.
    if (decoration.number == 1)
        row["Precedence"] = "0";
    else if (decoration.number == 2)
        row["Precedence"] = std::to_string(id - 1);
    else
        row["Precedence"] = std::to_string(id - 2) + "&" + std::to_string(id - 1);
    row["Icon"] = DecorationIcon(id);
    row["CostStarNumber"] = decoration.cost;
    row["TalkId"] = BubbleTalkIds(chapter, decoration);
    const int comment = BubbleLineKey(chapter, decoration);
    row["Dialog"] = comment ? std::to_string(comment) : "";
    NoSounds(row);
    if (chapter.ambient && decoration.number == 1) {
        // A looping ambience until the clean-up is bought, then two short sounds; the scene plays
        // them from the room sounds' folder.
        row["SceneSoundBefore"] = "Room_Ambience";
        row["IsLoopBefore"] = "1";
        row["SoundBeginTImeBefore"] = "0";
        row["SoundLoopTImeBefore"] = "6";
        row["SceneSoundAfter"] = "Room_Tidy&Room_Chime";
        row["IsLoopAfter"] = "0&1";
        row["SoundBeginTImeAfter"] = "0.5&2";
        row["SoundLoopTImeAfter"] = "0&4";
    }
    row["SoundAppear"] = "SoundCommon/Reward";
    row["SoundAppear2"] = "";
    row["SoundAppear2Delay"] = "0";
    return row;
}

// The scene's talk point: never for sale, it speaks the two shared lines.
nlohmann::ordered_json TalkRow(const ChapterSpec& chapter) {
    nlohmann::ordered_json row;
    row["DecorateId"] = TalkId(chapter);
    row["DecoorateType"] = 4;
    row["Precedence"] = "0";
    row["Icon"] = "";
    row["CostStarNumber"] = 0;
    row["TalkId"] = "Talk_1";
    row["Dialog"] = Keys({std::begin(kTalkLineKeys), std::end(kTalkLineKeys)});
    NoSounds(row);
    row["SoundAppear"] = "";
    row["SoundAppear2"] = "";
    row["SoundAppear2Delay"] = "0";
    return row;
}

nlohmann::ordered_json ChapterRow(const ChapterSpec& chapter) {
    nlohmann::ordered_json row;
    row["Id"] = chapter.id;
    row["SceneId"] = chapter.sceneId;
    row["TextBefore"] = chapter.textBefore;
    row["TextAfter"] = chapter.textAfter;
    row["Reward"] = chapter.reward;
    // Empty fields mean no picture and no dialogue.
    row["CharacterImage"] = chapter.opening.image;
    row["CharacterName"] = chapter.opening.image.empty() ? "" : std::to_string(chapter.opening.nameKey);
    row["Dialog"] = Keys(chapter.opening.lineKeys);
    row["EndCharacterImage"] = chapter.closing.image;
    row["EndCharacterName"] = chapter.closing.image.empty() ? "" : std::to_string(chapter.closing.nameKey);
    row["EndDialog"] = Keys(chapter.closing.lineKeys);
    row["MidRewardIndex"] = "";
    row["MidReward"] = "";
    return row;
}

}  // namespace

std::vector<TextFile> DecorationFiles() {
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const ChapterSpec& chapter : Chapters()) {
        for (const DecorationSpec& decoration : chapter.decorations)
            tasks.push_back(TaskRow(chapter, decoration));
        tasks.push_back(TalkRow(chapter));
        chapters.push_back(ChapterRow(chapter));
        levels[std::to_string(chapter.id)] = {{"StartLevel", chapter.startLevel},
                                              {"EndLevel", chapter.endLevel}};
    }
    return {{"Config/Decoration/DecorationTask.txt", Text(tasks)},
            {"Config/Decoration/DecorationChapter.txt", Text(chapters)},
            {"Config/Decoration/DecorationLevel.txt", Text(levels)}};
}

TextFile GalleryFile(int pictures, const std::vector<std::pair<int, int>>& months) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int id = 1; id <= pictures; ++id) {
        nlohmann::ordered_json row;
        row["ID"] = id;
        row["LevelType"] = 4;
        row["Charge"] = 0;
        row["ImageBuildIn"] = 0;
        row["Weight"] = 0;
        row["LocalizationKey"] = kGalleryTextKey;
        rows.push_back(row);
    }
    for (const auto& [year, month] : months) {
        nlohmann::ordered_json row;
        row["ID"] = MonthPictureId(year, month);
        row["LevelType"] = 4;
        row["Charge"] = 0;
        row["ImageBuildIn"] = 0;
        row["Weight"] = 0;
        row["LocalizationKey"] = MonthPictureTextKey(year, month);
        rows.push_back(row);
    }
    return {"Config/Levels/LevelList_4.txt", Text(rows)};
}

TextFile MainPathListFile() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int index = 0; index < kMainPathLevelCount; ++index) {
        // Every fifth level is hard and every tenth super hard; harder levels pay more coins and
        // stars, about thirteen stars for ten levels, a little above what the chapters cost.
        const int difficulty = MainPathRowDifficulty(index);
        nlohmann::ordered_json row;
        row["ID"] = MainPathLevelId(index);
        row["LevelType"] = 6;
        row["Charge"] = 0;
        row["ImageBuildIn"] = index < kMainPathBuiltInLevels ? 1 : 0;
        row["Weight"] = 0;
        row["CoinAward"] = 20 + 10 * difficulty;
        row["PieceAward"] = 1 + difficulty;
        row["LevelDifficulty"] = difficulty;
        rows.push_back(row);
    }
    return {"Config/Levels/LevelList_6.txt", Text(rows)};
}

BinaryFile RootConfigFile() {
    // The shipped version is the newest on both platforms: nobody is asked to update.
    tessavel::ConfigDataRecord record;
    record.Android->Version = std::string(tessavel::FileConfig::DefaultAppVersion);
    record.Ios->Version = std::string(tessavel::FileConfig::DefaultAppVersion);
    auto bytes = tessavel::nrbf::Write(record);
    if (!bytes) return {};
    return {"Tessavel/Config/" + std::string(tessavel::FileConfig::DefaultAppVersion) + "/Config.bin",
            std::move(*bytes)};
}

}  // namespace contentgen
