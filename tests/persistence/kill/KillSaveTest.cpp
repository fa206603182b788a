// Kills a process that saves records through the game's save tasks at random instants, then reads
// what it left through the game's load tasks. After every kill the loaded record must be the last
// one whose save returned or the one being saved (never nothing once a save returned, never older,
// never damaged), the backup must be a whole earlier record in a file of its own once two saves
// went through, and only the killed write's own temporaries may be left. After each run of kills
// the start-up sweep must leave nothing but the record and its backup.
//
//   tessavel_kill_save_test [--kills N] [--seed S]
//
// Half the kills hit the player record (small), half a board save (large); every 25 kills start
// from an empty save folder, so first saves and first backups are hit too. The kill instants come
// from the seeded generator: the number of saves to let start, then a delay spread over about two
// saves' time. The checks hold whatever the instant. CTest runs a short form; run
// `--kills 10000` by hand for the long one.
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/RecordTasks.h"
#include "gamedata/records/UserData.h"

namespace {

namespace fs = std::filesystem;
using namespace tessavel;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerFolder = 25;
constexpr int kBoardLevel = 7;
constexpr int kBoardPieces = 500;
constexpr auto kWaitLimit = std::chrono::seconds(60);

// Written by the child, read by the parent after the kill (shared memory).
struct Progress {
    std::atomic<int64_t> started;    // value of the save in progress or last begun
    std::atomic<int64_t> done;       // value of the last save that returned
    std::atomic<int64_t> saves;      // saves that returned in this child
    std::atomic<int64_t> saveNanos;  // their time, to spread the kill delays over
};
static_assert(std::atomic<int64_t>::is_always_lock_free);

// A record's value and what follows from it; "problem" when it does not hold together.
struct Found {
    std::optional<int64_t> value;  // nothing when there is no record
    std::string problem;
};

// ---- The player record ----------------------------------------------------------------------------

std::unique_ptr<UserData> MakeUser(int64_t v) {
    auto user = std::make_unique<UserData>();
    user->PreRecordGoldCount = static_cast<int32_t>(v);
    user->UserName = "player-" + std::to_string(v);
    user->ItemMap = std::unordered_map<int32_t, int32_t>{{0, static_cast<int32_t>(v * 3)},
                                                         {1, static_cast<int32_t>(v % 97)}};
    user->FristLoginTime = v * 1000003;
    return user;
}

Found CheckUser(const UserData* user) {
    if (!user || (user->PreRecordGoldCount == 0 && !user->UserName)) return {};
    const int64_t v = user->PreRecordGoldCount;
    auto expected = MakeUser(v);
    bool same = user->UserName == expected->UserName && user->ItemMap == expected->ItemMap &&
                user->FristLoginTime == expected->FristLoginTime;
    return {v, same ? "" : "player record " + std::to_string(v) + " does not hold together"};
}

std::string UserPath() {
    return FileConfig::GetUserDataFilePersistentPath(true);
}

void SaveUser(int64_t v, const std::function<void()>& started) {
    SaveUserDataTask task(MakeUser(v));
    started();
    task.DoTask();
}

Found LoadUser() {
    std::unique_ptr<UserData> loaded;
    LoadUserDataTask task(UserPath(), [&](std::unique_ptr<UserData> data) { loaded = std::move(data); });
    task.DoTask();
    task.TaskCallback();
    return CheckUser(loaded.get());
}

Found DecodeUser(const std::string& path) {
    auto user = FileUtility::DeSerializeBinaryFromFile<UserData>(path);
    if (!user) return {{}, "unreadable"};
    return CheckUser(user.get());
}

// ---- A board save ---------------------------------------------------------------------------------

std::unique_ptr<LevelGameSaveDataForSerializable> MakeBoard(int64_t v) {
    auto board = std::make_unique<LevelGameSaveDataForSerializable>();
    board->TotalTime = v;
    board->PieceDataMap.emplace();
    for (int i = 0; i < kBoardPieces; ++i) {
        std::string cell = std::to_string(i % 25) + "_" + std::to_string(i / 25);
        PieceGameDataForSerializable piece;
        piece.Position = cell;
        piece.SuggestIndex = static_cast<int32_t>((v * 31 + i) % 100003);
        piece.LinkIdList =
            std::vector<std::string>{"piece-" + std::to_string(i), "link-" + std::to_string(v)};
        board->PieceDataMap->emplace(cell, std::move(piece));
    }
    return board;
}

Found CheckBoard(const LevelGameSaveDataForSerializable* board) {
    if (!board) return {};
    const int64_t v = board->TotalTime;
    auto expected = MakeBoard(v);
    bool same = board->PieceDataMap == expected->PieceDataMap;
    return {v, same ? "" : "board " + std::to_string(v) + " does not hold together"};
}

std::string BoardPath() {
    return FileConfig::GetLevelDataFilePersistentPath(kBoardLevel, true);
}

void SaveBoard(int64_t v, const std::function<void()>& started) {
    SaveLevelDataTask task(kBoardLevel, MakeBoard(v));
    started();
    task.DoTask();
}

Found LoadBoard() {
    std::unique_ptr<LevelGameSaveDataForSerializable> loaded;
    LoadLevelSaveDataTask task(BoardPath(), [&](std::unique_ptr<LevelGameSaveDataForSerializable> data) {
        loaded = std::move(data);
    });
    task.DoTask();
    task.TaskCallback();
    return CheckBoard(loaded.get());
}

Found DecodeBoard(const std::string& path) {
    auto board = FileUtility::DeSerializeBinaryFromFile<LevelGameSaveDataForSerializable>(path);
    if (!board) return {{}, "unreadable"};
    return CheckBoard(board.get());
}

// ---- The run --------------------------------------------------------------------------------------

struct Kind {
    const char* name;
    std::string (*path)();
    void (*save)(int64_t, const std::function<void()>&);
    Found (*load)();
    Found (*decode)(const std::string&);
};

const Kind kKinds[] = {
    {"player record", UserPath, SaveUser, LoadUser, DecodeUser},
    {"board save", BoardPath, SaveBoard, LoadBoard, DecodeBoard},
};

struct Tally {
    int kills = 0;
    int duringSave = 0;  // the kill came after a save began and before it returned
    int newerKept = 0;   // ... and that save's record was already in place
    int lost = 0, corrupt = 0, stale = 0, missingBackups = 0, badBackups = 0, leftovers = 0;
    int sweptAtStart = 0;
    std::set<std::string> leftoverNames;  // each counted once, however many checks see it
    int64_t highest = 0;
    uint64_t largestFile = 0;

    int failures() const { return lost + corrupt + stale + missingBackups + badBackups + leftovers; }
};

int g_reported = 0;

void Problem(int& counter, const Kind& kind, int kill, const std::string& what) {
    ++counter;
    if (++g_reported <= 20) std::fprintf(stderr, "%s, kill %d: %s\n", kind.name, kill, what.c_str());
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + 10 || name.compare(0, base.size(), base) != 0) return false;
    if (name.compare(base.size(), 4, ".tmp") != 0) return false;
    for (size_t i = base.size() + 4; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Files below the save folder other than the record, its backup and at most one temporary of
// each (the killed write's own); `afterSweep` allows no temporaries at all.
std::vector<std::string> Leftovers(const std::string& folder, const std::string& record, bool afterSweep) {
    const std::string name = engine::File::FileName(record);
    const std::string backup = name + ".bak";
    std::vector<std::string> extra;
    int temps = 0, backupTemps = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        const std::string entry = it->path().filename().string();
        const bool inRecordFolder = it->path().parent_path() == fs::path(record).parent_path();
        if (inRecordFolder && (entry == name || entry == backup)) continue;
        if (inRecordFolder && !afterSweep && IsTemporaryOf(entry, name) && ++temps == 1) continue;
        if (inRecordFolder && !afterSweep && IsTemporaryOf(entry, backup) && ++backupTemps == 1) continue;
        extra.push_back(entry);
    }
    return extra;
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The child: saves value after value until killed.
[[noreturn]] void SaveForever(const Kind& kind, Progress* progress, int64_t first) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int64_t v = first;; ++v) {
        Clock::time_point begun;
        kind.save(v, [&] {
            progress->started.store(v);
            begun = Clock::now();
        });
        const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begun).count();
        progress->done.store(v);
        progress->saveNanos.fetch_add(took);
        progress->saves.fetch_add(1);
    }
}

void Pause(std::chrono::nanoseconds delay) {
    if (delay > std::chrono::microseconds(200)) {
        std::this_thread::sleep_for(delay);
        return;
    }
    const auto until = Clock::now() + delay;
    while (Clock::now() < until) {
    }
}

class Run {
public:
    Run(std::string root, uint64_t seed, Progress* progress)
        : root_(std::move(root)), rng_(seed), progress_(progress) {}

    // False when the harness itself failed (a child that would not start or ended by itself).
    bool Kills(const Kind& kind, int count, Tally& tally) {
        int kill = 0;
        for (int folder = 0; kill < count; ++folder) {
            const std::string dataDir = root_ + "/" + kind.name + "/" + std::to_string(folder);
            dataDir_ = dataDir;
            engine::Application::Instance().SetPersistentDataPath(dataDir);
            FileConfig::ResetForTests();
            LevelSaveWriteGate::Instance().ResetForTests();
            int64_t last = 0;
            for (int i = 0; i < kKillsPerFolder && kill < count; ++i) {
                ++kill;
                if (!KillOnce(kind, kill, last, tally)) return false;
            }
            // What the next start of the game does, then nothing may be left but the saves.
            size_t before = Leftovers(dataDir, kind.path(), true).size();
            if (!SaveFolder::Prepare(dataDir)) return false;
            tally.sweptAtStart += static_cast<int>(before);
            for (const auto& name : Leftovers(dataDir, kind.path(), true))
                if (tally.leftoverNames.insert(dataDir + "/" + name).second)
                    Problem(tally.leftovers, kind, kill, "left after the start-up sweep: " + name);
            Found after = kind.load();
            if (after.value.value_or(0) != last)
                Problem(tally.stale, kind, kill, "the start-up sweep changed what loads");
        }
        return true;
    }

private:
    bool KillOnce(const Kind& kind, int kill, int64_t& last, Tally& tally) {
        progress_->started.store(last);
        progress_->done.store(last);
        const int waitFor = std::uniform_int_distribution<int>(0, 2)(rng_);
        const double spread = 2.0 * MeanSaveNanos();
        const auto delay = std::chrono::nanoseconds(
            static_cast<int64_t>(std::uniform_real_distribution<double>(0.0, spread)(rng_)));

        pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return false;
        }
        if (child == 0) SaveForever(kind, progress_, last + 1);

        // Let `waitFor` saves begin (0: kill before or during the first), then the delay.
        const auto deadline = Clock::now() + kWaitLimit;
        while (progress_->started.load() < last + waitFor) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "%s: the saving process ended by itself (status %d)\n", kind.name,
                             status);
                return false;
            }
            if (Clock::now() > deadline) {
                std::fprintf(stderr, "%s: the saving process made no progress in %lld s\n", kind.name,
                             static_cast<long long>(kWaitLimit.count()));
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        Pause(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::fprintf(stderr, "%s: the saving process ended by itself (status %d)\n", kind.name, status);
            return false;
        }
        const int64_t started = progress_->started.load();
        const int64_t done = progress_->done.load();
        ++tally.kills;
        Check(kind, kill, started, done, last, tally);
        return true;
    }

    void Check(const Kind& kind, int kill, int64_t started, int64_t done, int64_t& last, Tally& tally) {
        const std::string path = kind.path();
        const std::string backup = engine::File::BackupPath(path);
        const std::string folder = engine::File::ParentPath(path);
        if (auto size = engine::File::Size(path)) tally.largestFile = std::max(tally.largestFile, *size);

        Found loaded = kind.load();
        const int64_t value = loaded.value.value_or(0);
        if (!loaded.problem.empty()) Problem(tally.corrupt, kind, kill, loaded.problem);
        std::error_code ec;
        if (engine::File::DirectoryExists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                if (entry.path().filename().string().find(".damaged") != std::string::npos)
                    Problem(tally.corrupt, kind, kill,
                            "the game found a damaged file: " + entry.path().filename().string());
            }
        }
        if (!loaded.value && done > 0) {
            Problem(tally.lost, kind, kill, "nothing loads after save " + std::to_string(done) + " returned");
        } else if (loaded.value && (value < done || value > started)) {
            Problem(tally.stale, kind, kill,
                    "loaded " + std::to_string(value) + " after saves up to " + std::to_string(done) +
                        " returned and " + std::to_string(started) + " began");
        }
        if (started > done) {
            ++tally.duringSave;
            if (value == started) ++tally.newerKept;
        }

        // Two saves in place: the backup is a whole earlier record of its own.
        if (value >= 2) {
            Found kept = engine::File::Exists(backup) ? kind.decode(backup) : Found{{}, "missing"};
            if (!kept.value || !kept.problem.empty()) {
                Problem(tally.missingBackups, kind, kill,
                        "backup " + (kept.problem.empty() ? std::string("empty") : kept.problem) +
                            " with record " + std::to_string(value) + " in place");
            } else if (*kept.value >= value || InodeOf(backup) == InodeOf(path)) {
                Problem(tally.badBackups, kind, kill,
                        "backup holds " + std::to_string(*kept.value) + " beside record " +
                            std::to_string(value) +
                            (InodeOf(backup) == InodeOf(path) ? " (the same file)" : ""));
            }
        }
        for (const auto& name : Leftovers(dataDir_, path, false))
            if (tally.leftoverNames.insert(dataDir_ + "/" + name).second)
                Problem(tally.leftovers, kind, kill, "left over: " + name);

        last = value;
        tally.highest = std::max(tally.highest, value);
    }

    double MeanSaveNanos() const {
        // Until a save has been timed, assume 2 ms.
        const int64_t saves = progress_->saves.load();
        return saves > 0 ? static_cast<double>(progress_->saveNanos.load()) / static_cast<double>(saves)
                         : 2e6;
    }

    std::string root_;
    std::mt19937_64 rng_;
    Progress* progress_;
    std::string dataDir_;
};

bool ParseCount(const char* text, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long long kills = 300;
    long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        long long* slot = arg == "--kills" ? &kills : arg == "--seed" ? &seed : nullptr;
        if (!slot || i + 1 >= argc || !ParseCount(argv[++i], *slot)) {
            std::fprintf(stderr, "usage: %s [--kills N] [--seed S]\n", argv[0]);
            return 2;
        }
    }

    std::string root = (fs::temp_directory_path() / "tessavel-kill-XXXXXX").string();
    if (!::mkdtemp(root.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    void* shared =
        ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    auto* progress = new (shared) Progress{};

    const auto begun = Clock::now();
    Run run(root, static_cast<uint64_t>(seed), progress);
    bool harnessOk = true;
    int failures = 0;
    for (size_t k = 0; k < std::size(kKinds) && harnessOk; ++k) {
        const int count = static_cast<int>(kills / 2 + (k == 0 ? kills % 2 : 0));
        Tally tally;
        harnessOk = run.Kills(kKinds[k], count, tally);
        failures += tally.failures();
        std::printf(
            "%s: %d kills (%d during a save, %d of those with the new record already in place), "
            "records up to %lld, file up to %llu bytes; %d lost, %d corrupt, %d stale, %d missing backups, "
            "%d backups not an earlier copy, %d leftover files; %d temporaries removed by the start-up "
            "sweep\n",
            kKinds[k].name, tally.kills, tally.duringSave, tally.newerKept,
            static_cast<long long>(tally.highest), static_cast<unsigned long long>(tally.largestFile),
            tally.lost, tally.corrupt, tally.stale, tally.missingBackups, tally.badBackups, tally.leftovers,
            tally.sweptAtStart);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    std::printf("seed %lld, %.1f s\n", seed, seconds);

    if (harnessOk && failures == 0) {
        std::error_code ec;
        fs::remove_all(root, ec);
        return 0;
    }
    std::fprintf(stderr, "%s; the save folders are kept in %s\n",
                 harnessOk ? "FAILED" : "the kill test could not run", root.c_str());
    return 1;
}
