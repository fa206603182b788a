// Runs the built `tessavel --script` on the demo scenes, each in a fresh data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "support/TempDir.h"

namespace {

// The -1 stays outside 0 to 255, the range of real exit codes, so a run that did not exit normally
// matches no expected code.
struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// A file that cannot be opened reads as an empty string, so a caller sees missing text or an image
// that does not decode. Binary mode keeps PNG bytes as they are.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ScriptCommandLine : public ::testing::Test {
protected:
    // Writes the script and runs the game on it with the given extra arguments.
    Outcome Run(const std::string& name, const std::string& script, const std::string& args) {
        std::string path = dir / name;
        // The unnamed stream closes at the end of this statement, so the script is written out
        // before the game opens it.
        std::ofstream(path) << script;
        std::string out = dir / (name + ".out");
        // Paths are quoted for the shell, so blanks in them do no harm; args stays bare because it
        // holds several words, such as `--demo ui`. `2>&1` must follow the redirection, or stderr
        // would miss the file.
        std::string command = std::string("'") + TESSAVEL_EXE + "' --data-dir '" + dataDir() +
                              "' --script '" + path + "' " + args + " > '" + out + "' 2>&1";
        int status = std::system(command.c_str());
        Outcome o;
        // WIFEXITED is false when a signal ended the shell, and WEXITSTATUS would then mean
        // nothing.
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.output = ReadFile(out);
        return o;
    }
    std::string dataDir() const { return dir / "data"; }

    static engine::PixelImage Png(const std::string& path) {
        std::string bytes = ReadFile(path);
        auto decoded = engine::ImageCodec::Decode(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.error;
        return decoded.image;
    }
    static std::vector<int> Rgb(const engine::PixelImage& image, int x, int y) {
        // An empty result fails Near, so an image that is too small fails the test instead of
        // being read past its edge. x and y must not be negative.
        if (x >= image.width || y >= image.height) return {};
        engine::Color32 c = image.At(x, y);
        return {c.r, c.g, c.b};
    }

    // Within a few steps of rounding.
    static bool Near(const std::vector<int>& seen, const std::vector<int>& want) {
        if (seen.size() != 3) return false;
        // Compared channel by channel: for 0xED, which is 237, the values 234 to 240 pass.
        for (int k = 0; k < 3; ++k)
            if (std::abs(seen[k] - want[k]) > 3) return false;
        return true;
    }

    engine::testing::TempDir dir;
};

TEST_F(ScriptCommandLine, DrivesTheUiDemoAndWritesAScreenshot) {
    std::string shot = dir / "ui.png";
    Outcome o = Run("ui.script",
                    "# the showcase: background, the header's close button\n"
                    "wait 2\n"
                    "expect object DemoCanvas/Header/Close\n"
                    "tap @DemoCanvas/Header/Close\n"
                    "drag 540 800 540 500\n"
                    "expect pixel 5 1000 #EDE6D6 3\n"
                    "expect pixel 955 120 #DB4D4D 3\n"
                    "screenshot " +
                        shot + "\n",
                    "--demo ui");
    ASSERT_EQ(o.exitCode, 0) << o.output;
    engine::PixelImage image = Png(shot);
    // Checked before the pixels, because the coordinates below only hit the intended places at
    // this size.
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    // The background and the close button, each within a step of rounding.
    EXPECT_TRUE(Near(Rgb(image, 5, 1000), {0xED, 0xE6, 0xD6}));
    EXPECT_TRUE(Near(Rgb(image, 955, 120), {0xDB, 0x4D, 0x4D}));
}

TEST_F(ScriptCommandLine, WaitsForThePanelDemosPanels) {
    std::string shot = dir / "panels.png";
    // The `expect not` shows that the second panel opens later than the first; the 40 frames then
    // let its opening effect finish before the pixel is read.
    Outcome o = Run("panels.script",
                    "wait-until panel DemoFadePanel 1\n"
                    "expect not panel DemoPopupPanel\n"
                    "wait-until panel DemoPopupPanel 3\n"
                    "wait 40\n"
                    "expect pixel 540 960 #59B3F2 3\n"
                    "screenshot " +
                        shot +
                        "\n"
                        "quit\n",
                    "--demo panels");
    ASSERT_EQ(o.exitCode, 0) << o.output;
    engine::PixelImage image = Png(shot);
    // The second dialog's content, its opening effect over.
    EXPECT_TRUE(Near(Rgb(image, 540, 960), {0x59, 0xB3, 0xF2}));
}

TEST_F(ScriptCommandLine, AFailedExpectationExitsWithThreeNamingTheLine) {
    // The blank line counts, so the failing line is number 3.
    Outcome o = Run("fail.script",
                    "wait-until panel DemoFadePanel 1\n"
                    "\n"
                    "expect panel NoSuchPanel\n"
                    "wait 1\n",
                    "--demo panels");
    EXPECT_EQ(o.exitCode, 3) << o.output;
    EXPECT_NE(o.output.find("fail.script:3: expect panel NoSuchPanel: not so; open panels: DemoFadePanel"),
              std::string::npos)
        << o.output;
}

TEST_F(ScriptCommandLine, AMalformedScriptExitsWithTwoBeforeAnythingStarts) {
    Outcome o = Run("bad.script", "wait 1\ntap 1\n", "--demo ui");
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find("bad.script:2: missing Y"), std::string::npos) << o.output;
    // No data folder means the script was refused before the game set up its storage; Run only
    // passes the path and does not create it.
    EXPECT_FALSE(std::filesystem::exists(dataDir()));

    // This script is well formed: it is the `--frames` option beside `--script` that gives code 2.
    Outcome missing = Run("ok.script", "wait 1\n", "--frames 3");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("--script runs its own frames"), std::string::npos) << missing.output;
}

}  // namespace
