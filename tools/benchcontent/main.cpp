// Writes the level-launch benchmark's content folder: the default content with its Six difficulty
// (the difficulty dialog's first choice) cut as a 45 x 45 grid, so a tap on a gallery picture and
// a start at the dialog's first choice opens a board of 2,025 pieces. Only three files differ from
// the default content; every other file is a hard link to it:
//
//   Config/Levels/LevelDifficulty.json   the shipped table with the Six row at 45 x 45
//   Config/Mask/0.txt                    the 45 x 45 piece templates (the Six seed)
//   Mask/0.png                           their mask atlas, 3060 x 3060 (68 pixels a piece)
//
// Usage: tessavel_benchcontent --base DIR --out DIR
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "../contentgen/Generators.h"
#include "../contentgen/MaskAtlas.h"
#include "board/core/GridTemplate.h"

namespace fs = std::filesystem;
namespace grid = tessavel::gridtemplate;

namespace {

constexpr int kDifficulty = 0;  // Six
constexpr int kSide = 45;
// The side of the finest shipped atlases, a whole number of pixels per piece at 45 (68).
constexpr int kAtlasSide = 3060;

const std::set<std::string>& Replaced() {
    static const std::set<std::string> paths = {
        "Config/Levels/LevelDifficulty.json",
        "Config/Mask/" + std::to_string(kDifficulty) + ".txt",
        "Mask/" + std::to_string(kDifficulty) + ".png",
    };
    return paths;
}

bool IsReplaced(const std::string& relative) {
    return Replaced().count(relative) != 0;
}

// Mirrors base/relative into out/relative: real folders (the asset store does not follow links),
// each file hard-linked (copied where no link can be made), the replaced files left out.
bool Mirror(const fs::path& base, const fs::path& out, const std::string& relative) {
    std::error_code ec;
    fs::create_directories(out / relative, ec);
    if (ec) {
        std::cerr << "benchcontent: cannot make " << (out / relative) << ": " << ec.message() << "\n";
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(base / relative, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string child = relative.empty() ? name : relative + "/" + name;
        if (IsReplaced(child)) continue;
        if (entry.is_directory()) {
            if (!Mirror(base, out, child)) return false;
            continue;
        }
        fs::create_hard_link(entry.path(), out / child, ec);
        if (ec) fs::copy_file(entry.path(), out / child, ec);
        if (ec) {
            std::cerr << "benchcontent: cannot link " << (out / child) << ": " << ec.message() << "\n";
            return false;
        }
    }
    if (ec) {
        std::cerr << "benchcontent: cannot read " << (base / relative) << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::cerr << "benchcontent: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool Write(const fs::path& root, const contentgen::TextFile& file) {
    return Write(root / file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    fs::path base, out;
    bool usage = argc != 5;
    for (int i = 1; !usage && i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--base")
            base = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
        else
            usage = true;
    }
    if (usage || base.empty() || out.empty()) {
        std::cerr << "usage: tessavel_benchcontent --base DIR --out DIR\n";
        return 2;
    }
    if (!fs::is_regular_file(base / "Config/Levels/LevelDifficulty.json")) {
        std::cerr << "benchcontent: " << base << " holds no default content\n";
        return 1;
    }
    std::error_code ec;
    fs::remove_all(out, ec);
    if (!Mirror(base, out, "")) return 1;

    std::vector<grid::Difficulty> difficulties = grid::Difficulties();
    const std::uint64_t seed = grid::SeedOf(kDifficulty);
    for (grid::Difficulty& d : difficulties)
        if (d.id == kDifficulty) d.size = kSide;
    if (!Write(out, {"Config/Mask/" + std::to_string(kDifficulty) + ".txt", grid::Json(kSide, kSide, seed)}))
        return 1;
    try {
        const engine::PixelImage atlas =
            contentgen::maskatlas::Render(grid::Cells(kSide, kSide, seed), kSide, kSide, kAtlasSide);
        const engine::EncodeResult png = contentgen::maskatlas::EncodeFastPng(atlas);
        if (!png.ok()) {
            std::cerr << "benchcontent: mask atlas: " << png.error << "\n";
            return 1;
        }
        if (!Write(out / ("Mask/" + std::to_string(kDifficulty) + ".png"), png.bytes)) return 1;
    } catch (const std::exception& e) {
        std::cerr << "benchcontent: mask atlas: " << e.what() << "\n";
        return 1;
    }
    // The table last: the build takes it for the folder's stamp.
    return Write(out, contentgen::DifficultyTableFile(difficulties)) ? 0 : 1;
}
