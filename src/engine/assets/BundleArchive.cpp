/*
 * Reads and writes bundle files: Open parses the table and works out where each file's bytes lie,
 * Read fetches one entry by that position, and Write produces the same layout. Offsets are not
 * stored but summed from the sizes, so table order and data order must agree. Open fills the entry
 * list only after every check has passed, and Read opens the archive anew on each call.
 */
#include "engine/assets/BundleArchive.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/AssetKey.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxEntries = 100000;
constexpr uint32_t kMaxPath = 1024;

// Assembled byte by byte, so the result doesn't depend on the host's byte order: 01 02 00 00 gives
// 1 + 2 * 256 = 513.
bool ReadU32(std::istream& in, uint32_t& v) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool ReadU64(std::istream& in, uint64_t& v) {
    uint32_t lo, hi;
    if (!ReadU32(in, lo) || !ReadU32(in, hi)) return false;
    v = uint64_t(hi) << 32 | lo;
    return true;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, uint64_t v) {
    PutU32(out, static_cast<uint32_t>(v));
    PutU32(out, static_cast<uint32_t>(v >> 32));
}

}  // namespace

bool BundleArchive::Open(const std::string& file, std::string& error) {
    file_ = file;
    entries_.clear();
    std::error_code ec;
    uint64_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return error = "cannot read " + file, false;
    std::ifstream in(file, std::ios::binary);
    char magic[8];
    if (!in.read(magic, 8) || !std::equal(magic, magic + 8, kMagic))
        return error = file + ": not a bundle", false;
    uint32_t version, count;
    if (!ReadU32(in, version) || version != kVersion) return error = file + ": unknown bundle version", false;
    // Capped before the reserve below, so a damaged count can't ask for a huge allocation.
    if (!ReadU32(in, count) || count > kMaxEntries) return error = file + ": bad entry count", false;
    std::set<std::string> seen;
    std::vector<BundleEntry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t len;
        if (!ReadU32(in, len) || len == 0 || len > kMaxPath) return error = file + ": bad entry name", false;
        std::string raw(len, '\0');
        BundleEntry e;
        if (!in.read(raw.data(), len) || !ReadU64(in, e.size))
            return error = file + ": truncated table", false;
        std::string why;
        if (!NormalizeKey(raw, e.path, why)) return error = file + ": entry refused (" + why + ")", false;
        // Checked on the normalised path, so two raw names that normalise alike are refused as
        // well.
        if (!seen.insert(e.path).second) return error = file + ": entry \"" + e.path + "\" twice", false;
        entries.push_back(std::move(e));
    }
    // The data starts where the table ends. A single entry with a 5-byte path makes 16 + 4 + 5 + 8
    // = 33 bytes, so its data begins at offset 33.
    uint64_t offset = static_cast<uint64_t>(in.tellg());
    for (auto& e : entries) {
        // The size is tested first so that the subtraction can't wrap, and no sum is formed that
        // could overflow. With a 100-byte file, offset 40 and size 70, 40 > 30 refuses the entry.
        if (e.size > fileSize || offset > fileSize - e.size) return error = file + ": truncated data", false;
        e.offset = offset;
        offset += e.size;
    }
    if (offset != fileSize) return error = file + ": trailing bytes", false;
    entries_ = std::move(entries);
    return true;
}

bool BundleArchive::Read(const BundleEntry& entry, std::string& bytes, std::string& error) const {
    std::ifstream in(file_, std::ios::binary);
    if (!in.seekg(static_cast<std::streamoff>(entry.offset))) return error = "cannot read " + file_, false;
    bytes.assign(entry.size, '\0');
    if (entry.size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(entry.size)))
        return error = "cannot read " + entry.path + " from " + file_, false;
    return true;
}

bool BundleArchive::Write(const std::string& file,
                          const std::vector<std::pair<std::string, std::string>>& files, std::string& error) {
    std::string head(kMagic, 8);
    PutU32(head, kVersion);
    PutU32(head, static_cast<uint32_t>(files.size()));
    for (const auto& [path, data] : files) {
        std::string normal, why;
        if (!NormalizeKey(path, normal, why))
            return error = "entry \"" + path + "\" refused (" + why + ")", false;
        PutU32(head, static_cast<uint32_t>(normal.size()));
        head += normal;
        PutU64(head, data.size());
    }
    // Opened only after every path has been accepted, so a refused entry leaves an existing file
    // untouched.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    for (const auto& f : files) out.write(f.second.data(), static_cast<std::streamsize>(f.second.size()));
    out.close();
    // Tested after close, which flushes, so a late write error is reported too.
    if (!out) return error = "cannot write " + file, false;
    return true;
}

}  // namespace engine
