#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
//
// It is removed also when the test process aborts while the folder lives (a failed check under the
// sanitizers, an expected death whose child process ran the fixture's set-up): a handler of SIGABRT
// removes every live folder before the process dies.
#include <string>

namespace engine::testing {

class TempDir {
public:
    // `prefix` names the folder: "<prefix>-XXXXXX" under the temporary folder.
    explicit TempDir(const std::string& prefix = "tessavel-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    int slot_ = -1;  // in the abort handler's table, -1 when the table was full
};

}  // namespace engine::testing
