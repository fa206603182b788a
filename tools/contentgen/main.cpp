// Writes the default content into a folder laid out like the content server:
//
//   Tessavel/Image/DownLoad/NormalImage/<id>.jpg   level pictures, 2048x2048
//   Tessavel/Image/DownLoad/LittleImage/<id>.jpg   the same pictures, 512x512
//   CREDITS.md, licenses/<name>.txt                the photographs' and the icon font's authors and licences
//   Sprites/<path>.png                             placeholder sprites
//   Sprites/Welcome/<name>.png                     the welcome panel's pictures
//   SoundCommon/<name>.wav, SoundGame/<name>.wav,
//   Music/<name>.wav                               short tones and music loops, under their keys
//   Config/RoundMask/<id>.txt                      shaped-piece templates 0, 1 and 2
//   MaskForRound/<folder>/<Id>.png                 each shaped piece's mask
//   Config/Mask/<id>.txt                           grid piece templates of the shipped difficulties
//   Mask/<id>.png                                  their grid piece mask atlases (MaskAtlas.h)
//   Mask/<id>_little.png                           the little atlases of the grids 3, 4 and 6
//   Config/Levels/LevelDifficulty.json             the difficulty table
//   Config/Levels/TukuaiDifficulty.json            the tile-swap difficulty table
//   MaskTukuai/<shape>/<name>.png                  its tile masks (TukuaiContent.cpp)
//   Config/Levels/RingDifficulty.json              the ring difficulty table
//   MaskRing/Min.png, Max.png, <type>/<i>.png      its ring masks (RingContent.cpp)
//   Config/Levels/BlockDemoBoard.json              the block demo's preset board (BlockDemoBoard.cpp)
//   Config/Decoration/Decoration{Task,Chapter,Level}.txt   the decoration tables (Decorations.h)
//   Config/Levels/LevelList_4.txt                  the gallery: a free row per level picture
//   Config/Levels/LevelList_6.txt                  the main level path's list
//   Config/Levels/LevelList_2.txt                  the daily calendar (DailyCalendar.cpp)
//   Tessavel/Image/DownLoad/*/<daily id>.jpg       the days' pictures, hard links to the gallery's
//   Config/Levels/LevelList_3.txt                  the picture collections (Collections.cpp)
//   Tessavel/Image/DownLoad/*/<collection id>.jpg  their levels' pictures (hard links) and covers
//   Tessavel/Config/Activities/Level_<id>.txt      the path levels' preset boards (MainPathLevels.cpp)
//   Tessavel/Image/DownLoad/*/<path id>.jpg        the path levels' pictures (the gallery's again)
//   StreamingAssets/DownLoad/{NormalImage,LittleImage,Activities}/...   the built-in path levels' files
//   Config/Levels/LevelList_7.txt                  the stage mode's level list (StageLevels.cpp)
//   Config/CompAllLevelGamePlay/{LoopConfig,RewardMap}.txt   its loop table and reward map
//   Tessavel/Image/DownLoad/*/<stage id>.jpg       the stage levels' pictures (the gallery's again)
//   Tessavel/Config/<app version>/Config.bin       the root configuration record
//   TemplateUnit/UnitArray_<256|192>.png           grid-piece edge masks of shader mode (strips of 20)
//   Monopoly/.../Material/<name>.json              material effect descriptions (keys "Assets/Monopoly/...")
//   MainScene/GiftChest/<name>.png, .json          the gift-box chest's pictures, skeleton and state
//   Guide/<name>.png                               the guide hand and the guide character's pictures
//   Ads/House/<kind>/<id>.png, Creatives.json      the house ads' creatives and catalogue (HouseAds.cpp)
//   Sprites/AdBanner/Logo.png                      the banner spacer's wordmark (HouseAds.cpp)
//   DesktopStore/products.json                     the desktop store's console (DesktopStoreCatalogue.cpp)
//   manifest.json                                  every file with its size and MD5
//
// The first level pictures come from the wallpaper collection (Photos.h) when it is installed;
// the ids beyond it, or all of them without it, are generated scenes.
//
// Usage: tessavel_contentgen --out DIR [--pictures N] [--threads N] [--wallpapers DIR]
//                            [--licenses DIR] [--texts DIR]
//
// With --texts (the text tables' folder), a calendar day without its title in a table stops the
// tool: tools/texts/daily_titles.py titles the months still to come.
#include <md5.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ChristmasArt.h"
#include "Generators.h"
#include "MergeThemeContent.h"
#include "MaskAtlas.h"
#include "Photos.h"
#include "TabProfiles.h"
#include "WaBaoContent.h"
#include "engine/assets/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    fs::path root;
    std::mutex mutex;
    std::map<std::string, nlohmann::json> files;
    std::atomic<bool> failed{false};

    // `relative` as a hard link to the file already written at `existing` (same size and MD5).
    void Link(const std::string& existing, const std::string& relative) {
        fs::path path = root / relative;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::remove(path, ec);
        fs::create_hard_link(root / existing, path, ec);
        std::lock_guard lock(mutex);
        auto it = files.find(existing);
        if (ec || it == files.end()) {
            std::cerr << "contentgen: cannot link " << path << " to " << existing << ": " << ec.message() << "\n";
            failed = true;
            return;
        }
        files[relative] = it->second;
    }

    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        fs::path path = root / relative;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::path temp = path;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::cerr << "contentgen: cannot write " << temp << "\n";
                failed = true;
                return;
            }
        }
        fs::rename(temp, path, ec);
        if (ec) {
            std::cerr << "contentgen: cannot write " << path << ": " << ec.message() << "\n";
            failed = true;
            return;
        }
        uint8_t digest[16];
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, bytes.data(), bytes.size());
        MD5Final(digest, &ctx);
        char hex[33];
        for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", digest[i]);
        std::lock_guard lock(mutex);
        files[relative] = {{"size", bytes.size()}, {"md5", hex}};
    }
};

void Encode(Output& out, const std::string& relative, const engine::EncodeResult& result) {
    if (!result.ok()) {
        std::cerr << "contentgen: " << relative << ": " << result.error << "\n";
        out.failed = true;
        return;
    }
    out.Write(relative, result.bytes);
}

void EncodePicture(Output& out, int id, const engine::PixelImage& image, bool little) {
    std::string folder = little ? "LittleImage" : "NormalImage";
    Encode(out, "Tessavel/Image/DownLoad/" + folder + "/" + std::to_string(id) + ".jpg",
           engine::ImageCodec::EncodeJpeg(image, little ? 85 : 90));
}

// When the content is made: SOURCE_DATE_EPOCH when set (a reproducible build), else now.
std::time_t MadeTime() {
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end && end != epoch && *end == '\0' && seconds > 0) return static_cast<std::time_t>(seconds);
    }
    return std::time(nullptr);
}

#ifndef TESSAVEL_CONTENTGEN_LICENSES
#define TESSAVEL_CONTENTGEN_LICENSES ""
#endif

}  // namespace

int main(int argc, char** argv) {
    fs::path root;
    int pictures = 36;
    int threads = 4;
    fs::path wallpapers = "/usr/share/wallpapers";
    fs::path licenses = TESSAVEL_CONTENTGEN_LICENSES;
    fs::path texts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "contentgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out")
            root = value();
        else if (arg == "--pictures")
            pictures = std::stoi(value());
        else if (arg == "--threads")
            threads = std::stoi(value());
        else if (arg == "--wallpapers")
            wallpapers = value();
        else if (arg == "--licenses")
            licenses = value();
        else if (arg == "--texts")
            texts = value();
        else {
            std::cerr
                << "usage: tessavel_contentgen --out DIR [--pictures N] [--threads N] [--wallpapers DIR] "
                   "[--licenses DIR] [--texts DIR]\n";
            return 2;
        }
    }
    if (root.empty() || pictures < 0 || threads < 1) {
        std::cerr << "usage: tessavel_contentgen --out DIR [--pictures N] [--threads N] [--wallpapers DIR] "
                     "[--licenses DIR] [--texts DIR]\n";
        return 2;
    }

    Output out;
    out.root = root;
    contentgen::PhotoScan scan = contentgen::FindPhotos(wallpapers);
    for (const std::string& warning : scan.warnings) std::cerr << "contentgen: warning: " << warning << "\n";
    const int photos = std::min(pictures, static_cast<int>(scan.photos.size()));
    std::vector<char> photoWritten(static_cast<size_t>(photos), 0);

    // Photographs first (the slowest: decode, then both sizes), then the generated pictures for
    // the ids beyond them, then sprites and sounds, spread over the threads.
    const int sceneJobs = (pictures - photos) * 2;
    const int spriteCount = static_cast<int>(contentgen::Sprites().size());
    const int soundCount = static_cast<int>(contentgen::Sounds().size());
    const int jobs = photos + sceneJobs + spriteCount + soundCount;
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int job; (job = next.fetch_add(1)) < jobs;) {
            if (job < photos) {
                const int id = job + 1;
                contentgen::PhotoPictures made = contentgen::RenderPhoto(scan.photos[job]);
                if (made.error.empty()) {
                    EncodePicture(out, id, made.normal, false);
                    EncodePicture(out, id, made.little, true);
                    photoWritten[job] = 1;
                } else {
                    // A damaged wallpaper costs its level the photograph, not the build.
                    std::cerr << "contentgen: warning: " << made.error << "; level " << id
                              << " gets a generated picture\n";
                    EncodePicture(out, id, contentgen::RenderScene(id, 2048), false);
                    EncodePicture(out, id, contentgen::RenderScene(id, 512), true);
                }
            } else if (job < photos + sceneJobs) {
                int id = photos + (job - photos) / 2 + 1;
                bool little = (job - photos) % 2 == 1;
                EncodePicture(out, id, contentgen::RenderScene(id, little ? 512 : 2048), little);
            } else if (job < photos + sceneJobs + spriteCount) {
                const auto& spec = contentgen::Sprites()[job - photos - sceneJobs];
                Encode(out, "Sprites/" + spec.path + ".png",
                       engine::ImageCodec::EncodePng(contentgen::RenderSprite(spec)));
            } else {
                const auto& spec = contentgen::Sounds()[job - photos - sceneJobs - spriteCount];
                out.Write(spec.path + ".wav", contentgen::RenderWav(spec));
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (out.failed) return 1;
    for (const auto& material : contentgen::Materials())
        out.Write(material.path + ".json", std::vector<uint8_t>(material.json.begin(), material.json.end()));
    for (const auto& file : contentgen::LevelFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& file : contentgen::MainPathLevelFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    // The path and stage levels show the gallery's pictures again under their own ids; the path's
    // built-in rows' pictures ship in the package folder too.
    auto copyPictures = [&](const char* what, int count, int (*idOf)(int), int (*pictureOf)(int, int),
                            int builtIn) {
        for (int index = 0; pictures > 0 && index < count; ++index)
            for (const char* folder : {"NormalImage", "LittleImage"}) {
                const std::string from = "Tessavel/Image/DownLoad/" + std::string(folder) + "/" +
                                         std::to_string(pictureOf(index, pictures)) + ".jpg";
                std::ifstream in(root / from, std::ios::binary);
                const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
                if (bytes.empty()) {
                    std::cerr << "contentgen: cannot read " << from << " for the " << what << "\n";
                    return false;
                }
                const std::string name = std::string(folder) + "/" + std::to_string(idOf(index)) + ".jpg";
                out.Write("Tessavel/Image/DownLoad/" + name, bytes);
                if (index < builtIn) out.Write("StreamingAssets/DownLoad/" + name, bytes);
            }
        return true;
    };
    if (!copyPictures("main path", contentgen::kMainPathLevelCount, contentgen::MainPathLevelId,
                      contentgen::MainPathPicture, contentgen::kMainPathBuiltInLevels) ||
        !copyPictures("stage levels", contentgen::kStageLevelCount, contentgen::StageLevelId, contentgen::StagePicture,
                      0))
        return 1;
    try {
        const contentgen::TukuaiContent tukuai = contentgen::BuildTukuaiContent();
        out.Write(tukuai.table.path, std::vector<uint8_t>(tukuai.table.text.begin(), tukuai.table.text.end()));
        for (const auto& mask : tukuai.masks) Encode(out, mask.path, engine::ImageCodec::EncodePng(mask.image));
    } catch (const std::exception& e) {
        std::cerr << "contentgen: tile-swap content: " << e.what() << "\n";
        return 1;
    }
    try {
        const contentgen::RingContent rings = contentgen::BuildRingContent();
        out.Write(rings.table.path, std::vector<uint8_t>(rings.table.text.begin(), rings.table.text.end()));
        for (const auto& mask : rings.masks) Encode(out, mask.path, engine::ImageCodec::EncodePng(mask.image));
    } catch (const std::exception& e) {
        std::cerr << "contentgen: ring content: " << e.what() << "\n";
        return 1;
    }
    // The daily calendar: every day a gallery picture again, hard-linked under the day's id.
    std::vector<std::pair<int, int>> monthPictures;
    {
        const std::time_t made = MadeTime();
        std::tm local{};
        gmtime_r(&made, &local);
        const std::vector<contentgen::DailyDay> days = contentgen::DailyDays(local.tm_year + 1900, local.tm_mon + 1);
        if (!texts.empty()) {
            const std::string untitled = contentgen::UntitledDailyDays(days, texts);
            if (!untitled.empty()) {
                std::cerr << "contentgen: " << untitled
                          << "; run tools/texts/daily_titles.py to title the calendar's months\n";
                return 1;
            }
        }
        for (const contentgen::DailyDay& d : days)
            for (const char* folder : {"NormalImage", "LittleImage"}) {
                if (pictures == 0) break;
                const std::string base = "Tessavel/Image/DownLoad/" + std::string(folder) + "/";
                out.Link(base + std::to_string(contentgen::DailyPicture(d.index, pictures)) + ".jpg",
                         base + std::to_string(contentgen::DailyLevelId(d.year, d.month, d.day)) + ".jpg");
            }
        if (out.failed) return 1;
        const contentgen::TextFile table = contentgen::DailyCalendarFile(days);
        out.Write(table.path, std::vector<uint8_t>(table.text.begin(), table.text.end()));
        // The month pictures of the new rules' months, drawn in both sizes over the threads.
        monthPictures = contentgen::MonthPictureMonths(days);
        std::atomic<size_t> nextMonth{0};
        auto drawMonths = [&] {
            for (size_t job; (job = nextMonth.fetch_add(1)) < monthPictures.size() * 2;) {
                const auto [year, month] = monthPictures[job / 2];
                const bool little = job % 2 == 1;
                EncodePicture(out, contentgen::MonthPictureId(year, month),
                              contentgen::MonthPicture(year, month, little ? 512 : 2048), little);
            }
        };
        std::vector<std::thread> drawers;
        for (int i = 0; i < threads; ++i) drawers.emplace_back(drawMonths);
        for (auto& t : drawers) t.join();
        if (out.failed) return 1;
        // Each of those months' announcement picture, found by its key without the "Assets/" the store drops.
        for (const auto& [year, month] : monthPictures)
            Encode(out, "Textures/Texture/Daily/daily_frame_img_01_" + std::to_string(year) + "_" +
                            std::to_string(month) + ".png",
                   engine::ImageCodec::EncodePng(contentgen::NewMonthPicture(year, month, 820)));
        if (out.failed) return 1;
    }
    // The collections: each level a gallery picture again, hard-linked under its id, and each
    // group's cover a collage of four of its pictures in both sizes.
    for (const contentgen::CollectionGroup& g : contentgen::CollectionGroups()) {
        if (pictures == 0) break;
        for (const char* folder : {"NormalImage", "LittleImage"}) {
            const std::string base = "Tessavel/Image/DownLoad/" + std::string(folder) + "/";
            std::vector<engine::PixelImage> parts;
            for (int n = 1; n <= g.levels; ++n) {
                const std::string from = base + std::to_string(contentgen::CollectionPicture(g.type, n, pictures)) + ".jpg";
                out.Link(from, base + std::to_string(contentgen::CollectionLevelId(g.type, n)) + ".jpg");
                if (parts.size() >= 4 || (n != 1 && n != 2 && n != 4 && n != 7)) continue;
                std::ifstream in(root / from, std::ios::binary);
                const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
                engine::DecodeResult decoded = engine::ImageCodec::Decode(bytes);
                if (!decoded.ok()) {
                    std::cerr << "contentgen: cannot read " << from << " for a collection cover\n";
                    return 1;
                }
                parts.push_back(std::move(decoded.image));
            }
            const bool little = std::string(folder) == "LittleImage";
            EncodePicture(out, contentgen::CollectionCoverId(g.type),
                          contentgen::CollectionCover(parts, little ? 512 : 2048), little);
        }
    }
    if (out.failed) return 1;
    {
        const contentgen::TextFile table = contentgen::CollectionsFile();
        out.Write(table.path, std::vector<uint8_t>(table.text.begin(), table.text.end()));
    }
    std::vector<contentgen::TextFile> startupTables = contentgen::DecorationFiles();
    startupTables.push_back(contentgen::GalleryFile(pictures, monthPictures));
    startupTables.push_back(contentgen::MainPathListFile());
    for (auto& file : contentgen::StageModeFiles()) startupTables.push_back(std::move(file));
    startupTables.push_back(contentgen::FunctionUnlockFile());
    startupTables.push_back(contentgen::DailyTaskListFile());
    startupTables.push_back(contentgen::BlockDemoBoardFile());
    startupTables.push_back(contentgen::NickNamesFile());
    for (const auto& file : startupTables)
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& sprite : contentgen::WelcomeSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::HouseAdSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::AdBannerSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    const contentgen::TextFile houseAds = contentgen::HouseAdCatalogueFile();
    out.Write(houseAds.path, std::vector<uint8_t>(houseAds.text.begin(), houseAds.text.end()));
    for (const auto& sprite : contentgen::HelpGameRoleSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::HelpGameShapeSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::HomeSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::DailyBonusSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::DailyTaskSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::CollectionsSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::UiPanelSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::AccountSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::DifficultySprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::StageNoticeSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::GuideSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::StoryMapSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    const contentgen::TextFile badge = contentgen::StoryMapBadgeSkeletonFile();
    out.Write(badge.path, std::vector<uint8_t>(badge.text.begin(), badge.text.end()));
    for (const auto& sprite : contentgen::ButterflySprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& sprite : contentgen::ContinueSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& picture : contentgen::MergeShopSharedPictures())
        Encode(out, picture.path + ".png", engine::ImageCodec::EncodePng(picture.image));
    for (const auto& sprite : contentgen::DailySprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& file : contentgen::DailySkeletonFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& file : contentgen::BoardViewFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& file : contentgen::ComboFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& mask : contentgen::AreaMasks())
        Encode(out, "Area/" + std::to_string(mask.id) + "_" + std::to_string(mask.area) + ".png",
               engine::ImageCodec::EncodePng(contentgen::RenderAreaMask(mask)));
    const contentgen::TextFile hand = contentgen::HandSkeletonFile();
    out.Write(hand.path, std::vector<uint8_t>(hand.text.begin(), hand.text.end()));
    const contentgen::TextFile finger = contentgen::FingerSkeletonFile();
    out.Write(finger.path, std::vector<uint8_t>(finger.text.begin(), finger.text.end()));
    const contentgen::TextFile stamp = contentgen::StampSkeletonFile();
    out.Write(stamp.path, std::vector<uint8_t>(stamp.text.begin(), stamp.text.end()));
    const contentgen::TextFile finishPiece = contentgen::FinishPieceSkeletonFile();
    out.Write(finishPiece.path, std::vector<uint8_t>(finishPiece.text.begin(), finishPiece.text.end()));
    for (const auto& sprite : contentgen::HelpSceneSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& file : contentgen::HelpSceneFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    // The level pass: its periods up to a year after the build, and its pictures.
    {
        const std::time_t made = MadeTime();
        std::tm utc{};
        gmtime_r(&made, &utc);
        const contentgen::TextFile table =
            contentgen::LevelPassTableFile(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
        out.Write(table.path, std::vector<uint8_t>(table.text.begin(), table.text.end()));
        for (const auto& sprite : contentgen::LevelPassSprites())
            Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    }
    // The shop and the sale.
    for (const auto& sprite : contentgen::ShopSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& file : contentgen::ShopFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& sprite : contentgen::GiftChestSprites())
        Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
    for (const auto& file : contentgen::GiftChestFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    contentgen::BinaryFile rootConfig = contentgen::RootConfigFile();
    if (rootConfig.path.empty()) {
        std::cerr << "contentgen: cannot write the root configuration record\n";
        return 1;
    }
    out.Write(rootConfig.path, rootConfig.bytes);
    const contentgen::TextFile remoteConfig = contentgen::RemoteConfigFile();
    out.Write(remoteConfig.path, std::vector<uint8_t>(remoteConfig.text.begin(), remoteConfig.text.end()));
    const contentgen::TextFile storeCatalogue = contentgen::DesktopStoreCatalogueFile();
    out.Write(storeCatalogue.path, std::vector<uint8_t>(storeCatalogue.text.begin(), storeCatalogue.text.end()));
    // The live events' schedule and their avatars and frames.
    {
        const contentgen::TextFile schedule = contentgen::LoopActivityTableFile();
        out.Write(schedule.path, std::vector<uint8_t>(schedule.text.begin(), schedule.text.end()));
        for (const auto& sprite : contentgen::LoopActivitySprites())
            Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
        for (const auto& sprite : contentgen::MergeButtonIconSprites())
            Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
        for (const contentgen::TextFile& skeleton : contentgen::MergeButtonIconSkeletons())
            out.Write(skeleton.path, std::vector<uint8_t>(skeleton.text.begin(), skeleton.text.end()));
        for (const auto& sprite : contentgen::MergeGiftButtonIconSprites())
            Encode(out, sprite.key + ".png", engine::ImageCodec::EncodePng(sprite.image));
        for (const contentgen::TextFile& skeleton : contentgen::MergeGiftButtonIconSkeletons())
            out.Write(skeleton.path, std::vector<uint8_t>(skeleton.text.begin(), skeleton.text.end()));
    }
    // The dice board event's maps and pass ladder.
    for (const contentgen::TextFile& table : {contentgen::ChristmasMapTableFile(), contentgen::ChristmasPassTableFile()})
        out.Write(table.path, std::vector<uint8_t>(table.text.begin(), table.text.end()));
    // Its buttons', dialogs' and fly panel's pictures and the event button's skeleton.
    for (const auto& picture : contentgen::christmas::Pictures())
        Encode(out, picture.key + ".png", engine::ImageCodec::EncodePng(picture.image));
    {
        const contentgen::christmas::File skeleton = contentgen::christmas::IconSkeleton();
        out.Write(skeleton.path, std::vector<uint8_t>(skeleton.text.begin(), skeleton.text.end()));
    }
    // The board screen's pictures and skeletons.
    for (const auto& picture : contentgen::christmas::BoardPictures())
        Encode(out, picture.key + ".png", engine::ImageCodec::EncodePng(picture.image));
    for (const auto& skeleton : contentgen::christmas::BoardSkeletons())
        out.Write(skeleton.path, std::vector<uint8_t>(skeleton.text.begin(), skeleton.text.end()));
    // The dig event's tables, its home buttons' icons and its cells' art.
    for (const auto& file : contentgen::wabao::TableFiles())
        out.Write(file.path, std::vector<uint8_t>(file.text.begin(), file.text.end()));
    for (const auto& picture : contentgen::wabao::ShippedPictures())
        Encode(out, picture.key + ".png", engine::ImageCodec::EncodePng(picture.image));
    for (const auto& picture : contentgen::wabao::EventPopupPictures())
        Encode(out, picture.key + ".png", engine::ImageCodec::EncodePng(picture.image));
    for (int size : {256, 192})
        Encode(out, "TemplateUnit/UnitArray_" + std::to_string(size) + ".png",
               engine::ImageCodec::EncodePng(contentgen::tabs::RenderUnitArray(size)));

    std::vector<contentgen::Credit> credits;
    std::vector<std::string> licenseFiles;
    for (int i = 0; i < photos; ++i) {
        if (!photoWritten[i]) continue;
        credits.push_back({i + 1, scan.photos[i]});
        for (const std::string& file : scan.photos[i].licenseFiles)
            if (std::find(licenseFiles.begin(), licenseFiles.end(), file) == licenseFiles.end())
                licenseFiles.push_back(file);
    }
    for (const std::string& file : licenseFiles) {
        std::ifstream in(licenses / file, std::ios::binary);
        std::vector<uint8_t> text((std::istreambuf_iterator<char>(in)), {});
        if (!in.is_open() || text.empty()) {
            std::cerr << "contentgen: cannot read the licence text " << (licenses / file) << "\n";
            return 1;
        }
        out.Write("licenses/" + file, text);
    }
    std::string creditsText = contentgen::CreditsMarkdown(credits, pictures);
    // The colour icons come from the emoji font (tools/contentgen/Art.cpp), under its own licence.
    {
        const std::string ofl = "OFL-1.1.txt";
        std::ifstream in(licenses / ofl, std::ios::binary);
        std::vector<uint8_t> text((std::istreambuf_iterator<char>(in)), {});
        if (!in.is_open() || text.empty()) {
            std::cerr << "contentgen: cannot read the licence text " << (licenses / ofl) << "\n";
            return 1;
        }
        out.Write("licenses/" + ofl, text);
        creditsText +=
            "\n# Icon credits\n\n"
            "The colour icons (coin, star, puzzle piece, gift, padlock, gear, eye, light bulb, magnet, "
            "trophy, dice, brush and the others) are emoji of Noto Color Emoji (Debian package "
            "`fonts-noto-color-emoji`), Copyright 2013-2017 Google Inc., used under the SIL Open Font "
            "License 1.1 ([OFL-1.1.txt](licenses/OFL-1.1.txt)). Every other sprite is drawn by "
            "`tools/contentgen`, `tools/atlasgen` and `tools/bundlegen`.\n";
    }
    out.Write("CREDITS.md", std::vector<uint8_t>(creditsText.begin(), creditsText.end()));
    // Shaped-piece templates with their masks, one thread per difficulty.
    std::vector<std::thread> round;
    for (const auto& spec : contentgen::RoundDifficulties())
        round.emplace_back([&out, &spec] {
            try {
                contentgen::RoundTemplateContent content = contentgen::BuildRoundTemplate(spec);
                out.Write(content.path, std::vector<uint8_t>(content.json.begin(), content.json.end()));
                for (const auto& mask : content.masks)
                    Encode(out, mask.path, engine::ImageCodec::EncodePng(mask.image));
            } catch (const std::exception& e) {
                std::cerr << "contentgen: shaped template " << spec.difficulty << ": " << e.what() << "\n";
                out.failed = true;
            }
        });
    for (auto& t : round) t.join();
    if (out.failed) return 1;
    // Grid piece mask atlases, one thread per difficulty.
    std::vector<std::thread> atlases;
    for (const auto& difficulty : tessavel::gridtemplate::Difficulties())
        for (bool little : {false, true}) {
            if (little && contentgen::maskatlas::LittleAtlasSide(difficulty.id) == 0) continue;
            atlases.emplace_back([&out, &difficulty, little] {
                try {
                    contentgen::maskatlas::AtlasFile file = contentgen::maskatlas::Build(difficulty, little);
                    Encode(out, file.path, file.png);
                } catch (const std::exception& e) {
                    std::cerr << "contentgen: mask atlas " << difficulty.id << (little ? " little" : "") << ": "
                              << e.what() << "\n";
                    out.failed = true;
                }
            });
        }
    for (auto& t : atlases) t.join();
    if (out.failed) return 1;

    nlohmann::json manifest = {{"pictures", pictures}, {"files", out.files}};
    std::string text = manifest.dump(1);
    out.Write("manifest.json", std::vector<uint8_t>(text.begin(), text.end()));
    return out.failed ? 1 : 0;
}
