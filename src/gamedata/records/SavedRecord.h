#pragma once
// The owner of one saved record: its file, its debounce, the private copy handed to the worker
// and the save task that writes it. It registers itself with the SaveRegistry for as long as it
// lives, so pause and quit flush it without anyone listing it. Main thread only.
//
//     SavedRecord<UserData> user_{&FileConfig::GetUserDataFilePersistentPath,
//                                 [this] { return UserData.get(); }, 1.0f};
//     user_.Save(false);   // written a second after the last change
//     user_.Update(dt);    // from the owner's frame step
//
// The copy is made from the record's member declaration (records::CopyForSave). An owner whose
// live state is not the stored root (shared entries, a projection of a wider record) builds the
// copy itself, from pooled parts that ReturnToPools gives back; so does the owner of a record that
// holds a graph (owned records and references), which only the projected form takes.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/DueTime.h"
#include "persistence/PaymentJournal.h"
#include "persistence/SaveRegistry.h"
#include "persistence/TaskManager.h"
#include "gamedata/records/RecordCopy.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

// What an owner may set beyond its file and debounce.
template <class T>
struct SavedRecordOptions {
    // The room of the lists and maps the copy borrows.
    int capacity = records::kCopyCapacity;
    // Applied to the copy before it is queued: run-time state the file must not keep.
    std::function<void(T&)> beforeWrite;

    SavedRecordOptions& Capacity(int room) {
        capacity = room;
        return *this;
    }
    SavedRecordOptions& BeforeWrite(std::function<void(T&)> change) {
        beforeWrite = std::move(change);
        return *this;
    }
};

template <class T>
class SavedRecord final : public IPendingSave {
public:
    // `path(true)` is the record file, `path(false)` its JSON copy in debug mode.
    using PathFn = std::string (*)(bool encryption);
    // The live record, null while it is not loaded: nothing is written then.
    using Live = std::function<const T*()>;
    // The copy to write, built from pooled parts; null when there is nothing to write yet.
    using Project = std::function<std::unique_ptr<T>()>;

    using Options = SavedRecordOptions<T>;

    // `delay`: seconds from the last change to the write.
    SavedRecord(PathFn path, Live live, float delay, Options options = {})
        requires(!nrbf::detail::HoldsGraph<T>)
        : path_(path), live_(std::move(live)), delay_(delay), options_(std::move(options)) {
        SaveRegistry::Instance().Add(this);
    }
    struct Projected {};
    SavedRecord(PathFn path, Projected, Project project, float delay, Options options = {})
        : path_(path), project_(std::move(project)), delay_(delay), options_(std::move(options)) {
        SaveRegistry::Instance().Add(this);
    }
    ~SavedRecord() { SaveRegistry::Instance().Remove(this); }
    SavedRecord(const SavedRecord&) = delete;
    SavedRecord& operator=(const SavedRecord&) = delete;

    // now: cancels the countdown and queues the write at once; else (re)starts the countdown.
    void Save(bool now) {
        if (!now) {
            left_ = delay_;
            return;
        }
        left_ = 0;
        Write();
    }
    // Counts the debounce down in game seconds; the write is queued in the step that ends it. Due
    // as the engine's own waits are (DueTime.h): a second of 1/60 s frames ends in frame 60.
    void Update(float dt) {
        if (left_ <= 0) return;
        if (!CountDown(left_, dt)) return;
        left_ = 0;
        Write();
    }
    // Queues a write of the record as it is now, leaving the countdown alone.
    void Write() {
        std::unique_ptr<T> copy = Copy();
        if (!copy) return;
        if (options_.beforeWrite) options_.beforeWrite(*copy);
        TaskManager::Instance().AddThreadTask(
            std::make_shared<records::RecordSaveTask<T>>(std::move(copy), path_(true), path_(false)));
    }
    // The record as it is now, as one part of a payment (PaymentJournal), in place of a write: the
    // countdown is dropped, the payment writes it. Empty (no path) while the record is not loaded.
    JournalPart Snapshot() {
        std::unique_ptr<T> copy = Copy();
        if (!copy) return {};
        if (options_.beforeWrite) options_.beforeWrite(*copy);
        left_ = 0;
        return records::SnapshotPart(std::move(copy), path_(true), path_(false));
    }
    // Drops a running countdown without writing.
    void Cancel() { left_ = 0; }

    bool HasPendingSave() const override { return left_ > 0; }
    void FlushPendingSave() override {
        if (left_ > 0) Save(true);
    }
    float leftTime() const { return static_cast<float>(left_); }

private:
    std::unique_ptr<T> Copy() const {
        if (project_) return project_();
        if constexpr (!nrbf::detail::HoldsGraph<T>) {
            if (const T* live = live_ ? live_() : nullptr) return records::CopyForSave(*live, options_.capacity);
        }
        return nullptr;
    }

    PathFn path_;
    Live live_;
    Project project_;
    float delay_;
    Options options_;
    double left_ = 0;
};

}  // namespace tessavel
