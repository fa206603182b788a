// The game's run: parses the command line and runs the frame loop. `tessavel` runs it without
// demos; `tessavel-demo` hands it the demos' builder (demo/DemoMain.cpp).
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/main/RunGame.h"

#include "app/compose/AdServices.h"
#include "app/compose/ComposeGame.h"
#include "app/debug/DebugMgr.h"
#include "gamedata/services/NetTime.h"
#include "app/startup/FirstScene.h"
#include "framework/RandomU.h"
#include "framework/testing/GameScript.h"
#include "board/core/LevelFlow.h"
#include "app/compose/StoreServices.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/StopSignals.h"
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/ui/UISystem.h"
#include "persistence/SaveFolder.h"
#include "persistence/TaskManager.h"
#include "platform/GameServices.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace {

// The command line's wishes, about one field per switch, each starting at the value that stands
// for an absent switch. ParseArgs fills it, and RunGame then adjusts its own copy: a script turns
// headless on, and a screenshot without a frame count sets frames to 1.
struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes or the process is stopped
    std::string dataDir;
    // A name here makes the run offscreen, which counts as headless from then on.
    std::string screenshot;
    int screenWidth = 1080, screenHeight = 1920;
    // 0 means the switch was absent and the screen keeps its own DPI; --dpi refuses 0, so the two
    // cannot be confused.
    float dpi = 0;
    // Left unset, the screen's own safe area stays; a set value, even one of all zeros, replaces
    // it.
    std::optional<engine::Rect> safeArea;
    std::string demo;
    std::string script;
    int demoId = 0;                // the template of --demo round-mask-author
    std::string outDir;            // where --demo round-mask-author writes
    // The marker lies outside the -2 to 6 that --difficulty accepts, so a demo can tell "not
    // given" from every real ID.
    int difficulty = -100;         // the template of --demo grid|round (-100: the demo's own)
    bool atlas = false;            // --demo grid: pieces from the composed atlas, not the unit template
    bool rotate = false;           // --demo grid|round: loose pieces turned, a tap turns a group
    bool loose = false;            // --demo grid|round: unplaced pieces loose on the board, not in the tray
    int tukuai[3] = {0, 5, 1};     // --demo tukuai: shape, difficulty ID and layout
    int rings = 6;                 // --demo ring: 6, 7 or 8 rings
    int chapter = 3;               // --demo story-map: the chapter in progress
    int theme = 0;                 // --demo merge-panels: the merge theme (0: the running event's)
    std::string ads;               // --ads house|off; empty: house in a window, off headless
    std::string adsPlan;           // --ads-plan FILE
    bool consentRequired = false;  // --consent required
    std::string storePlan;         // --store-plan FILE
    std::string timeHost;
    // Unset and set differ here in more than the value: only a set one puts an override on the
    // network clock.
    std::optional<tessavel::DateTime> now;  // --now: the calendar's date and time at the start
    // Optional because 0 is a seed like any other and could not mark an absent switch.
    std::optional<uint32_t> seed;           // --seed: the game's random draws start from it
    std::string services;  // the game-services server's base link; none: nothing is sent
    // Matters only in a developer build, since the developer flag needs both that build and this
    // switch left off.
    bool noDebug = false;
};

// The caller picks the stream: --help prints to stdout, so the text can be piped, while an error
// prints it to stderr after its message.
void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: tessavel [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE.png]\n"
        "                [--screen WxH] [--dpi N] [--safe-area X,Y,W,H] [--demo "
        "ui|panels|widgets|visuals|rewards]\n"
        "                [--demo round-mask-author ID [--out DIR]]\n"
        "                [--demo grid|round [--difficulty ID] [--atlas] [--rotate] [--loose]]\n"
        "                [--demo "
        "difficulty|giftbox|guide|topbar|continue|continue-low|level-buttons|path-continue]\n"
        "                [--demo finish-award|finish-picture|level-list|stage-continue|stage-notices]\n"
        "                [--demo tukuai [--tukuai SHAPE,ID,LAYOUT]] [--demo ring [--rings 6|7|8]]\n"
        "                [--demo block|ring-list|story-map [--chapter N]] [--demo scene-parts|scene-talk]\n"
        "                [--demo merge-panels [--theme ID]]\n"
        "                [--demo house-ads] [--ads house|off] [--ads-plan FILE]\n"
        "                [--demo store] [--store-plan FILE]\n"
        "                [--consent required|not-required] [--script FILE] [--time-host URL]\n"
        "                [--now yyyy-MM-ddTHH:mm:ss] [--seed N] [--services URL] [--no-debug]\n"
        "  --headless           run without a window\n"
        "  --frames N           stop after N frames (N >= 1)\n"
        "  --data-dir DIR       folder for save files (default: $XDG_DATA_HOME/tessavel)\n"
        "  --screenshot FILE    draw offscreen, without a window, and write the last frame (frame N of\n"
        "                       --frames, 1 by default) to FILE as a PNG\n"
        "  --screen WxH         screen size in pixels (default 1080x1920); a window shows it scaled\n"
        "  --dpi N              screen DPI (default 440)\n"
        "  --safe-area X,Y,W,H  the part of the screen free of notches, in pixels from the bottom left\n"
        "  --demo ui            show the UI showcase scene\n"
        "  --demo panels        open and close a dialog with each panel effect in turn\n"
        "  --demo widgets       show the carousel, recycling grid and text widgets\n"
        "  --demo visuals       show the small visual widgets under a top bar fitted to the safe area\n"
        "  --demo rewards       a coin bar and a star bar with buttons that pay gold with a coin burst,\n"
        "                       fly and spread coins, open the combo and piece award panels and the\n"
        "                       gift box\n"
        "  --demo grid|round    a generated picture cut on a board (grid: the 6 x 6 template, shaped:\n"
        "                       template 0; --difficulty ID for another), some pieces locked home, the\n"
        "                       rest in the tray under the board (shaped: the frame pieces placed, the\n"
        "                       rest in the tray; --loose: loose on the board); the board is saved and\n"
        "                       continued on the next run;\n"
        "                       --rotate turns the loose pieces, and a tap turns a piece's group\n"
        "  --demo tukuai        a tile-swap level on a generated picture (square 5, layout 1: a 3 x 3\n"
        "                       grid; --tukuai SHAPE,ID,LAYOUT for another row, SHAPE 0 square,\n"
        "                       1 rectangle, 2 triangle); tap two tiles or drag one onto another to\n"
        "                       swap them\n"
        "  --demo ring          a ring level on a generated picture (6 rings; --rings 7 or 8 for\n"
        "                       another row), the rings at random angles; drag a ring round the\n"
        "                       centre to turn it\n"
        "  --demo block         a block level on the demo picture: the 6 x 6 board's pieces joined into\n"
        "                       blocks of 1 to 4, dealt into three slots under the board; drag a block\n"
        "                       onto its place, or use the hint, magnet and guide buttons\n"
        "  --demo difficulty    a gallery picture with the difficulty dialog over it\n"
        "  --demo continue      a won gallery level's level-complete screen (continue-low: on Low quality)\n"
        "  --demo level-buttons the level buttons' three difficulty looks and their look change\n"
        "  --demo path-continue a won path level's complete screen with the home and next-level buttons\n"
        "  --demo scene-parts   a small chapter scene: a picture filling in, a skeleton, a burst and a "
        "progress bar\n"
        "  --demo scene-talk    chapter 1's opening and end dialogues over its scene, then the photograph\n"
        "  --demo stage-continue a won stage level's complete screen with its home and next-level buttons\n"
        "  --demo stage-notices the stage mode's notices: new content, a stage opened, a level completed\n"
        "  --demo ring-list     sixty numbered cards on a ring list with its scroll tips and a selection\n"
        "  --demo story-map     the story map with chapter N (--chapter, default 3) in progress: done\n"
        "                       chapters below it, locked ones above, covers fetched from bundles\n"
        "  --demo merge-panels  the merge boards' overlays from a list of buttons: the how-to sheet, each\n"
        "                       guide step, both bubble dialogs and the end pop-up, for the running\n"
        "                       event's theme (--theme ID: that theme, run as under way)\n"
        "  --demo finish-award  the coin-award panel of a gallery level won at Eight (40 coins)\n"
        "  --demo finish-picture  the finished-picture panel of a gallery level with every combo\n"
        "  --demo level-list    the gallery as a picture list: rows of level cells with a finished, a\n"
        "                       perfect and an in-progress level; a tap starts the level\n"
        "  --demo giftbox       the gift-box panel: a chest flies in, opens and fans out five rewards\n"
        "                       that the collect button pays out\n"
        "  --demo guide         the forced guide over a home button: the darkened screen with the\n"
        "                       button-shaped hole, the hand and the speaking character\n"
        "  --demo round-mask-author ID\n"
        "                       lay out shaped-piece template ID (0 to 2) for authoring and export it\n"
        "                       into DIR (--out, the working folder by default); headless without\n"
        "                       --frames it stops after the export, failing when nothing was written\n"
        "  --demo house-ads     a button for each ad format of the house network (banner, interstitial,\n"
        "                       rewarded, native interstitial, native rewarded) and the last callbacks\n"
        "  --demo store         a few store products with buy buttons on the desktop store, listing\n"
        "                       every answer of the store\n"
        "  --store-plan FILE    what the desktop store answers (a JSON plan of failed initialisations,\n"
        "                       products missing from its console and failed purchases)\n"
        "  --ads house|off      the game's own house-ad network, or no ad network (default: house in a\n"
        "                       window, off headless and under --script)\n"
        "  --ads-plan FILE      what the house network answers per ad unit (a JSON plan of fills,\n"
        "                       no-fills, errors, hangs and show failures; default: every load fills)\n"
        "  --consent required|not-required\n"
        "                       whether the consent form asks before ads are requested (default: not)\n"
        "  --script FILE        run the script's lines on the game, headless and offscreen, 1/60 s of\n"
        "                       game time per frame; exit 0 passed, 3 failed, 2 malformed\n"
        "  --time-host URL      the network clock's service host (https, or http to a loopback host);\n"
        "                       without one the calendar runs from the device clock\n"
        "  --now yyyy-MM-ddTHH:mm:ss\n"
        "                       the calendar starts at that local date and time and runs on from it;\n"
        "                       never saved, network time changes nothing while it is set\n"
        "  --seed N             the game's random draws (dice, cards, games) start from N, so a\n"
        "                       script's throws come out the same on every run\n"
        "  --services URL       the game-services server (https, or http to a loopback host; see\n"
        "                       scripts/server); without one nothing is sent anywhere\n"
        "  --no-debug           run a developer build as a release one (no debug mode, developer\n"
        "                       button or error console); a release build always runs so\n"
        "  --help               show this text\n"
        "In a window the mouse is the finger; hold Ctrl while dragging for a pinch around the press\n"
        "point, Shift for a two-finger pan; Escape is the back key.\n",
        out);
}

// Reads a number only when the whole text is one. "12" gives 12, while "", "12px", " 12" and "+12"
// give nothing, as does a value too large for T. With an unsigned T a minus sign is refused too,
// so "-1" does not wrap round to a huge number.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check is what refuses trailing characters: from_chars reads "12px" as 12 without an
    // error and leaves end at the "p".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Folds "not a number" and "below 1" into one empty result, so callers need a single test and a
// single message.
std::optional<int> ParsePositive(std::string_view text) {
    auto v = ParseNumber<int>(text);
    if (!v || *v < 1) return std::nullopt;
    return v;
}

// Cuts the text at every separator and keeps empty parts, so n separators always give n + 1 parts:
// "1,,2" gives "1", "" and "2", and "" gives one empty part. The parts are views into the text and
// are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the last character, so that the end of the text closes the final part
    // just as a separator would.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Returns the options, or an exit code when the program should stop at once.
std::variant<Options, int> ParseArgs(int argc, char** argv) {
    // Switches are handled in order and a repeated one overwrites the earlier value: "--frames 5
    // --frames 9" leaves 9. Tests that span several switches come after the loop, so the order on
    // the command line does not matter to them.
    Options o;
    // The returned 2 becomes the int alternative of the result, which lets each branch report and
    // stop in one return statement.
    auto fail = [](const char* message) {
        std::fprintf(stderr, "tessavel: %s\n", message);
        PrintUsage(stderr);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the current switch's value and moves i past it, so the loop
        // does not read it again as a switch. The view points into argv and is copied into a
        // string wherever it is kept. At the end of the line it returns nothing and leaves i
        // alone.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            // The int 0 tells RunGame to stop at once with success; switches after --help are not
            // looked at.
            return 0;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            auto v = value();
            auto n = v ? ParsePositive(*v) : std::nullopt;
            // 0 is refused because inside Options it means "no limit", which is asked for by
            // leaving the switch out.
            if (!n) return fail("--frames needs a whole number of at least 1");
            o.frames = *n;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            o.dataDir = std::string(*v);
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshot = std::string(*v);
        } else if (arg == "--screen") {
            auto v = value();
            auto parts = v ? Split(*v, 'x') : std::vector<std::string_view>{};
            std::optional<int> w, h;
            // Parsed only when there are exactly two parts, so a missing value, "1080" and "1x2x3"
            // all leave w and h empty and end in the one error below. "1080x1920" gives 1080 and
            // 1920.
            if (parts.size() == 2) w = ParsePositive(parts[0]), h = ParsePositive(parts[1]);
            if (!w || !h || *w > 16384 || *h > 16384)
                return fail("--screen needs WIDTHxHEIGHT, each 1 to 16384");
            o.screenWidth = *w;
            o.screenHeight = *h;
        } else if (arg == "--dpi") {
            auto v = value();
            auto d = v ? ParseNumber<float>(*v) : std::nullopt;
            // Written as a negated comparison because from_chars also reads "nan", and every
            // comparison with NaN is false: "*d <= 0" would let it through. The upper limit stops
            // infinity.
            if (!d || !(*d > 0) || *d > 10000) return fail("--dpi needs a positive number");
            o.dpi = *d;
        } else if (arg == "--safe-area") {
            auto v = value();
            auto parts = v ? Split(*v, ',') : std::vector<std::string_view>{};
            std::optional<float> n[4];
            bool ok = parts.size() == 4;
            // The loop stops at the first bad part, so the dereferences after it run only when all
            // four values are there. A NaN fails the ">= 0" test as well.
            for (size_t k = 0; ok && k < 4; ++k) {
                n[k] = ParseNumber<float>(parts[k]);
                ok = n[k].has_value() && *n[k] >= 0;
            }
            if (!ok) return fail("--safe-area needs X,Y,WIDTH,HEIGHT in pixels (not negative)");
            o.safeArea = engine::Rect(*n[0], *n[1], *n[2], *n[3]);
        } else if (arg == "--demo") {
            auto v = value();
            if (!v || (*v != "ui" && *v != "panels" && *v != "widgets" && *v != "visuals" &&
                       *v != "round-mask-author" && *v != "grid" && *v != "round" && *v != "rewards" &&
                       *v != "difficulty" && *v != "giftbox" && *v != "tukuai" && *v != "ring" &&
                       *v != "block" && *v != "guide" && *v != "topbar" && *v != "continue" &&
                       *v != "continue-low" && *v != "finish-award" && *v != "finish-picture" &&
                       *v != "level-list" && *v != "level-buttons" && *v != "path-continue" &&
                       *v != "stage-continue" && *v != "stage-notices" && *v != "ring-list" &&
                       *v != "scene-parts" && *v != "scene-talk" && *v != "story-map" && *v != "house-ads" &&
                       *v != "store" && *v != "merge-panels"))
                return fail(
                    "--demo knows 'ui', 'panels', 'widgets', 'visuals', 'grid', 'round', 'rewards', "
                    "'difficulty', 'giftbox', 'tukuai', 'ring', 'block', 'guide', 'topbar', 'continue', "
                    "'continue-low', 'finish-award', 'finish-picture', 'level-list', 'level-buttons', "
                    "'path-continue', 'stage-continue', 'stage-notices', 'ring-list', 'scene-parts', "
                    "'scene-talk', 'story-map', 'house-ads', 'store', 'merge-panels' and "
                    "'round-mask-author'");
            o.demo = std::string(*v);
            // This demo alone takes a second argument after its name, read here by another call of
            // value(). "--demo round-mask-author 2" sets demoId to 2, and leaving the number out
            // is an error instead of a default.
            if (o.demo == "round-mask-author") {
                auto id = value();
                auto n = id ? ParseNumber<int>(*id) : std::nullopt;
                if (!n || *n < 0 || *n > 2)
                    return fail("--demo round-mask-author needs a template id 0, 1 or 2");
                o.demoId = *n;
            }
        } else if (arg == "--atlas") {
            o.atlas = true;
        } else if (arg == "--difficulty") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < -2 || *n > 6) return fail("--difficulty needs a difficulty id from -2 to 6");
            o.difficulty = *n;
        } else if (arg == "--tukuai") {
            auto v = value();
            auto parts = v ? Split(*v, ',') : std::vector<std::string_view>{};
            bool ok = parts.size() == 3;
            for (size_t k = 0; ok && k < 3; ++k) {
                auto n = ParseNumber<int>(parts[k]);
                // The first number is the shape and stops at 2; the ID and the layout may go up to
                // 100. "1,4,2" therefore passes, and "3,4,2" fails at its first part.
                ok = n && *n >= 0 && *n <= (k == 0 ? 2 : 100);
                // Values are written as they are read; a later bad part leaves a half-filled
                // array, but the failure below drops the whole Options.
                if (ok) o.tukuai[k] = *n;
            }
            if (!ok) return fail("--tukuai needs SHAPE,ID,LAYOUT (shape 0 to 2, id and layout 0 to 100)");
        } else if (arg == "--rings") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < 6 || *n > 8) return fail("--rings needs 6, 7 or 8");
            o.rings = *n;
        } else if (arg == "--theme") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            // The default 0 is outside this range, so it can only mean that no theme was given and
            // the running event's is wanted.
            if (!n || *n < 20000 || *n > 20006) return fail("--theme needs a merge theme from 20000 to 20006");
            o.theme = *n;
        } else if (arg == "--chapter") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < 1 || *n > 59) return fail("--chapter needs a chapter from 1 to 59");
            o.chapter = *n;
        } else if (arg == "--rotate") {
            o.rotate = true;
        } else if (arg == "--loose") {
            o.loose = true;
        } else if (arg == "--script") {
            auto v = value();
            if (!v || v->empty()) return fail("--script needs a file");
            o.script = std::string(*v);
        } else if (arg == "--time-host") {
            auto v = value();
            if (!v || v->empty()) return fail("--time-host needs a URL");
            // Checked while parsing, so a refused host ends the program before the save folder is
            // prepared or the clock is given a host.
            if (!tessavel::NetTime::IsAcceptedHost(*v))
                return fail("--time-host must be https (plain http only to a loopback host)");
            o.timeHost = std::string(*v);
        } else if (arg == "--now") {
            auto v = value();
            // Uses the script runner's own date parser, so the switch takes the same format as
            // that parser does.
            auto at = v ? tessavel::testing::GameScript::ParseDateTime(*v) : std::nullopt;
            if (!at) return fail("--now needs a date and time yyyy-MM-ddTHH:mm:ss");
            o.now = *at;
        } else if (arg == "--seed") {
            auto v = value();
            // Parsed as unsigned 32-bit: 0 to 4294967295 pass, and a sign or a larger number is an
            // error.
            auto n = v ? ParseNumber<uint32_t>(*v) : std::nullopt;
            if (!n) return fail("--seed needs a whole number");
            o.seed = *n;
        } else if (arg == "--ads") {
            auto v = value();
            // The empty default is not accepted as a value; it stays reserved for "not given",
            // which RunGame settles once it knows whether there is a window.
            if (!v || (*v != "house" && *v != "off")) return fail("--ads needs 'house' or 'off'");
            o.ads = std::string(*v);
        } else if (arg == "--ads-plan") {
            auto v = value();
            if (!v || v->empty()) return fail("--ads-plan needs a file");
            o.adsPlan = std::string(*v);
        } else if (arg == "--store-plan") {
            auto v = value();
            if (!v || v->empty()) return fail("--store-plan needs a file");
            o.storePlan = std::string(*v);
        } else if (arg == "--consent") {
            auto v = value();
            if (!v || (*v != "required" && *v != "not-required"))
                return fail("--consent needs 'required' or 'not-required'");
            // Assigned from the comparison, so a later "not-required" takes back an earlier
            // "required".
            o.consentRequired = *v == "required";
        } else if (arg == "--services") {
            auto v = value();
            if (!v || v->empty()) return fail("--services needs a URL");
            if (!platform::GameServices::IsAcceptedBase(*v))
                return fail("--services must be https (plain http only to a loopback host)");
            o.services = std::string(*v);
        } else if (arg == "--no-debug") {
            o.noDebug = true;
        } else if (arg == "--out") {
            auto v = value();
            if (!v || v->empty()) return fail("--out needs a folder");
            o.outDir = std::string(*v);
        } else {
            // Printed with an explicit length because a string_view does not promise a terminating
            // zero.
            std::fprintf(stderr, "tessavel: unknown argument '%.*s'\n", static_cast<int>(arg.size()),
                         arg.data());
            PrintUsage(stderr);
            return 2;
        }
    }
    // A script steps its own frames and writes its own screenshots.
    if (!o.script.empty() && (o.frames > 0 || !o.screenshot.empty()))
        return fail("--script runs its own frames: use its wait and screenshot lines");
    return o;
}

// SIGINT and SIGTERM end the run the way closing the window does, so pending saves are written;
// the handlers are installed first thing in main, so a signal during start-up waits for the loop.
void QuitOnSignals(engine::Application& app) {
    // The request is polled once a frame, so the quit runs as ordinary code in the loop and not
    // inside a signal handler. The hook keeps a reference to the application and needs it to
    // outlive the hook.
    app.AddFrameHook(engine::FramePhase::Input, [&app] {
        // The second test leaves a quit already under way alone: the line is not logged again, and
        // an exit code set earlier, such as a script's failure, is not replaced by 0.
        if (!engine::stopsignals::requested() || app.quitRequested()) return;
        engine::Debug::Log(std::string("stopping (") +
                           (engine::stopsignals::signalNumber() == SIGINT ? "SIGINT" : "SIGTERM") + ")");
        app.Quit(0);
    });
}

// SDL's last teardown; after a lost display its video is left alone, as it would talk to the
// display again.
void QuitSdl() {
    if (!engine::SdlWindowBackend::displayLost()) SDL_Quit();
}

// Picks the save folder when --data-dir is absent: XDG_DATA_HOME first, then the home folder, then
// the working folder. With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/tessavel. It only builds the path; RunGame has SaveFolder prepare it.
std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; otherwise the path would come out relative, as plain
    // "tessavel".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "tessavel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "tessavel").string();
    // The last resort depends on where the program is started, so saves are found again only from
    // the same working folder.
    return (fs::current_path() / "tessavel-data").string();
}

}  // namespace

// Sets up in a fixed order: options, script, save folder, screen, drawing backend, clock,
// services, then the scene. After that it takes one of two endings, the script's or the plain
// frame loop's, each with the same teardown. It returns 1 when the set-up, the template export or
// the screenshot fails, 2 for a bad command line or plan file, and otherwise the script's or the
// loop's own code.
int tessavel::RunGame(int argc, char** argv, const DemoBuilder& demos) {
    engine::stopsignals::Install();
    auto parsed = ParseArgs(argc, argv);
    // An int in the result means there is nothing to run: 0 after --help, 2 after an error that
    // was already printed.
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    Options opts = std::get<Options>(parsed);
    // An empty builder marks a build without demos. Testing it here ends the run before any folder
    // is prepared or window opened.
    if (!opts.demo.empty() && !demos) {
        std::fprintf(stderr, "tessavel: this build runs no demos; --demo %s runs in tessavel-demo\n",
                     opts.demo.c_str());
        return 2;
    }
    std::optional<tessavel::testing::GameScript> script;
    // The script is loaded ahead of the save folder, so a malformed one stops the run before that
    // folder is prepared.
    if (!opts.script.empty()) {
        script = tessavel::testing::GameScript::Load(opts.script);
        if (!script->ok()) {
            std::fprintf(stderr, "tessavel: %s\n", script->error().c_str());
            return tessavel::testing::kScriptMalformed;
        }
        // Holds even without --headless on the command line, and so also decides further down that
        // no window opens and that house ads are off by default.
        opts.headless = true;
    }

    std::string dataDir = opts.dataDir.empty() ? DefaultDataDir() : opts.dataDir;
    std::string folderError;
    // Done before the path is handed to the application, so a folder that cannot be used ends the
    // run with its reason and not with a failed save later.
    if (!tessavel::SaveFolder::Prepare(dataDir, &folderError)) {
        std::fprintf(stderr, "tessavel: cannot use data folder '%s': %s\n", dataDir.c_str(),
                     folderError.c_str());
        return 1;
    }

    // The screen values go in before the backend and the first scene are made, so neither starts
    // from the default size. The offscreen backend is given the same width and height.
    engine::Screen::SetSize(opts.screenWidth, opts.screenHeight);
    if (opts.dpi > 0) engine::Screen::SetDpi(opts.dpi);
    if (opts.safeArea) engine::Screen::SetSafeArea(*opts.safeArea);

    engine::Application& app = engine::Application::Instance();
    app.SetPersistentDataPath(dataDir);
    bool offscreen = !opts.screenshot.empty();
    // A screenshot run has a backend to draw with but still counts as headless, which gives it the
    // manual clock below and no house ads by default.
    app.SetHeadless(opts.headless || offscreen);

    engine::UISystem& ui = engine::UISystem::Instance();
    ui.Install();
    // Does not own the backend: the UI system takes ownership by the move below, and this pointer
    // stays only to save the picture. It is valid until SetBackend(nullptr) during teardown.
    engine::OffscreenBackend* shot = nullptr;
    if (offscreen) {
        auto backend = std::make_unique<engine::OffscreenBackend>(opts.screenWidth, opts.screenHeight);
        if (!backend->valid()) {
            std::fprintf(stderr, "tessavel: cannot draw offscreen: %s\n", SDL_GetError());
            return 1;
        }
        // Taken before the move, which leaves the unique_ptr empty.
        shot = backend.get();
        ui.SetBackend(std::move(backend));
        // Without a count the run would have no last frame to write. The 1 also satisfies the
        // "frames > 0" test below, so a plain --screenshot runs on the manual clock.
        if (opts.frames == 0) opts.frames = 1;
    } else if (!opts.headless) {
        // The window shows the whole screen at most 960 pixels tall, keeping its shape.
        float scale = std::min(1.0f, 960.0f / float(opts.screenHeight));
        auto window = std::make_unique<engine::SdlWindowBackend>();
        // The default 1080x1920 has a scale of 960 / 1920 = 0.5 and opens at 540x960. A screen of
        // 400x800 keeps its size, as the scale is capped at 1. The lower limit of 1 matters for
        // very narrow screens: a width of 1 at scale 0.5 would round down to 0.
        if (window->Open("Tessavel", std::max(1, int(opts.screenWidth * scale)),
                         std::max(1, int(opts.screenHeight * scale)))) {
            ui.SetBackend(std::move(window));
        } else {
            // A missing display is not fatal: the game goes on without a backend, and the error
            // text is read while the window object still exists.
            engine::Debug::LogWarning("no window could be opened (" + window->error() +
                                      "); running headless");
            // Set again because the earlier call said otherwise. The clock choice and the ad
            // default below ask the application and not the options, so they follow this change.
            app.SetHeadless(true);
        }
    }
    // The device tier is fixed before the first scene loads; it also sets the frame rate, which a
    // headless run with a frame count then lifts.
    tessavel::GameDataManager::ApplyQualityTierEarly();
    // A headless run with a frame count runs back to back on game time of exactly 1/60 s per frame,
    // so timed waits end after a known number of frames, in the engine's lock step.
    if (app.isHeadless() && opts.frames > 0) {
        app.SetClock(std::make_shared<engine::ManualClock>());
        app.SetTargetFrameRate(60);
        // Frame N shows the same state on any machine.
        app.SetLockstep(true);
    }
    QuitOnSignals(app);

    // A script's frames are 1/60 s of game time each, back to back.
    auto scriptClock = std::make_shared<engine::ManualClock>();
    // The application and the script runner share this one clock, so the time the runner steps is
    // the time the game sees. It replaces whatever clock was set before.
    if (script) app.SetClock(scriptClock);

    // A window plays with the house network; headless runs (tests, scripts) have none unless asked.
    const bool houseAds = opts.ads.empty() ? !app.isHeadless() : opts.ads == "house";
    std::string adsError;
    // Services are installed before a scene is built. A plan file that cannot be used is treated
    // like a bad switch and ends the run with 2.
    if (!tessavel::InstallAdServices({.house = houseAds,
                                      .planFile = opts.adsPlan,
                                      .consentRequired = opts.consentRequired,
                                      .dpi = opts.dpi},
                                     &adsError)) {
        std::fprintf(stderr, "tessavel: --ads-plan: %s\n", adsError.c_str());
        return 2;
    }
    // The desktop store; its ledger and key are made at its first initialisation.
    std::string storeError;
    if (!tessavel::InstallStoreServices({.planFile = opts.storePlan}, &storeError)) {
        std::fprintf(stderr, "tessavel: --store-plan: %s\n", storeError.c_str());
        // The ad services are already in place at this point, so this early exit has to take them
        // out again itself.
        tessavel::RemoveAdServices();
        return 2;
    }

    tessavel::NetTime::Instance().SetHost(opts.timeHost);
    // Set on the frame clock the run uses, so the set date runs on with its frames.
    if (opts.now) tessavel::NetTime::Instance().SetOverride(*opts.now);
    // Seeded before the scene is built, so draws made while it is being composed also come from
    // the seed.
    if (opts.seed) tessavel::RandomU::Seed(*opts.seed);
    platform::GameServices::SetBase(opts.services);
    // Both folders come from build macros, so no switch moves them; --data-dir changes only where
    // saves go.
    const tessavel::GameFolders folders{TESSAVEL_ASSETS_DIR, TESSAVEL_CONTENT_DIR};
    // The files the app package carries: the first path levels' pictures and configurations.
    app.SetStreamingAssetsPath(std::string(TESSAVEL_CONTENT_DIR) + "/StreamingAssets");
    // -1 until the export ends, then whether it wrote the file.
    int exported = -1;
    if (opts.demo.empty()) {
        tessavel::BuildFirstScene(folders,
                                  {.developer = tessavel::DebugMgr::DeveloperBuild() && !opts.noDebug});
    } else {
        // A demo builds its own scene after the composition; the start-up machine does not run.
        tessavel::ComposeGame(folders);
        // The callback captures local variables by reference, so it may be called only while
        // RunGame is still running. The tukuai numbers are listed one by one because a C array
        // cannot initialise the field directly.
        const tessavel::DemoRequest request{.name = opts.demo,
                                            .difficulty = opts.difficulty,
                                            .atlas = opts.atlas,
                                            .rotate = opts.rotate,
                                            .loose = opts.loose,
                                            .demoId = opts.demoId,
                                            .outDir = opts.outDir,
                                            .tukuai = {opts.tukuai[0], opts.tukuai[1], opts.tukuai[2]},
                                            .rings = opts.rings,
                                            .chapter = opts.chapter,
                                            .theme = opts.theme,
                                            .exported = [&](bool written) {
                                                // Leaves the -1 state for good, so the check after
                                                // the run can tell "never finished" from "finished
                                                // without a file".
                                                exported = written ? 1 : 0;
                                                // A headless run without a frame count has nothing
                                                // else to end it, so the export does, with its
                                                // outcome as the exit code. With --frames the count
                                                // ends the run and the check after the loop judges
                                                // the result.
                                                if (app.isHeadless() && opts.frames == 0) app.Quit(written ? 0 : 1);
                                            }};
        demos(request);
    }

    if (script) {
        // The worker's loads run in real time: waits do not spend their frames on them.
        tessavel::testing::ScriptResult result = script->Run(*scriptClock, [] {
            // Tells the runner whether loading is still under way. Finished tasks count too, so
            // loading is not over while a completed task is still in that list, even though the
            // worker is idle.
            const tessavel::TaskManager& tasks = tessavel::TaskManager::Instance();
            return tasks.PendingCount() > 0 || tasks.IsRunningTask() || tasks.FinishedCount() > 0;
        });
        if (result.exitCode != tessavel::testing::kScriptPassed)
            std::fprintf(stderr, "tessavel: %s\n", result.message.c_str());
        // A normal quit, so that pending saves land.
        if (!app.quitRequested()) app.Quit(result.exitCode);
        // One more frame lets the application act on the quit. Its return value is dropped, since
        // the script's own result is the exit code.
        app.Run(1);
        // A level still in play goes with the engine, before the process's own teardown; so does
        // every other scene object (the pieces pooled from a level left earlier among them), while
        // the record pools they hand their collections back to still exist.
        tessavel::LevelSession::Instance().Clear();
        // The services go in the reverse order of their installation, and before the world's
        // objects are destroyed.
        tessavel::RemoveStoreServices();
        tessavel::RemoveAdServices();
        engine::World::Get().Reset();
        // Drops the drawing backend before SDL is shut down, since an SDL backend must not outlive
        // the library it draws through.
        ui.SetBackend(nullptr);
        QuitSdl();
        return result.exitCode;
    }

    // A count of 0 runs until something calls Quit; the code then handed back is the starting
    // point for the checks below.
    int code = app.Run(opts.frames);
    // Anything but 1 is a failure, even if the loop itself ended with 0. For example, when
    // --frames 2 stops before the export is done, exported is still -1, the message says it was
    // not exported in the frames run, and the code becomes 1.
    if (opts.demo == "round-mask-author" && exported != 1) {
        std::fprintf(stderr, "tessavel: the shaped template was %s\n",
                     exported < 0 ? "not exported in the frames run" : "not written");
        code = 1;
    }
    // The picture is written only after a run that ended with 0, and a failed write turns that
    // into 1. This has to come before SetBackend(nullptr), which ends the life of the backend that
    // shot points to.
    if (shot && code == 0 && !shot->SavePng(opts.screenshot)) code = 1;
    // The same teardown as at the end of a script, in the same order: the level first, then the
    // services, the world, the backend and SDL. A step added to one ending belongs in the other as
    // well.
    tessavel::LevelSession::Instance().Clear();
    tessavel::RemoveStoreServices();
    tessavel::RemoveAdServices();
    engine::World::Get().Reset();
    ui.SetBackend(nullptr);
    QuitSdl();
    return code;
}
