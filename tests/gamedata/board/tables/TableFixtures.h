#pragma once
// What the board table tests share: a fresh table manager loaded from the text a test writes,
// and an image of the generated content decoded from the file the store finds for its key.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "gamedata/records/SteppedContentTest.h"

namespace tessavel::testing {

template <class Manager>
class TableLoadTest : public SteppedContentTest {
protected:
    // Writes the table (unless null) and loads it into a fresh manager; false when the callback
    // never ran, or ran more than once.
    bool Load(const char* text) {
        if (text) WriteContent(std::string(Manager::TableKey) + ".txt", text);
        manager_ = Manager{};
        int called = 0;
        manager_.LoadData([&] { ++called; });
        bool done = StepUntil([&] { return called > 0; });
        // One more frame: a second call would show.
        frames_.Step();
        return done && called == 1;
    }

    Manager manager_;
};

// The PNG under `key`, decoded; none when the store finds no PNG for it or it does not decode.
inline std::optional<engine::PixelImage> ContentImage(const std::string& key) {
    auto location = engine::AssetStore::Instance().Locate(key);
    if (!location || std::filesystem::path(location->file).extension() != ".png") return std::nullopt;
    std::ifstream in(location->file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodeResult decoded = engine::ImageCodec::Decode(bytes);
    if (!decoded.ok()) return std::nullopt;
    return decoded.image;
}

}  // namespace tessavel::testing
