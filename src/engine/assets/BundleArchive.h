#pragma once
// The file format of a remote bundle: a table of contents followed by the files' bytes.
//
//   "TVBUNDLE"  u32 version (1)  u32 count
//   count × { u32 path length, path bytes, u64 size }
//   the files' bytes, in table order
//
// Numbers are little-endian. Paths are asset keys relative to the content root and are checked
// like keys, so a bundle cannot name a file outside it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct BundleEntry {
    std::string path;
    uint64_t offset = 0;
    uint64_t size = 0;
};

class BundleArchive {
public:
    // Reads and checks the table of contents.
    bool Open(const std::string& file, std::string& error);
    const std::vector<BundleEntry>& entries() const { return entries_; }
    const std::string& file() const { return file_; }
    bool Read(const BundleEntry& entry, std::string& bytes, std::string& error) const;

    static bool Write(const std::string& file, const std::vector<std::pair<std::string, std::string>>& files,
                      std::string& error);

private:
    std::string file_;
    std::vector<BundleEntry> entries_;
};

}  // namespace engine
