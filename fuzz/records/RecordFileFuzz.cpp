// Feeds arbitrary bytes to the load path of every record file the game saves
// (records::LoadRecordFile, as the load tasks call it). The first byte chooses the record and
// where the rest goes: the main file, its backup, or both (split in half).
//
// A record that loads must survive a save and a load with the same value. The bytes of a main file
// are never lost: after a load they are either still the main file or kept aside as a damaged copy.

// g++ sees the member readers of a record without members (PointEventData's event) set parameters
// they never use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wunused-but-set-parameter"
#endif
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/File.h"
#include "events/board_game/ChristmasSaveTasks.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "progression/ActivitySaveData.h"
#include "progression/CompAllLevelGamePlaySaveData.h"
#include "events/dig/WaBaoData.h"
#include "persistence/FileUtility.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/RecordFileLoader.h"
#include "gamedata/records/RecordTasks.h"
#include "gamedata/records/UserData.h"
#include "support/FuzzSupport.h"
#include "support/SameRecord.h"

namespace {

using namespace tessavel;
namespace fs = std::filesystem;

// The order matters: LLVMFuzzerTestOneInput casts a number from 0 to 2 to this type, and the seeds
// count on Main being 0, Backup 1 and Both 2.
enum class Where { Main, Backup, Both };
// Must equal the number of values in Where, since it bounds the number that is cast.
constexpr int kPlaces = 3;

// Holds plain function pointers, so instances of the templates Check and SeedOf can sit in one
// table beside the hand-written pair for the board game. The seed function returns only the
// record's bytes; the leading choice byte is added in LLVMFuzzerInitialize.
struct Kind {
    const char* name;
    void (*check)(std::span<const std::uint8_t> body, Where where);
    std::string (*seed)();
};

// The bytes of the main file are still there, or some "<main>.damaged…" file holds them.
void CheckNotLost(const fs::path& folder, const std::string& main, std::span<const std::uint8_t> bytes) {
    const std::string want(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A main file that is still in place must be untouched. Damaged copies are searched only when
    // it is gone.
    if (fs::exists(main)) {
        if (fuzz_support::ReadFileOrDie(main) != want) std::abort();
        return;
    }
    // Only the start of the file name is compared, so a copy with something appended to the
    // damaged name is found too.
    const std::string damaged = fs::path(records::DamagedPath(main)).filename().string();
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(damaged) &&
            fuzz_support::ReadFileOrDie(entry.path()) == want)
            return;
    std::abort();
}

// Sets up the files, loads them as T, then saves the result under a new name and loads that. A
// refused load ends the check early without failing, since arbitrary bytes need not form a record.
template <class T>
void Check(std::span<const std::uint8_t> body, Where where) {
    const fs::path& folder = fuzz_support::ScratchFolder("records");
    // Leftovers from the previous input would spoil the result: an old backup could be loaded, or
    // an old damaged copy could satisfy CheckNotLost.
    fuzz_support::ClearFolder(folder);
    const std::string main = (folder / "record.bin").string();
    const std::string backup = engine::File::BackupPath(main);
    auto mainBytes = body;
    switch (where) {
        case Where::Main:
            fuzz_support::WriteFileOrDie(main, body.data(), body.size());
            break;
        case Where::Backup:
            fuzz_support::WriteFileOrDie(backup, body.data(), body.size());
            break;
        case Where::Both:
            // An odd length gives the extra byte to the backup: 7 bytes split into 3 and 4.
            // mainBytes shrinks along with the split, so CheckNotLost looks for just the part that
            // was written to the main file.
            mainBytes = body.first(body.size() / 2);
            fuzz_support::WriteFileOrDie(main, mainBytes.data(), mainBytes.size());
            fuzz_support::WriteFileOrDie(backup, body.data() + mainBytes.size(),
                                         body.size() - mainBytes.size());
            break;
    }

    std::unique_ptr<T> first = records::LoadRecordFile<T>(main);
    // Runs before the null check, so the bytes must be kept when the load fails as well. With only
    // a backup on disk there is no main file to lose.
    if (where != Where::Backup) CheckNotLost(folder, main, mainBytes);
    if (!first) return;

    // A name of its own keeps the round trip apart from record.bin, which may still hold the
    // fuzzed bytes.
    const std::string again = (folder / "again.bin").string();
    if (!FileUtility::SerializeBinaryToFile(*first, again)) std::abort();
    std::unique_ptr<T> second = records::LoadRecordFile<T>(again);
    // Compares values, not bytes. Some records hold unordered maps, whose iteration order is not
    // fixed.
    if (!second || !fuzz_support::SameRecord(*first, *second)) std::abort();
}

// The board-game record holds a graph and is read by its own task's reader, which also refuses a
// ring the game cannot walk: whatever loads is a sound ring, and writes back to the same bytes.
void CheckChristmas(std::span<const std::uint8_t> body, Where where) {
    // The file setup follows Check, with the same split in half for Both, so a choice byte places
    // its data the same way for this record.
    const fs::path& folder = fuzz_support::ScratchFolder("records");
    fuzz_support::ClearFolder(folder);
    const std::string main = (folder / "record.bin").string();
    const std::string backup = engine::File::BackupPath(main);
    auto mainBytes = body;
    if (where == Where::Both) mainBytes = body.first(body.size() / 2);
    if (where != Where::Backup) fuzz_support::WriteFileOrDie(main, mainBytes.data(), mainBytes.size());
    if (where == Where::Backup) fuzz_support::WriteFileOrDie(backup, body.data(), body.size());
    if (where == Where::Both)
        fuzz_support::WriteFileOrDie(backup, body.data() + mainBytes.size(), body.size() - mainBytes.size());

    std::unique_ptr<ChristmasSaveData> first = ReadChristmasSaveFile(main);
    if (where != Where::Backup) CheckNotLost(folder, main, mainBytes);
    if (!first) return;
    // An empty result means the ring is sound. The reader should have refused anything else, so a
    // complaint here is a failure.
    if (!CheckChristmasRing(*first).empty()) std::abort();
    // The slots point at each other, and those addresses differ between two loads, so the written
    // bytes serve as the value to compare. They are taken from memory before the save.
    auto firstBytes = nrbf::Write(*first);
    if (!firstBytes) std::abort();
    const std::string again = (folder / "again.bin").string();
    if (!FileUtility::SerializeBinaryToFile(*first, again)) std::abort();
    std::unique_ptr<ChristmasSaveData> second = ReadChristmasSaveFile(again);
    if (!second) std::abort();
    auto secondBytes = nrbf::Write(*second);
    // Links that came back pointing at other slots would show up as different bytes here.
    if (!secondBytes || *secondBytes != *firstBytes) std::abort();
}

// Writes a record to memory in the form the seeds need. The sample records are built by hand in
// this file, so one that cannot be written is a failure and not a case to skip.
template <class T>
std::string Stream(const T& record) {
    auto bytes = nrbf::Write(record);
    if (!bytes) std::abort();
    return std::string(bytes->begin(), bytes->end());
}

// ---- One filled record of each kind, for the seeds ---------------------------------------------

UserData Player() {
    UserData u;
    u.NewPlayer = false;
    u.UserName = "Ada";
    // Covers a negative count and the largest 32-bit one.
    u.ItemMap = std::unordered_map<std::int32_t, std::int32_t>{{1001, 250}, {1002, -1}, {3, 2147483647}};
    u.EvaluationData = EvaluationData{true, std::vector<std::int32_t>{1, 3}, 1700000000000};
    u.UserId = "u-1";
    u.HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1000, -1}, {1003, 1700000000000}};
    // An empty list beside the filled one above, so that both lengths are in the seed.
    u.HeadOwnList = std::vector<HeadFrameSaveData>{};
    // Text outside ASCII, as two UTF-8 sequences of three bytes each.
    u.DeviceId = "\xe4\xbd\xa0\xe5\xa5\xbd";
    return u;
}

BaseData Settings() {
    BaseData b;
    b.Language = 40;
    b.MusicVolume = 0.25f;
    b.LocalBuildGUID = "3f2a";
    // Negative zero equals 0.0f in a comparison but has its sign bit set, so its stored bytes
    // differ.
    b.AdBannerHeight = -0.0f;
    b.LastServerTime = "2024-03-01 10:00:00";
    return b;
}

FragmentData Flags() {
    FragmentData f;
    f.HaveEnterDaily = true;
    f.UnlockCollectionIdList = std::vector<std::int32_t>{5, 2};
    f.DailyMonthGetAwardList = std::vector<DailyMonthGetAwwardData>{{2024, 2, 17}};
    f.DailyLevelVideoUnlockList = std::vector<std::int32_t>{};
    f.LimitRemoveAdEndTime = -5;
    return f;
}

LevelGameSaveDataForSerializable Board() {
    LevelGameSaveDataForSerializable b;
    b.LevelDifficultyType = 2;
    b.Rotate = true;
    b.TotalTime = 321;
    PieceGameDataForSerializable piece;
    piece.CurPieceDirection = 90;
    piece.Position = "1.5_-2";
    piece.PieceState = 2;
    piece.IsUpJoint = true;
    piece.LinkIdList = std::vector<std::string>{"0_1", "1_0"};
    // One filled piece and one left at its defaults, so both forms appear in the same map.
    b.PieceDataMap =
        std::unordered_map<std::string, PieceGameDataForSerializable>{{"0_0", piece}, {"1_0", {}}};
    b.PreviewPiectureData = "0_0_1";
    return b;
}

std::vector<LevelGameSimpleData> LevelList() {
    return {{12, 1, 2, true, 60, 1700000000, 0}, {13, 0, -1, false, 0, 0, 1}};
}

std::vector<int> Ids() {
    return {1, 2, 40, -7};
}

IntListIntMap Difficulties() {
    // Key 9 maps to an empty list, which is not the same as a missing key.
    return {{3, {0, 2}}, {9, {}}};
}

IntStringMap Combos() {
    // The three states of a string value: text, empty text and no string at all.
    return {{3, "1_2_3"}, {4, ""}, {5, std::nullopt}};
}

std::vector<LevelInfoBaseData> Photos() {
    return {{900001, 4, 0, 1, 10}};
}

ConfigDataRecord Config() {
    return {PlatformDataRecord{"1.2.0", "https://example.invalid/a", true},
            PlatformDataRecord{"1.1.9", std::nullopt, false}};
}

HelpGameSaveData Decoration() {
    HelpGameSaveData s;
    HelpGameData d;
    d.mHelpModule = true;
    d.mCurrentHelpSceneId = 3;
    d.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_4;
    d.mHadDecoratedIdList = std::vector<std::int32_t>{301, 302};
    s.HelpGameData = d;
    s.HadDownloadedSceneList = std::vector<std::int32_t>{1, 2, 3};
    s.StarCount = 12;
    return s;
}

ChargeSaveData Charge() {
    return {true};
}

PointEventData PointEvents() {
    PointEventData p;
    // Makes the event present. It has no members, so its presence is all there is to store.
    p.DailyOpenCloseEvent.emplace();
    return p;
}

ActivitySaveData MainPath() {
    ActivitySaveData s;
    s.CurrIndex = 17;
    s.HaveShowCanjuGuide = true;
    s.HaveShowRingGuide = true;
    return s;
}

CompAllLevelGamePlaySaveData StageRun() {
    CompAllLevelGamePlaySaveData s;
    s.InGamePlay = true;
    s.GuideStep = 1;
    s.CurrStage = 2;
    s.LevelStartIndex = 9;
    s.LevelIds = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}};
    s.LastCompleteLevelId = 12;
    s.LoopIndex = 1;
    s.ResDownloadOver = true;
    return s;
}

// A ring of every slot kind, the player on a pending game, an event slot's walk start set.
std::string BoardGameSeed() {
    ChristmasSaveData r;
    r.DiceCount = 4;
    r.CurLevel = 2;
    r.RollIndex = 3;
    r.EndCanShowIcon = true;
    auto& ring = r.MapSlotData.emplace();
    // Entry 9 (type 6) and entry 14 (type 7) must stay in step with the casts further down, which
    // treat those two slots as an event slot and a game slot.
    const int types[24] = {8, 2, 0, 2, 1, 9, 0, 2, 3, 6, 1, 0, 2, 10, 7, 1, 4, 6, 2, 0, 7, 1, 9, 2};
    // Slot 9, for example, is made from {9, 6, 90}. All slots must exist before the next loop can
    // take their addresses.
    for (int i = 0; i < 24; ++i) ring.push_back(MakeRingSlot(i, {i, types[i], 10 * i}));
    for (int i = 0; i < 24; ++i) {
        // The remainder closes the ring: slot 23 leads on to slot 0, and slot 0 has slot 23 before
        // it. The links are plain pointers to slots that the ring list owns.
        ring[i]->NextSlot = ring[(i + 1) % 24].get();
        ring[i]->PreSlot = ring[(i + 23) % 24].get();
    }
    // These are unchecked casts, valid only while MakeRingSlot creates the matching slot class for
    // the type at that index.
    static_cast<MonopolyEventSlotData&>(*ring[9]).LastData = ring[4].get();
    static_cast<MonopolyGameSlotData&>(*ring[14]).InGame = true;
    // Both point into the ring owned by this same record, so it is written to bytes here, while
    // the slots are still alive.
    r.CurSlot = ring[14].get();
    r.LastSlot = ring[9].get();
    return Stream(r);
}

WaBaoSaveData DigEvent() {
    WaBaoSaveData s;
    s.MagicWandCount = 4;
    s.MagicWandShowCount = 3;
    s.LevelIndex = 2;
    // The middle cell has no string, unlike its neighbours.
    s.Cells = {{"3.2", 2}, {std::nullopt, 0}, {"0", 1}};
    s.UseLibraryIndexs = {1, 4};
    s.HistoryLevelData = {{false, 0, {"1.1", "1.1"}}, {true, 3, {}}};
    s.CollectTieZhis = {"1.1"};
    s.EndCanShowIcon = true;
    s.ThemeDownloadResList = {10000};
    return s;
}

// The maker is a template argument rather than a parameter, so every instance takes no arguments
// and fits Kind::seed.
template <class T, T (*make)()>
std::string SeedOf() {
    return Stream(make());
}

// The record files the game saves and loads, one entry per root type (several files share one:
// the level lists, the id lists).
const Kind kKinds[] = {
    {"player", &Check<UserData>, &SeedOf<UserData, Player>},
    {"settings", &Check<BaseData>, &SeedOf<BaseData, Settings>},
    {"flags", &Check<FragmentData>, &SeedOf<FragmentData, Flags>},
    {"board", &Check<LevelGameSaveDataForSerializable>, &SeedOf<LevelGameSaveDataForSerializable, Board>},
    {"levels", &Check<std::vector<LevelGameSimpleData>>,
     &SeedOf<std::vector<LevelGameSimpleData>, LevelList>},
    {"ids", &Check<std::vector<int>>, &SeedOf<std::vector<int>, Ids>},
    {"difficulties", &Check<IntListIntMap>, &SeedOf<IntListIntMap, Difficulties>},
    {"combos", &Check<IntStringMap>, &SeedOf<IntStringMap, Combos>},
    {"photos", &Check<std::vector<LevelInfoBaseData>>, &SeedOf<std::vector<LevelInfoBaseData>, Photos>},
    {"config", &Check<ConfigDataRecord>, &SeedOf<ConfigDataRecord, Config>},
    {"decoration", &Check<HelpGameSaveData>, &SeedOf<HelpGameSaveData, Decoration>},
    {"charge", &Check<ChargeSaveData>, &SeedOf<ChargeSaveData, Charge>},
    {"point-events", &Check<PointEventData>, &SeedOf<PointEventData, PointEvents>},
    {"main-path", &Check<ActivitySaveData>, &SeedOf<ActivitySaveData, MainPath>},
    {"stage-run", &Check<CompAllLevelGamePlaySaveData>, &SeedOf<CompAllLevelGamePlaySaveData, StageRun>},
    {"board-game", &CheckChristmas, &BoardGameSeed},
    {"dig-event", &Check<WaBaoSaveData>, &SeedOf<WaBaoSaveData, DigEvent>},
};
// Follows the table, which has 17 entries now. Adding or removing one changes how every choice
// byte is decoded, so inputs stored earlier will select other records or places. Three places per
// record must fit in one byte, which allows up to 85 entries.
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    // Building the seeds means writing every sample record, so that work is skipped unless seeds
    // are wanted.
    if (std::getenv("TESSAVEL_FUZZ_SEEDS")) {
        std::vector<fuzz_support::Seed> seeds;
        for (int k = 0; k < kKindCount; ++k) {
            const std::string stream = kKinds[k].seed();
            // A first byte below the record count selects the main file, as dividing it by the
            // count gives 0.
            seeds.push_back({std::string(kKinds[k].name) + ".main", std::string(1, char(k)) + stream});
            // Adding twice the count selects Both: for record 1 the byte is 35, and 35 / 17 is 2.
            // As many zero bytes as the stream is long go in front, so the split in half gives a
            // main file of zeros and a backup holding the whole valid record.
            seeds.push_back(
                {std::string(kKinds[k].name) + ".both",
                 std::string(1, char(k + 2 * kKindCount)) + std::string(stream.size(), '\0') + stream});
        }
        // The byte 17 decodes to record 0 and place 1, the backup alone. This relies on the player
        // record staying first in the table.
        seeds.push_back({"player.backup", std::string(1, char(kKindCount)) + kKinds[0].seed()});
        fuzz_support::WriteSeedsIfAsked(seeds);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to choose a record by.
    if (size == 0) return 0;
    // The remainder picks the record and the quotient picks the place. Byte 40 gives 40 % 17 = 6,
    // "difficulties", and 40 / 17 = 2, Both. From 51 on the places repeat, so every byte value is
    // valid.
    const Kind& kind = kKinds[data[0] % kKindCount];
    const auto where = static_cast<Where>(data[0] / kKindCount % kPlaces);
    // A one-byte input passes an empty body, so empty files are tried too.
    kind.check(std::span(data + 1, size - 1), where);
    return 0;
}
