/*
 * Writes the record files of one payment behind a checksummed journal and finishes an interrupted
 * payment at the next start. PaymentTask::DoTask encodes the parts, puts the bytes into the
 * journal through Encode, and then writes those same bytes to the record files. Replay goes the
 * other way: Decode checks the journal whole, Replay checks each path, and only then does the
 * first record file change. Both sides name the journal through PathIn and write records through
 * WriteRecord.
 */
#include "persistence/PaymentJournal.h"

#include <atomic>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "persistence/ClosedFolders.h"

namespace tessavel {

namespace {

using engine::File;

constexpr char kMagic[4] = {'T', 'P', 'J', '1'};
constexpr std::string_view kFileName = "Payment.journal";
// A record file is far smaller; a larger length is damage.
constexpr uint64_t kMaxPartBytes = 64ull << 20;
constexpr uint32_t kMaxParts = 64;
constexpr File::WriteOptions kJournalWrite{.keepBackup = false, .sync = true};
constexpr File::WriteOptions kRecordWrite{.keepBackup = true, .sync = true};

std::atomic<bool> stopAfterJournal{false};

// 32-bit FNV-1a, which wraps modulo 2^32. The constants and the order, XOR before multiply, are
// part of the file format: changing either makes Decode refuse journals already on disk.
uint32_t Fnv1a(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 16777619u;
    }
    return h;
}

// Lowest byte first whatever the machine's byte order, as Reader::U reads it: 0x01020304 becomes
// 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A cursor over bytes[at, end) that borrows the vector, which must outlive it. `at` must not pass
// `end`: then the subtraction in Take cannot wrap, while at + n <= end could for a huge n.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    size_t end;
    bool Take(size_t n) const { return end - at >= n; }
    std::optional<uint64_t> U(int width) {
        if (!Take(size_t(width))) return std::nullopt;
        uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= uint64_t(bytes[at + size_t(i)]) << (8 * i);
        at += size_t(width);
        return v;
    }
};

std::string Trimmed(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// A relative path that stays in the folder: no empty, "." or ".." part, no backslash or NUL.
bool StaysInFolder(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that the empty part after a trailing slash is seen: for "a/" the second
    // round starts at 2, the size, and refuses it.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Compares text, so the path must spell the folder just as Trimmed leaves it. The slash in the
// prefix keeps "saves2/x" from passing as a path in "saves".
std::optional<std::string> RelativeTo(const std::string& folder, const std::string& path) {
    const std::string prefix = folder + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string rest = path.substr(prefix.size());
    if (!StaysInFolder(rest)) return std::nullopt;
    return rest;
}

bool WriteRecord(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (ClosedFolders::Refuses(path)) return false;
    std::string error;
    if (File::WriteAtomic(path, std::span<const uint8_t>(bytes), &error, kRecordWrite)) return true;
    LogUtility::LogError("payment: " + path + " not written: " + error);
    return false;
}

class PaymentTask final : public TaskBase {
public:
    PaymentTask(std::string folder, std::vector<JournalPart> parts, std::function<void()> done)
        : folder_(Trimmed(std::move(folder))), parts_(std::move(parts)), done_(std::move(done)) {}

    void DoTask() override {
        TaskIsOver = true;
        std::vector<PaymentJournal::Entry> entries;
        // written[k] is the index in parts_ of entries[k]. When the second of three parts has no
        // bytes, written is {0, 2} and entries[1] belongs to parts_[2].
        std::vector<size_t> written;
        for (size_t i = 0; i < parts_.size(); ++i) {
            JournalPart& part = parts_[i];
            std::optional<std::vector<uint8_t>> bytes = part.encode ? part.encode() : std::nullopt;
            if (!bytes) continue;
            entries.push_back({part.path, std::move(*bytes)});
            written.push_back(i);
        }
        if (entries.empty()) return;
        const std::string journal = PaymentJournal::PathIn(folder_);
        if (ClosedFolders::Refuses(journal)) return;
        std::string error;
        const std::vector<uint8_t> encoded = PaymentJournal::Encode(entries);
        if (!File::WriteAtomic(journal, std::span<const uint8_t>(encoded), &error, kJournalWrite)) {
            // Without its journal the payment is still written, record by record.
            LogUtility::LogError("payment: journal not written: " + error);
        } else if (stopAfterJournal.load()) {
            // Returns with the journal on disk and no record file touched, the state Replay has to
            // finish.
            return;
        }
        for (size_t k = 0; k < entries.size(); ++k) {
            JournalPart& part = parts_[written[k]];
            const std::vector<uint8_t>& bytes = entries[k].bytes;
            // Borrows locals of this round, so a guard must run it before returning and must not
            // keep it.
            auto write = [&] {
                if (WriteRecord(part.path, bytes) && part.afterWrite) part.afterWrite();
            };
            if (part.guard) {
                if (!part.guard(write))
                    LogUtility::LogWarning("payment: " + part.path + " was removed after the payment; not written");
            } else {
                write();
            }
        }
        File::Remove(journal, &error);
    }

    void TaskCallback() override {
        for (JournalPart& part : parts_)
            if (part.done) part.done();
        parts_.clear();
        if (auto done = std::move(done_)) done();
    }

private:
    std::string folder_;
    std::vector<JournalPart> parts_;
    std::function<void()> done_;
};

}  // namespace

std::string PaymentJournal::PathIn(const std::string& folder) {
    return Trimmed(folder) + "/" + std::string(kFileName);
}

// Layout: magic, count, then for each entry the path size (4 bytes), path, data size (8 bytes) and
// data, and last the checksum of everything before it. One entry with a 3-byte path and 2 data
// bytes takes 4 + 4 + 4 + 3 + 8 + 2 + 4 = 29 bytes.
std::vector<uint8_t> PaymentJournal::Encode(const std::vector<Entry>& entries) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, uint32_t(entries.size()));
    for (const Entry& e : entries) {
        PutU32(out, uint32_t(e.path.size()));
        out.insert(out.end(), e.path.begin(), e.path.end());
        PutU64(out, e.bytes.size());
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    PutU32(out, Fnv1a(out.data(), out.size()));
    return out;
}

std::optional<std::vector<PaymentJournal::Entry>> PaymentJournal::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
    const size_t body = bytes.size() - 4;
    Reader tail{bytes, body, bytes.size()};
    if (tail.U(4) != Fnv1a(bytes.data(), body)) return std::nullopt;
    // Starts after the magic and ends before the checksum, so no entry can reach into it.
    Reader r{bytes, 4, body};
    auto count = r.U(4);
    if (!count || *count == 0 || *count > kMaxParts) return std::nullopt;
    std::vector<Entry> entries;
    for (uint64_t i = 0; i < *count; ++i) {
        auto pathSize = r.U(4);
        if (!pathSize || *pathSize > 4096 || !r.Take(size_t(*pathSize))) return std::nullopt;
        Entry e;
        e.path.assign(reinterpret_cast<const char*>(bytes.data() + r.at), size_t(*pathSize));
        r.at += size_t(*pathSize);
        auto size = r.U(8);
        if (!size || *size > kMaxPartBytes || !r.Take(size_t(*size))) return std::nullopt;
        e.bytes.assign(bytes.begin() + std::ptrdiff_t(r.at), bytes.begin() + std::ptrdiff_t(r.at + size_t(*size)));
        r.at += size_t(*size);
        entries.push_back(std::move(e));
    }
    if (r.at != body) return std::nullopt;
    return entries;
}

int PaymentJournal::Replay(const std::string& folder) {
    const std::string base = Trimmed(folder);
    const std::string journal = PathIn(base);
    if (!File::Exists(journal)) return 0;
    std::string error;
    // The product is 2^32, 64 parts of 64 MiB. It is computed in 64 bits because kMaxPartBytes is
    // uint64_t; 32 bits would give 0.
    auto bytes = File::ReadAllBytes(journal, kMaxParts * kMaxPartBytes, &error);
    std::optional<std::vector<Entry>> entries;
    if (bytes) entries = Decode(*bytes);
    if (!entries) {
        LogUtility::LogError("payment journal " + journal + " is damaged; removed unused " + error);
        File::Remove(journal, &error);
        return 0;
    }
    // All paths are checked before the first write, so one bad path leaves every record file as it
    // was.
    for (const Entry& e : *entries) {
        if (RelativeTo(base, e.path)) continue;
        LogUtility::LogError("payment journal " + journal + " names " + e.path +
                             ", outside its folder; removed unused");
        File::Remove(journal, &error);
        return 0;
    }
    int count = 0;
    // Entries hold whole file contents, so a replay repeated after being cut short writes the same
    // bytes again.
    for (const Entry& e : *entries) {
        const std::string& path = e.path;
        File::CreateDirectories(File::ParentPath(path), &error);
        if (WriteRecord(path, e.bytes)) ++count;
    }
    // Kept when a record could not be written: the next start tries again.
    if (count == int(entries->size())) File::Remove(journal, &error);
    LogUtility::LogWarning("payment journal replayed: " + std::to_string(count) + " record file(s)");
    return count;
}

std::shared_ptr<TaskBase> PaymentJournal::MakeTask(std::string folder, std::vector<JournalPart> parts,
                                                   std::function<void()> done) {
    return std::make_shared<PaymentTask>(std::move(folder), std::move(parts), std::move(done));
}

// Stays in force until called with false: every payment task that writes its journal in between
// stops there, not just one.
void PaymentJournal::StopAfterJournalForTests(bool stop) { stopAfterJournal.store(stop); }

}  // namespace tessavel
