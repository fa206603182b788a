/*
 * Checks how a SavedRecord turns a live record into a file, using a temporary folder and the real
 * worker thread. Save(true) queues a write at once, while Save(false) starts a countdown that the
 * owner's Update runs down before it copies the record and queues the copy. Pause, quit and
 * SaveRegistry::FlushAndWait bring a pending write forward. Most checks compare the file with the
 * bytes nrbf::Write gives for the same record. Records that hold a graph go through a projection
 * function instead of a memberwise copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "RecordTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/SaveRegistry.h"
#include "base/nrbf/FixtureRecords.h"
#include "base/nrbf/Nrbf.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel::testing {
namespace {

// A record kind no other owner has, declared once like every saved record.
struct AlbumNote {
    std::optional<std::string> Text;
    std::optional<std::vector<std::int32_t>> Marks;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<AlbumNote>("AlbumNote", nrbf::Member("Text", &AlbumNote::Text),
                                      nrbf::Member("Marks", &AlbumNote::Marks));
    }
};

struct AlbumEntry {
    std::int32_t Id = 0;
    std::optional<std::vector<std::int32_t>> Tags;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<AlbumEntry>("AlbumEntry", nrbf::Member("Id", &AlbumEntry::Id),
                                       nrbf::Member("Tags", &AlbumEntry::Tags));
    }
};

struct AlbumSaveData {
    std::optional<std::string> Title;
    std::int32_t Pages = 0;
    std::optional<std::vector<AlbumEntry>> Entries;
    std::optional<std::unordered_map<std::int32_t, std::int32_t>> Stickers;
    std::optional<AlbumNote> Note;
    // Left unset by Filled, so the writer and the pooled copy are both exercised with an absent
    // list.
    std::optional<std::vector<std::int32_t>> Missing;
    double Zoom = 1.0;
    // Not declared: run-time state that never reaches the file.
    int openedPage = 0;
    static constexpr auto NrbfLayout() {
        using A = AlbumSaveData;
        return nrbf::Class<A>("AlbumSaveData", nrbf::Member("Title", &A::Title),
                              nrbf::Member("Pages", &A::Pages), nrbf::Member("Entries", &A::Entries),
                              nrbf::Member("Stickers", &A::Stickers), nrbf::Member("Note", &A::Note),
                              nrbf::Member("Missing", &A::Missing), nrbf::Member("Zoom", &A::Zoom));
    }
};

// Builds the path on each call from the current persistent folder, so it follows the folder that
// SetUp switches to. The tests look for the encrypted name, the .bin one.
std::string AlbumPath(bool encryption) {
    return (std::filesystem::path(engine::Application::Instance().persistentDataPath()) /
            (encryption ? "AlbumSaveData.bin" : "AlbumSaveData.json"))
        .string();
}

// Gives the declared members, apart from Missing, values that differ from their defaults, so a
// member lost in the copy changes the bytes. Entry 9 has no tags, which covers an absent list
// inside a list element.
AlbumSaveData Filled() {
    AlbumSaveData album;
    album.Title = "Coast";
    album.Pages = 12;
    album.Entries = std::vector<AlbumEntry>{{4, std::vector<std::int32_t>{1, 2}}, {9, std::nullopt}};
    album.Stickers = std::unordered_map<std::int32_t, std::int32_t>{{3, 30}, {5, 50}};
    album.Note = AlbumNote{"keep", std::vector<std::int32_t>{7}};
    album.Zoom = 1.5;
    // Absent from NrbfLayout, so this value must make no difference to the bytes compared.
    album.openedPage = 6;
    return album;
}

// A record that holds a graph cannot be copied member by member: its pointers would share the
// live records with the worker.
template <class T>
concept CopiedMemberwise = requires(const T& live) { records::CopyForSave(live); };
static_assert(CopiedMemberwise<AlbumSaveData>);
static_assert(!CopiedMemberwise<fixtures::FxRing>);
// The constructor taking a plain getter of the live record must not exist for a graph type; such
// an owner has to be built with Projected and a copying function.
static_assert(!std::is_constructible_v<SavedRecord<fixtures::FxRing>, SavedRecord<fixtures::FxRing>::PathFn,
                                       SavedRecord<fixtures::FxRing>::Live, float>);

std::string RingPath(bool encryption) {
    return (std::filesystem::path(engine::Application::Instance().persistentDataPath()) /
            (encryption ? "RingSaveData.bin" : "RingSaveData.json"))
        .string();
}

// The owner's projection: each slot copied as its own class, the links set again by place.
std::unique_ptr<fixtures::FxRing> CopyRing(const fixtures::FxRing& live) {
    using namespace fixtures;
    auto copy = std::make_unique<FxRing>();
    copy->DiceCount = live.DiceCount;
    copy->GuideStep = live.GuideStep;
    // With no slot list there is nothing for a link to point at, so the copy keeps its default
    // links.
    if (!live.MapSlotData) return copy;
    auto& slots = copy->MapSlotData.emplace();
    for (const auto& slot : *live.MapSlotData) {
        // The derived classes are tried before the plain slot, since copying one as FxSlot would
        // cut off its own members. A new slot class needs its own branch ahead of the last one.
        // The copied links still point into the live ring until the second loop replaces them.
        if (auto* reward = dynamic_cast<const FxRewardSlot*>(slot.get())) {
            slots.push_back(std::make_unique<FxRewardSlot>(*reward));
        } else if (auto* event = dynamic_cast<const FxEventSlot*>(slot.get())) {
            slots.push_back(std::make_unique<FxEventSlot>(*event));
        } else {
            slots.push_back(std::make_unique<FxSlot>(*slot));
        }
    }
    // Translates a pointer to a live slot into the copied slot at the same place: a link to the
    // live slot at place 5 becomes slots[5]. A pointer that has no place in the ring becomes null.
    auto at = [&](const FxSlot* s) { return PlaceOf(live, s) >= 0 ? slots[PlaceOf(live, s)].get() : nullptr; };
    // Links are set in a second pass because a slot may point to one further on, which does not
    // exist until the whole list is copied.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->NextSlot = at((*live.MapSlotData)[i]->NextSlot);
        slots[i]->PreSlot = at((*live.MapSlotData)[i]->PreSlot);
        // The copy has the same classes in the same order, so the live slot at this place is an
        // event slot too and the static_cast holds.
        if (auto* event = dynamic_cast<FxEventSlot*>(slots[i].get()))
            event->LastData = at(static_cast<const FxEventSlot&>(*(*live.MapSlotData)[i]).LastData);
    }
    copy->CurSlot = at(live.CurSlot);
    copy->LastSlot = at(live.LastSlot);
    return copy;
}

class SavedRecordTest : public RecordFolderTest {
protected:
    // The base goes first because it resets the task manager and switches the folder; TearDown
    // undoes the two in reverse order.
    void SetUp() override {
        RecordFolderTest::SetUp();
        PersistenceFrameSteps::Add();
    }
    void TearDown() override {
        PersistenceFrameSteps::Remove();
        RecordFolderTest::TearDown();
    }

    // A failed write marks the test as failed and yields no bytes, so the caller can carry on to
    // its comparison.
    static std::vector<uint8_t> Direct(const AlbumSaveData& album) {
        auto bytes = nrbf::Write(album);
        EXPECT_TRUE(bytes.ok());
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }
    // Parks the task manager directly. Application::SetPaused would also flush the pending save,
    // which would spoil a test of the countdown.
    static void ParkWorkerForTest(bool parked) { TaskManager::Instance().OnApplicationPause(parked); }
    static bool Written() { return std::filesystem::exists(AlbumPath(true)); }
    // Steps the owner in frames of 1/60 s, the worker parked, until it has queued its write.
    static int FramesUntilQueued(SavedRecord<AlbumSaveData>& owner) {
        // A parked worker leaves the queued task where PendingCount can see it. The result is the
        // 1-based frame of the queuing, or -1 if 600 frames, ten seconds, pass without one.
        ParkWorkerForTest(true);
        int frames = -1;
        for (int frame = 1; frame <= 600 && frames < 0; ++frame) {
            owner.Update(1.0f / 60.0f);
            if (TaskManager::Instance().PendingCount() > 0) frames = frame;
        }
        ParkWorkerForTest(false);
        return frames;
    }

    // Pause and quit run the application's listeners; the stepper gives a fresh application.
    engine::testing::FrameStepper frames_;
    std::unique_ptr<AlbumSaveData> album_ = std::make_unique<AlbumSaveData>(Filled());
    // The fixture is constructed before SetUp switches folders, so the owner takes the path
    // function and not a finished path. The getter reads album_ when called, which lets a test
    // reset it to null. Being declared after album_, the owner is destroyed before the record it
    // reads.
    SavedRecord<AlbumSaveData> owner_{&AlbumPath, [this] { return album_.get(); }, 1.0f};
};

TEST_F(SavedRecordTest, WritesTheSameBytesAsADirectWriteOfTheRecord) {
    owner_.Save(true);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ReadFile(AlbumPath(true)), Direct(*album_));

    // Every part of the copy went back to its pool: the record, the lists and the map, the
    // nested record's list; an absent list stays absent and lends nothing.
    EXPECT_EQ(SaveDataCache::PooledCount<AlbumSaveData>(), 1u);
    EXPECT_EQ(ListCache::PooledCount<AlbumEntry>(), 1u);
    EXPECT_EQ(ListCache::PooledCount<std::int32_t>(), 1u)
        << "the note's marks; entries' tags are held inline";
    EXPECT_EQ((DictionaryCache::PooledCount<std::int32_t, std::int32_t>()), 1u);

    // A pooled root is used again: what the last copy left in it must not reach the next file.
    album_->Entries.reset();
    album_->Note.reset();
    // Cleared but still present, unlike the two members reset above, so the second file covers an
    // empty map as well as absent members.
    album_->Stickers->clear();
    album_->Title.reset();
    owner_.Save(true);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ReadFile(AlbumPath(true)), Direct(*album_));
}

TEST_F(SavedRecordTest, ARecordHoldingAGraphIsSavedThroughItsOwnersProjection) {
    auto live = std::make_unique<fixtures::FxRing>(fixtures::MakeRing(24));
    SavedRecord<fixtures::FxRing> ring{&RingPath, SavedRecord<fixtures::FxRing>::Projected{},
                                       [&] { return CopyRing(*live); }, 1.0f};
    ring.Save(true);
    ASSERT_TRUE(Drain());
    auto direct = nrbf::Write(*live);
    ASSERT_TRUE(direct.ok());
    EXPECT_EQ(ReadFile(RingPath(true)), *direct);
    // Loaded back through a load task, the ring is one object per slot, linked as it was.
    std::unique_ptr<fixtures::FxRing> loaded;
    // Starts as the opposite of the expected value, so the check below passes only if the callback
    // really ran.
    bool isNew = true;
    TaskManager::Instance().AddThreadTask(std::make_shared<records::FlaggedRecordLoadTask<fixtures::FxRing>>(
        RingPath(true), [&](std::unique_ptr<fixtures::FxRing> record, bool fresh) {
            loaded = std::move(record);
            isNew = fresh;
        }));
    // The callback writes to locals by reference; draining here makes sure it has run while they
    // are still alive.
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(fixtures::DescribeRing(*loaded), fixtures::DescribeRing(*live));
    // Compares addresses, not contents: the current slot must be the very object held at place 4
    // of the loaded list.
    EXPECT_EQ(loaded->CurSlot, (*loaded->MapSlotData)[4].get());
}

TEST_F(SavedRecordTest, WritesASecondAfterTheLastChange) {
    owner_.Save(false);
    EXPECT_TRUE(owner_.HasPendingSave());
    // Sixty float steps of 1/60 need not add up to exactly 1, so a rounding remainder must not
    // push the write to frame 61.
    EXPECT_EQ(FramesUntilQueued(owner_), 60) << "1 s of 1/60 s frames is due in frame 60, not a frame late";
    EXPECT_FALSE(owner_.HasPendingSave());
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ReadFile(AlbumPath(true)), Direct(*album_));

    // Every change restarts the second.
    std::filesystem::remove(AlbumPath(true));
    // After 0.75 s the second Save starts the full second again, so another 0.75 s leaves 0.25 s
    // to go. Without the restart the total of 1.5 s would already have written the file.
    owner_.Save(false);
    owner_.Update(0.75f);
    owner_.Save(false);
    owner_.Update(0.75f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Written());
    owner_.Update(0.25f);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(Written());
}

TEST_F(SavedRecordTest, TheCopyIsTheRecordWhenTheCountdownEnds) {
    ParkWorkerForTest(true);
    owner_.Save(false);
    // One step as long as the delay ends the countdown and takes the copy, but the parked worker
    // cannot write it yet. The live record is then changed before the worker resumes.
    owner_.Update(1.0f);
    const std::vector<uint8_t> atCopy = Direct(*album_);
    album_->Pages = 99;
    album_->Entries->clear();
    ParkWorkerForTest(false);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ReadFile(AlbumPath(true)), atCopy) << "the worker wrote the private copy, not the live record";
}

TEST_F(SavedRecordTest, PauseWritesAPendingSaveBeforeTheWorkerParks) {
    album_->Pages = 3;
    // The owner gets no Update after this, so only the pause itself can cause the write.
    owner_.Save(false);
    ASSERT_TRUE(SaveRegistry::Instance().HasPendingSaves());
    engine::Application::Instance().SetPaused(true);
    EXPECT_FALSE(owner_.HasPendingSave());
    // Read at once: no frame and no pump has run since the pause.
    const std::vector<uint8_t> onDisk = ReadFile(AlbumPath(true));
    engine::Application::Instance().SetPaused(false);
    EXPECT_EQ(onDisk, Direct(*album_));
}

// There is no Drain before the file is read: the quit path must itself have waited for the worker
// by the time Run returns.
TEST_F(SavedRecordTest, QuitWritesAPendingSave) {
    album_->Pages = 4;
    owner_.Save(false);
    engine::Application::Instance().Quit();
    engine::Application::Instance().Run();  // returns at once, telling the quit listeners
    EXPECT_FALSE(owner_.HasPendingSave());
    EXPECT_EQ(ReadFile(AlbumPath(true)), Direct(*album_));
}

TEST_F(SavedRecordTest, AnOwnerIsFlushedWhileItLivesOnly) {
    std::unique_ptr<AlbumSaveData> other = std::make_unique<AlbumSaveData>();
    auto second = std::make_unique<SavedRecord<AlbumSaveData>>(
        &AlbumPath, [&] { return other.get(); }, 1.0f);
    second->Save(false);
    EXPECT_TRUE(SaveRegistry::Instance().HasPendingSaves());
    // Destroying the owner drops its pending save without writing it. The fixture's own owner uses
    // the same path but has nothing pending, so a file found below could only come from this one.
    second.reset();
    EXPECT_FALSE(SaveRegistry::Instance().HasPendingSaves()) << "a destroyed owner leaves the registry";
    SaveRegistry::Instance().FlushAndWait();
    EXPECT_FALSE(Written());
}

// The getter returns null here. The flush must then clear the request and leave no file, rather
// than write a default record over a player's save.
TEST_F(SavedRecordTest, NothingIsWrittenBeforeTheRecordIsLoaded) {
    album_.reset();
    owner_.Save(false);
    SaveRegistry::Instance().FlushAndWait();
    EXPECT_FALSE(owner_.HasPendingSave());
    EXPECT_FALSE(Written());
}

}  // namespace
}  // namespace tessavel::testing
