// Feeds arbitrary text to the parse step of ConfigTableLoader, for every row kind the game loads
// through it: the worker task it queues (LoadListTDataWithTextTask / LoadDictionaryTDataWithTextTask)
// is run in place, without the asset store and the worker thread around it. The first byte chooses
// the kind.
//
// The task always hands over a table (empty for text it refuses), and a table it hands over
// survives being written as JSON and parsed again with the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamedata/home/DecorationConfig.h"
#include "persistence/FormatDataUtility.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/game/DifficultyTables.h"
#include "events/dig/WaBaoData.h"
#include "persistence/FileTasks.h"
#include "support/FuzzSupport.h"
#include "support/SameRecord.h"

namespace {

using namespace tessavel;

// Table is the container the task hands over, and Task is the loader task that builds it from
// text. Any text must yield a table; the round trip then runs on that table, including the empty
// one a refusal gives.
template <class Table, class Task>
void Check(std::string_view text) {
    std::unique_ptr<Table> table;
    bool called = false;
    // The callback captures locals by reference, which holds because DoTask and TaskCallback both
    // run before this function returns. The text is copied into a string for the task, as the view
    // only borrows the fuzzer's buffer.
    Task task(std::string(text), [&](std::unique_ptr<Table> t) {
        called = true;
        table = std::move(t);
    });
    // The order matters: DoTask does the parsing and must set TaskIsOver, and only then does
    // TaskCallback deliver the table to the lambda above.
    task.DoTask();
    if (!task.TaskIsOver) std::abort();
    task.TaskCallback();
    if (!called || !table) std::abort();

    const std::string written = FormatDataUtility::ConvertDataToJsonInSub(*table);
    // The second parse skips the task and calls the converter directly, so null here means that
    // the writer produced JSON its own reader refuses.
    auto again = FormatDataUtility::ConvertJsonToDataInSub<Table>(written);
    // SameRecord compares floating-point values bit for bit, so a -0.0 that came back as 0.0 would
    // abort although the two compare equal. Lists must keep their order; a map's iteration order
    // does not matter.
    if (!again || !fuzz_support::SameRecord(*table, *again)) std::abort();
}

// Binds a row type to its list task, leaving a plain function of one string_view whose address
// fits Kind::check.
template <class Row>
void Rows(std::string_view text) {
    Check<std::vector<Row>, LoadListTDataWithTextTask<Row>>(text);
}

// The same for tables keyed by K. JSON object keys are strings, so an int key such as "-3" has to
// survive being turned into text and back.
template <class K, class V>
void Map(std::string_view text) {
    Check<std::unordered_map<K, V>, LoadDictionaryTDataWithTextTask<K, V>>(text);
}

// One entry per table type. The name doubles as the seed's file name, and the seed is bare JSON,
// without the selector byte. Plain function pointers let tables of different row types share one
// array.
struct Kind {
    const char* name;
    void (*check)(std::string_view);
    const char* seed;
};

// The tables the game loads through ConfigTableLoader.
const Kind kKinds[] = {
    {"difficulty", &Rows<LevelDifficultyData>,
     R"([{"ID": 1, "Name": "16", "RowCount": 4, "ColumnCount": 4, "MinScale": 0.55, "MaxScale": 1.5,
         "NormalAward": 10, "RotateAward": 20, "ImageWidth": 1024, "ImageHeight": 1024, "AreaRow": 2,
         "AreaColumn": 2, "Progress": "25_50_75", "ProgressNormalAward": "1001_5", "ProgressRotateAward": "",
         "ProgressPieceCount": "4_8_12"}, {"ID": 2}])"},
    {"gallery", &Rows<LevelInfoOtherData>,
     R"([{"ID": 900001, "LevelType": 4, "Charge": 0, "ImageBuildIn": 1, "Weight": 10, "LocalizationKey": 501}])"},
    {"decoration-task", &Rows<DecorationTaskVo>,
     R"([{"DecorateId": 3001, "DecoorateType": 1, "Precedence": "3000", "Icon": "deco_1", "CostStarNumber": 2,
         "TalkId": "", "Dialog": "12|13", "SceneSoundBefore": "s1", "IsLoopBefore": "1",
         "SoundBeginTImeBefore": "0.5", "SoundLoopTImeBefore": "2", "SoundAppear2Delay": "0.25"}])"},
    {"decoration-chapter", &Rows<DecorationChapterVo>,
     R"([{"Id": 1, "SceneId": 3, "TextBefore": 100, "TextAfter": 101, "Reward": "1001_50",
         "CharacterImage": "girl", "CharacterName": "7", "Dialog": "8", "MidRewardIndex": "3",
         "MidReward": "1002_1"}])"},
    {"decoration-level", &Map<int, LevelDecorationData>,
     R"({"1": {"StartLevel": 1, "EndLevel": 20}, "2": {"StartLevel": 21, "EndLevel": 45}, "-3": {}})"},
    {"tile-difficulty", &Map<int, std::vector<TukuaiDifficultyData>>,
     R"({"0": [{"ID": 5, "LayoutType": 1, "Rotate": 0, "TotalCount": 9, "MinScale": 0.5, "MaxScale": 1.5,
         "TemplateName": ["square_336"], "ImageSizeWidth": [336], "ImageSizeHeight": [336],
         "TouchSizeWidth": [336], "TouchSizeHeight": [336], "UseTemplatePieceCount": [9]}],
         "1": [{"ID": 0, "LayoutType": 0, "TemplateName": ["3_384x384", "4_384x384"],
         "UseTemplatePieceCount": [8, 2]}], "2": []})"},
    {"ring-difficulty", &Map<int, RingDifficultyData>,
     R"({"0": {"ID": 0, "RingCount": 2, "ImageWidth": [196, 1024], "ImageHeight": [196, 1024],
         "TouchMinSize": [0, 430], "TouchMaxSize": [98, 512]}, "2": {"ID": 2}, "-1": {}})"},
    {"dig-items", &Rows<WaBaoItemData>,
     R"([{"ID": "1.1", "CellCount": 1, "IconScale": 1.2, "IconRot": 1, "ParticleScale": 2, "Key": 7101}, {}])"},
    {"dig-levels", &Rows<WaBaoLevelData>,
     R"([{"Level": 1, "RowCount": 1, "ColumnCount": 2, "CellList": [{"ID": "3.2", "CoverCount": 2}, {"ID": "0"}],
         "AwardList": [{"ID": 13, "Value": 1}], "TieZhiDic": {"3.2": {"X": 1, "Y": -2, "rotation": 5, "scale": 0.5}}}])"},
};
// An entry's position in kKinds is its selector, so inserting one in the middle makes stored
// inputs for later kinds pick another table. Adding at the end keeps 0 to 8 as they are, though
// larger bytes may map differently: 9 now wraps to 0.
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    std::vector<fuzz_support::Seed> seeds;
    // The index goes in front as a single byte, so decoration-level, at position 4, gets byte 4
    // and is routed back to its own check.
    for (int k = 0; k < kKindCount; ++k)
        seeds.push_back({kKinds[k].name, std::string(1, char(k)) + kKinds[k].seed});
    // Does not return when seeds were asked for; otherwise the list is simply dropped and fuzzing
    // starts.
    fuzz_support::WriteSeedsIfAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte to read.
    if (size == 0) return 0;
    // A first byte of 13 gives 13 % 9 = 4, the decoration-level table. With one byte in all, the
    // text is empty and the task must still hand over a table.
    kKinds[data[0] % kKindCount].check(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
