#pragma once
// One payment written as a unit. A reward changes several record files (the player's coins, the
// mark of what was paid for in its own record); written one after the other, a kill between two
// writes would pay twice or lose the reward. A payment therefore writes every changed record into
// one journal file first (atomically), then each record file, then removes the journal. The next
// start replays a journal it finds (Replay, before any record is read): the records then hold the
// payment whole, exactly once, whatever moment the game was killed at.
//
// The payment task runs on the worker, in order with every other save: a record save queued after
// a payment holds the payment too, so replaying the journal's copies never undoes a later write.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/TaskBase.h"

namespace tessavel {

// One record file a payment writes.
struct JournalPart {
    // The record file, in the save folder.
    std::string path;
    // Worker: the record's bytes; none (logged by the part) when it cannot be encoded, and the
    // part is then left out.
    std::function<std::optional<std::vector<uint8_t>>()> encode;
    // Worker: runs `write` under the record owner's write order, false when the owner has since
    // made the record outdated (a deleted board): the part is then not written. None: always write.
    std::function<bool(const std::function<void()>& write)> guard;
    // Worker, after the record file is written: what else the owner writes (its debug copy).
    std::function<void()> afterWrite;
    // Main thread, after the task: gives back what the part borrowed.
    std::function<void()> done;
};

class PaymentJournal {
public:
    // The journal's file in the save folder.
    static std::string PathIn(const std::string& folder);
    // The journal's bytes for (record file, record bytes) pairs, and back; none for anything
    // damaged. Replay refuses a journal that names a file outside its folder.
    struct Entry {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    static std::vector<uint8_t> Encode(const std::vector<Entry>& entries);
    static std::optional<std::vector<Entry>> Decode(const std::vector<uint8_t>& bytes);
    // Writes what a journal left in `folder` holds into its record files and removes it; a damaged
    // journal is removed unused (logged), since the payment it held never began. Answers how many
    // record files were written. Start-up only, before any record is read.
    static int Replay(const std::string& folder);
    // The task that writes one payment: the journal, each part's record file, the journal's removal.
    static std::shared_ptr<TaskBase> MakeTask(std::string folder, std::vector<JournalPart> parts,
                                              std::function<void()> done = {});
    // Test support: the next payment task stops after writing its journal, as a kill would.
    static void StopAfterJournalForTests(bool stop);
};

}  // namespace tessavel
