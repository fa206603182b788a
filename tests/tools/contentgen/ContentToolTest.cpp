// Runs the built content tool on fixture collections and reads what it wrote.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Fixtures.h"
#include "engine/assets/ImageCodec.h"
#include "support/TempDir.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;
using engine::Color32;
using namespace contentgen::testing;

// status keeps what std::system returns and stays -1 if nothing ran. On POSIX systems that value
// is a wait status, not the bare exit code, so the tests compare it only with 0.
struct ToolRun {
    int status = -1;
    std::string stderrText;
};

// Googletest builds a new fixture object for each test, so collections and output are not shared
// between tests. The paths are only computed here: a test that writes nothing under wallpapers
// runs the tool against a collection it never made.
class ContentToolTest : public ::testing::Test {
protected:
    // Has to be declared before the two paths below: members are initialised in declaration order,
    // and both read temp.path().
    engine::testing::TempDir temp;
    fs::path wallpapers = fs::path(temp.path()) / "wallpapers";
    fs::path out = fs::path(temp.path()) / "content";

    // Runs the tool to its end through the shell, so the output folder and the log can be read as
    // soon as this returns. The caller checks status; a failing run is not reported here.
    ToolRun Generate(int pictures) {
        const fs::path log = fs::path(temp.path()) / "stderr.txt";
        // The single quotes let the paths hold spaces. Only stderr is redirected to the log, which
        // is where the tests look for warnings.
        const std::string command = std::string("'") + TESSAVEL_CONTENTGEN_EXE + "' --out '" + out.string() +
                                    "' --pictures " + std::to_string(pictures) +
                                    " --threads 2 --wallpapers '" + wallpapers.string() + "' --licenses '" +
                                    TESSAVEL_CONTENTGEN_LICENSES + "' 2>'" + log.string() + "'";
        ToolRun run;
        run.status = std::system(command.c_str());
        run.stderrText = ReadFile(log);
        return run;
    }

    // Decodes one written level picture. A failed decode is recorded with EXPECT, because
    // googletest's fatal ASSERT needs a function returning void; the caller then goes on with
    // whatever image the result holds.
    engine::PixelImage Picture(const std::string& folder, int id) {
        const std::string bytes =
            ReadFile(out / "Tessavel/Image/DownLoad" / folder / (std::to_string(id) + ".jpg"));
        // The span only views the string's memory, so bytes has to outlive this call. ReadFile
        // yields an empty string for a missing picture, which arrives here as an empty span.
        engine::DecodeResult decoded = engine::ImageCodec::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(decoded.ok()) << folder << "/" << id << ": " << decoded.error;
        return decoded.image;
    }

    // Level ids start at 1 and include the last one, so 2 reads 1.jpg and 2.jpg from both folders.
    // Pictures beyond the count are not looked for.
    void ExpectLevelPictures(int pictures) {
        for (int id = 1; id <= pictures; ++id) {
            const engine::PixelImage normal = Picture("NormalImage", id), little = Picture("LittleImage", id);
            EXPECT_EQ(normal.width, 2048) << id;
            EXPECT_EQ(normal.height, 2048) << id;
            EXPECT_EQ(little.width, 512) << id;
            EXPECT_EQ(little.height, 512) << id;
        }
    }

    // Level id -> the CREDITS.md table row ("| <id> | title | ...").
    std::map<int, std::string> CreditRows() {
        std::map<int, std::string> rows;
        std::istringstream lines(ReadFile(out / "CREDITS.md"));
        // A digit in the third character tells a level row from the table's heading and separator:
        // "| 1 | Forest path" passes, "| ---" does not. The length test comes first so that
        // line[2] exists, and stoi stops at the space after the id. If an id came twice, the later
        // row would win.
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 2 && line.compare(0, 2, "| ") == 0 &&
                std::isdigit(static_cast<unsigned char>(line[2])))
                rows[std::stoi(line.substr(2))] = line;
        return rows;
    }

    // The licence files a row links to, "(licenses/<file>)".
    static std::set<std::string> Links(const std::string& row) {
        std::set<std::string> files;
        const std::string open = "(licenses/";
        // Each round moves past the opening text and takes everything up to the next closing
        // bracket, so "[GPL-3.txt](licenses/GPL-3.txt)" gives "GPL-3.txt". The set folds repeated
        // links into one.
        for (size_t at = 0; (at = row.find(open, at)) != std::string::npos;) {
            at += open.size();
            files.insert(row.substr(at, row.find(')', at) - at));
        }
        return files;
    }

    // Counts matches that do not overlap and respects case; "warnings" counts as "warning" too.
    // The word must not be empty, since the search advances by its length.
    static int Count(const std::string& text, const std::string& word) {
        int n = 0;
        for (size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += word.size()) ++n;
        return n;
    }
};

// Nothing is written under wallpapers, so the run has no photograph to use. That must still be a
// success, with both levels filled.
TEST_F(ContentToolTest, WithoutTheCollectionWritesGeneratedPicturesAfterOneWarning) {
    const ToolRun run = Generate(2);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(Count(run.stderrText, "warning"), 1) << run.stderrText;
    ExpectLevelPictures(2);
    EXPECT_TRUE(fs::exists(out / "CREDITS.md"));
    // Generated pictures get no numbered row, so the table holds none here although two levels
    // were written.
    EXPECT_TRUE(CreditRows().empty());
    // No photograph's licence; the icon font's always ships, and the credits name it.
    std::set<std::string> licences;
    for (const auto& entry : fs::directory_iterator(out / "licenses")) licences.insert(entry.path().filename().string());
    // Comparing whole sets also fails on an extra file, not just on a missing one.
    EXPECT_EQ(licences, (std::set<std::string>{"OFL-1.1.txt"}));
    EXPECT_EQ(ReadFile(out / "licenses/OFL-1.1.txt"),
              ReadFile(fs::path(TESSAVEL_CONTENTGEN_LICENSES) / "OFL-1.1.txt"));
    EXPECT_NE(ReadFile(out / "CREDITS.md").find("Noto Color Emoji"), std::string::npos);
    EXPECT_NE(ReadFile(out / "CREDITS.md").find("(licenses/OFL-1.1.txt)"), std::string::npos);
}

TEST_F(ContentToolTest, WritesTheSoundsTheGameAsksForAsPcmWaves) {
    const ToolRun run = Generate(1);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // The alert dialogs' pop-up, the click and the gift box's sounds must stay short; the main music
    // is a loop.
    struct Case {
        const char* key;
        double minSeconds, maxSeconds;
    };
    // The bounds are in seconds and inclusive. The key is the path below the output folder without
    // its ".wav".
    const Case cases[] = {
        {"SoundCommon/Click", 0.01, 0.2},
        {"SoundCommon/PopUp", 0.05, 0.5},
        {"SoundCommon/3", 2.0, 30.0},
        {"MainScene/Area_Chest_Fly_Land", 0.05, 0.5},
        {"MainScene/Area_Chest_Open", 0.1, 0.8},
        {"MainScene/SFX_PropAppear", 0.03, 0.3},
    };
    for (const Case& c : cases) {
        const std::string wav = ReadFile(out / (std::string(c.key) + ".wav"));
        // 44 bytes is the plain PCM header: 12 for RIFF and WAVE, 24 for the format chunk, 8 for
        // the data chunk's own header. It is an ASSERT because the fixed offsets below would
        // otherwise read past the end.
        ASSERT_GE(wav.size(), 44u) << c.key;
        // WAVE numbers are little-endian, so the loop starts at the highest byte, at + 3. The
        // bytes 44 AC 00 00 become 0xAC44, which is 44100. The cast to uint8_t keeps a byte such
        // as AC from being sign-extended where char is signed.
        auto u32 = [&](size_t at) {
            uint32_t v = 0;
            for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(wav[at + i]);
            return v;
        };
        EXPECT_EQ(wav.substr(0, 4), "RIFF") << c.key;
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ") << c.key;
        // The data chunk starts at 36 only if the format chunk's body is 16 bytes (12 + 8 + 16),
        // so a longer format chunk fails here.
        EXPECT_EQ(wav.substr(36, 4), "data") << c.key;
        const uint32_t bytesPerSecond = u32(28);
        // Guards the division below against a zero byte rate.
        ASSERT_GT(bytesPerSecond, 0u) << c.key;
        EXPECT_EQ(u32(40), wav.size() - 44) << c.key << ": the data chunk fills the file";
        // Length is data bytes over bytes per second: 44100 bytes at 88200 a second last 0.5
        // seconds.
        const double seconds = static_cast<double>(u32(40)) / bytesPerSecond;
        EXPECT_GE(seconds, c.minSeconds) << c.key;
        EXPECT_LE(seconds, c.maxSeconds) << c.key;
    }
}

TEST_F(ContentToolTest, PhotographsComeFirstAndTheCreditsListEveryOne) {
    // Two usable wallpapers of distinct colours (one wide, one tall, with a margin colour the
    // centred square must cut away) and one the tool must leave out.
    engine::PixelImage wide = Solid(900, 600, Color32(255, 0, 255, 255));
    // The centred 600 x 600 square of a 900 x 600 picture covers x from 150 to 749. That part is
    // green and the rest stays magenta, so a wrong crop shows up as magenta.
    for (int y = 0; y < 600; ++y)
        for (int x = 150; x < 750; ++x) wide.Set(x, y, Color32(20, 160, 40, 255));
    WriteFile(wallpapers / "Boats" / "metadata.json",
              MetadataJson("Boats at dusk", {"Ann Author"}, "LGPLv3"));
    WriteJpeg(wallpapers / "Boats/contents/images/900x600.jpg", wide);
    // A smaller black picture in the same folder. If it were chosen over the 900 x 600 one, level
    // 2 would come out black.
    WriteJpeg(wallpapers / "Boats/contents/images/90x60.jpg", Solid(90, 60, Color32(0, 0, 0, 255)));
    engine::PixelImage tall = Solid(300, 500, Color32(255, 0, 255, 255));
    // The same trap turned upright: the centred square of 300 x 500 covers y from 100 to 399.
    for (int y = 100; y < 400; ++y)
        for (int x = 0; x < 300; ++x) tall.Set(x, y, Color32(200, 60, 20, 255));
    WriteFile(wallpapers / "Path" / "metadata.json",
              MetadataJson("Forest path", {"Bo Painter"}, "CC-BY-SA-4.0"));
    WritePng(wallpapers / "Path/contents/images/300x500.png", tall);
    WriteFile(wallpapers / "Secret" / "metadata.json", MetadataJson("Secret", {"Cy"}, "Proprietary"));
    WritePng(wallpapers / "Secret/contents/images/4x4.png", Solid(4, 4, Color32(0, 0, 0, 255)));

    // Two usable photographs for three levels, so level 3 has to be generated.
    const ToolRun run = Generate(3);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(Count(run.stderrText, "warning"), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("Secret"), std::string::npos) << run.stderrText;
    ExpectLevelPictures(3);

    // "Path" is in the fixed order, so it is level 1; "Boats" is unknown and follows.
    for (const auto& [id, colour] :
         std::map<int, Color32>{{1, {200, 60, 20, 255}}, {2, {20, 160, 40, 255}}}) {
        for (const std::string folder : {"NormalImage", "LittleImage"}) {
            const engine::PixelImage picture = Picture(folder, id);
            // Just inside the corners (the fixture JPEG blurs colour across its edges a little).
            const int in = picture.width / 64, last = picture.width - 1 - in;
            // The points scale with the picture: at 2048 pixels in is 32 and last is 2015, at 512
            // they are 8 and 503. The fifth point is the middle.
            for (auto [x, y] :
                 {std::pair{in, in}, {last, in}, {in, last}, {last, last}, {last / 2, last / 2}}) {
                const Color32 c = picture.At(x, y);
                // The tolerance of 12 absorbs JPEG loss and scaling but not the margin: magenta
                // would put blue at 255 where level 1 expects 20.
                EXPECT_NEAR(c.r, colour.r, 12) << folder << "/" << id << " at " << x << "," << y;
                EXPECT_NEAR(c.g, colour.g, 12) << folder << "/" << id << " at " << x << "," << y;
                EXPECT_NEAR(c.b, colour.b, 12) << folder << "/" << id << " at " << x << "," << y;
            }
        }
    }

    const std::map<int, std::string> rows = CreditRows();
    // Three levels but two rows, as the generated one is not credited. The ASSERT also keeps
    // rows.at from throwing below.
    ASSERT_EQ(rows.size(), 2u) << ReadFile(out / "CREDITS.md");
    EXPECT_NE(rows.at(1).find("| Forest path | Bo Painter | CC-BY-SA-4.0 "), std::string::npos) << rows.at(1);
    EXPECT_NE(rows.at(1).find("Path/contents/images/300x500.png"), std::string::npos) << rows.at(1);
    EXPECT_NE(rows.at(2).find("| Boats at dusk | Ann Author | LGPLv3 "), std::string::npos) << rows.at(2);
    EXPECT_NE(rows.at(2).find("Boats/contents/images/900x600.jpg"), std::string::npos) << rows.at(2);

    // Every licence text a row links to ships, unchanged.
    std::set<std::string> linked;
    for (const auto& [id, row] : rows) linked.merge(Links(row));
    // Three texts from two photographs, because the LGPLv3 row links to the GPL text as well.
    EXPECT_EQ(linked, (std::set<std::string>{"CC-BY-SA-4.0.txt", "GPL-3.txt", "LGPL-3.txt"}));
    for (const std::string& file : linked)
        EXPECT_EQ(ReadFile(out / "licenses" / file), ReadFile(fs::path(TESSAVEL_CONTENTGEN_LICENSES) / file))
            << file;

    const auto manifest = nlohmann::json::parse(ReadFile(out / "manifest.json"));
    EXPECT_TRUE(manifest["files"].contains("CREDITS.md"));
    EXPECT_TRUE(manifest["files"].contains("licenses/CC-BY-SA-4.0.txt"));
}

TEST_F(ContentToolTest, FewerLevelsThanPhotographsUseTheFirstOnes) {
    // Both photographs are usable, so the level count alone decides that one is dropped. Path has
    // to take level 1.
    for (const std::string name : {"Path", "Kite"}) {
        WriteFile(wallpapers / name / "metadata.json", MetadataJson(name, {"Ann"}, "LGPLv3"));
        WritePng(wallpapers / name / "contents/images/8x8.png", Solid(8, 8, Color32(5, 5, 5, 255)));
    }
    const ToolRun run = Generate(1);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ExpectLevelPictures(1);
    const std::map<int, std::string> rows = CreditRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows.at(1).find("| Path |"), std::string::npos) << rows.at(1);
    // The unused photograph must leave no picture behind.
    EXPECT_FALSE(fs::exists(out / "Tessavel/Image/DownLoad/NormalImage/2.jpg"));
}

}  // namespace
}  // namespace contentgen
