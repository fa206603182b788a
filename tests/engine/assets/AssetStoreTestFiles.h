#pragma once
// Test support: a temporary folder of real files, and a capture of the engine log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "support/TempDir.h"

namespace assets_test {

// A temporary folder of real files, removed at the end (support/TempDir.h).
class TempFolder : public engine::testing::TempDir {
public:
    TempFolder() : TempDir("tessavel-assets") {}

    std::string Write(const std::string& rel, const std::string& content) const {
        auto p = std::filesystem::path(path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Collects errors and warnings written to the engine log while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t != engine::LogType::Log) lines_.emplace_back(m);
        });
    }
    ~LogCapture() { engine::Debug::SetSink(previous_); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::string s;
        for (const auto& l : lines_) s += l + "\n";
        return s;
    }
    void Clear() { lines_.clear(); }

private:
    engine::Debug::Sink previous_;
    std::vector<std::string> lines_;
};

}  // namespace assets_test
