// Writes the decoration-scene bundles and their catalogue into the content folder, laid
// out like the content server's bundle path:
//
//   Tessavel/AssetBundle/Release/1/catalog.json            the catalogue
//   Tessavel/AssetBundle/Release/1/helpscene_<id>.bundle   chapter scene (prefab JSON and its pictures)
//   Tessavel/AssetBundle/Release/1/scenenew_<id>.bundle    story-map covers (before and after, PNG)
//                                                          of every developer scene id but 1 and 2
//   Tessavel/AssetBundle/Release/1/compallleveluipanel.bundle   the stage board (prefab, skeletons, frames)
//   Tessavel/AssetBundle/Release/1/newmerge_<theme>.bundle   a merge theme's six tables and item pictures
//   Tessavel/AssetBundle/Release/1/wabaoitem_<theme>.bundle     the dig event's stickers of a theme
//   Res/Prefabs/UI/HelpScene/Scenes/HelpScene_<1|2>.prefab.json   the scenes shipped with the app
//   Res/Textures/NotAtlas/HelpScene/HelpScene_<1|2>/…              and their pictures
//
// Usage: tessavel_bundlegen --out DIR [--chapters N]   (remote chapters 3..N, default 6)
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../contentgen/Decorations.h"
#include "../contentgen/MergeThemeContent.h"
#include "../contentgen/StoryCovers.h"
#include "../contentgen/WaBaoContent.h"
#include "CompBoardBundle.h"
#include "HelpSceneBundle.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Sha256.h"

namespace fs = std::filesystem;

namespace {

// Copies the encoder's bytes into a std::string, the type bundle entries hold. A string keeps its
// length, so zero bytes inside the PNG survive.
std::string Png(const engine::PixelImage& image) {
    auto encoded = engine::ImageCodec::EncodePng(image);
    return {encoded.bytes.begin(), encoded.bytes.end()};
}

// Creates missing parent folders and replaces an existing file. Binary mode matters because scene
// pictures pass through here as well as JSON, and newline translation would corrupt them. A folder
// that cannot be created throws, while a failed open or write shows up as a false return.
bool WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Writes one archive and then appends its entry to the catalogue. If the write fails it reports
// the error and returns before touching the catalogue, so an entry is added only for an archive
// that was written.
bool AddBundle(const fs::path& folder, nlohmann::json& catalog, const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path file = folder / (name + ".bundle");
    std::string error;
    if (!engine::BundleArchive::Write(file.string(), files, error)) {
        std::cerr << "bundlegen: " << name << ": " << error << "\n";
        return false;
    }
    // The archive is read back from disk because size and hash must describe the .bundle file
    // itself, not the separate files packed into it.
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), {});
    nlohmann::json paths = nlohmann::json::array();
    for (const auto& f : files) paths.push_back(f.first);
    // Each inner pair starts with a string, so the JSON library turns the list into one object.
    // "file" is a bare name, relative to the folder that also holds catalog.json.
    catalog["bundles"].push_back({{"name", name},
                                  {"file", name + ".bundle"},
                                  {"size", data.size()},
                                  {"sha256", engine::Sha256Hex(data)},
                                  {"files", paths}});
    return true;
}

}  // namespace

// Returns 2 for bad arguments before anything is written, 1 if a step failed and 0 otherwise. `ok
// &=` evaluates its right side even when ok is already false, so one failed bundle does not keep
// the later ones from being built.
int main(int argc, char** argv) {
    std::string out;
    int chapters = 6;
    // Arguments are taken as option and value pairs. The bound i + 1 < argc keeps argv[i + 1]
    // valid, so a last option without a value is not read, and an unknown option is skipped
    // together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--chapters") == 0) chapters = std::atoi(argv[i + 1]);
    }
    // atoi gives 0 for text that is not a number, so the lower bound rejects that too.
    if (out.empty() || chapters < 3 || chapters > 59) {
        std::cerr << "usage: tessavel_bundlegen --out DIR [--chapters 3..59]\n";
        return 2;
    }
    const fs::path root(out);
    bool ok = true;
    // These two scenes are written as loose files straight under the output root and get no
    // catalogue entry.
    for (int id = 1; id <= 2; ++id)
        for (const auto& [path, bytes] : bundlegen::HelpSceneFiles(id)) ok &= WriteText(root / path, bytes);
    const fs::path folder = root / "Tessavel/AssetBundle/Release/1";
    fs::create_directories(folder);
    // "bundles" starts as an explicit empty array, to which AddBundle appends in build order.
    nlohmann::json catalog = {{"version", 1}, {"bundles", nlohmann::json::array()}};
    // The upper end is included: --chapters 4 builds helpscene_3 and helpscene_4.
    for (int id = 3; id <= chapters; ++id) {
        const std::string n = std::to_string(id);
        ok &= AddBundle(folder, catalog, "helpscene_" + n, bundlegen::HelpSceneFiles(id));
    }
    // One cover bundle per chapter not shipped, named after its after-cover, so the download of
    // that key brings both pictures.
    for (const contentgen::ChapterSpec& chapter : contentgen::Chapters()) {
        // This loop follows the chapter table, not --chapters, so even --chapters 3 writes the
        // covers of every listed scene above 2.
        if (chapter.sceneId <= 2) continue;
        const std::string n = std::to_string(chapter.sceneId);
        ok &= AddBundle(folder, catalog, "scenenew_" + n,
                        {{contentgen::StoryCoverPath(chapter.sceneId, true) + ".png",
                          Png(contentgen::RenderStoryCover(chapter.sceneId, true))},
                         {contentgen::StoryCoverPath(chapter.sceneId, false) + ".png",
                          Png(contentgen::RenderStoryCover(chapter.sceneId, false))}});
    }
    ok &= AddBundle(folder, catalog, "compallleveluipanel", bundlegen::CompBoardBundleFiles());
    // Each merge theme: its tables, checked against the game's theme rules, and everything under its
    // picture folder.
    for (int theme : contentgen::kMergeThemes) {
        std::vector<std::pair<std::string, std::string>> files;
        const auto tables = contentgen::MergeThemeTables(theme);
        // A fault is printed and makes the exit code 1, but the theme's bundle is still built and
        // listed. The exit code therefore has to be checked before the output is used.
        for (const std::string& fault : contentgen::CheckMergeThemeTables(theme, tables)) {
            std::cerr << "bundlegen: merge tables " << fault << "\n";
            ok = false;
        }
        // The order in which files are collected here is also the order of the "files" list in the
        // catalogue. Tables and other text go in as they are, while pictures are encoded and get
        // their .png ending here.
        for (const auto& table : tables) files.emplace_back(table.path, table.text);
        for (const auto& picture : contentgen::MergeItemPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& picture : contentgen::MergeNoticePictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& picture : contentgen::MergeEndPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& picture : contentgen::MergeDialogPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& picture : contentgen::MergeBoardPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& file : contentgen::MergeBoardFiles(theme)) files.emplace_back(file.path, file.text);
        // Only this theme's bundle carries the farm pictures and files.
        if (theme == 20000) {
            for (const auto& picture : contentgen::MergeFarmPictures(theme))
                files.emplace_back(picture.path + ".png", Png(picture.image));
            for (const auto& file : contentgen::MergeFarmFiles(theme)) files.emplace_back(file.path, file.text);
        }
        for (const auto& picture : contentgen::MergePassPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& file : contentgen::MergeNoticeFiles(theme)) files.emplace_back(file.path, file.text);
        for (const auto& picture : contentgen::MergeBookPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        for (const auto& file : contentgen::MergeBookFiles(theme)) files.emplace_back(file.path, file.text);
        for (const auto& picture : contentgen::MergeShopPictures(theme))
            files.emplace_back(picture.path + ".png", Png(picture.image));
        ok &= AddBundle(folder, catalog, "newmerge_" + std::to_string(theme), files);
    }
    // The dig event's sticker art, one bundle per theme.
    for (int theme : contentgen::wabao::kThemes) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& picture : contentgen::wabao::StickerPictures(theme))
            files.push_back({picture.key + ".png", Png(picture.image)});
        ok &= AddBundle(folder, catalog, "wabaoitem_" + std::to_string(theme), files);
    }
    // Written last, because the entries exist only once the AddBundle calls have run. After a
    // failure it still lists the bundles that succeeded.
    ok &= WriteText(folder / "catalog.json", catalog.dump(2));
    return ok ? 0 : 1;
}
