/*
 * Checks how script text becomes steps, without running any of them. Good lines go through
 * GameScript::Parse, and Describe turns the resulting step back into a short string, so one table
 * of line and string pairs covers the fields that each command fills in. Point, Condition and Key
 * build parts of that string and must keep to the format used in the table. Bad lines go through
 * the same parser, and their whole error message is compared, file and line number included. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "framework/testing/GameScript.h"

using tessavel::DateTime;
using tessavel::testing::GameScript;
using tessavel::testing::ScriptCondition;
using tessavel::testing::ScriptStep;
using Op = ScriptStep::Op;

namespace {

// A path takes precedence over the coordinates, and the `@` keeps the two forms apart. The
// stream's default format drops needless decimals: 540 prints as `540` and 10.5 as `10.5`, which
// is what the table expects.
std::string Point(const tessavel::testing::ScriptPoint& p) {
    if (!p.path.empty()) return "@" + p.path;
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

std::string Condition(const ScriptCondition& c) {
    // The prefix makes a lost or invented `not` visible: `expect not scene main` must come out as
    // `expect not scene=main`.
    std::string s = c.negated ? "not " : "";
    switch (c.kind) {
        case ScriptCondition::Kind::Scene:
            return s + "scene=" + c.name;
        case ScriptCondition::Kind::Panel:
            return s + "panel=" + c.name;
        case ScriptCondition::Kind::Object:
            return s + "object=" + c.name;
        case ScriptCondition::Kind::Text:
            // This kind uses two fields: name holds the object's path and text the wanted words.
            // The brackets make an empty text show up as `[]`.
            return s + "text=" + c.name + "[" + c.text + "]";
    }
    // Reached only by a kind the switch does not list. No table row contains a `?`, so such a
    // value fails the comparison.
    return "?";
}

// What the parser made of a line, every field the step's command uses.
std::string Describe(const ScriptStep& s) {
    std::ostringstream out;
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // at an operation added without a description. At run time such a step would give an empty
    // string, which matches no row.
    switch (s.op) {
        case Op::AtFrame:
            out << "at " << s.frames;
            break;
        case Op::Wait:
            out << "wait " << s.frames;
            break;
        case Op::WaitUntil:
            // The limit is printed even when the line left it out, which pins the default:
            // `wait-until scene main` must give `10s`.
            out << "wait-until " << Condition(s.condition) << " " << s.seconds << "s";
            break;
        case Op::Tap:
            out << "tap " << Point(s.a);
            break;
        case Op::Hold:
            out << "hold " << Point(s.a) << " " << s.frames;
            break;
        case Op::Drag:
            // The frame count shows its default in the same way, and ctrl is independent of it:
            // `drag 1 2 3 4 ctrl` must give `10 ctrl`, so the word is not mistaken for a count.
            out << "drag " << Point(s.a) << " " << Point(s.b) << " " << s.frames << (s.ctrl ? " ctrl" : "");
            break;
        case Op::Wheel:
            out << "wheel " << Point(s.a) << " " << s.wheel;
            break;
        case Op::Finger:
            // Up is the fallback of this chain: an action other than Down or Move prints as `up`.
            out << "finger " << s.finger << " " << Point(s.a) << " "
                << (s.fingerAction == ScriptStep::FingerAction::Down   ? "down"
                    : s.fingerAction == ScriptStep::FingerAction::Move ? "move"
                                                                       : "up");
            break;
        case Op::Key:
            // The number is the enum's own value, converted as in Key, so both sides of the
            // comparison agree whatever the values are.
            out << "key " << int(s.key);
            break;
        case Op::Type:
            out << "type [" << s.text << "]";
            break;
        case Op::Pause:
            out << "pause";
            break;
        case Op::Resume:
            out << "resume";
            break;
        case Op::Quit:
            out << "quit";
            break;
        case Op::Screenshot:
            out << "screenshot " << s.file;
            break;
        case Op::Expect:
            out << "expect " << Condition(s.condition);
            break;
        case Op::ExpectPixel: {
            // Six hex digits and the closing zero need 7 of the 8 bytes. The digits are printed in
            // lower case, so `#00aaFF` comes out as `00aaff` however the script wrote it.
            char color[8];
            std::snprintf(color, sizeof color, "%02x%02x%02x", s.color.r, s.color.g, s.color.b);
            out << "pixel " << Point(s.a) << " " << color << " " << s.tolerance;
            break;
        }
        case Op::PlacePieces:
            // For this command frames holds the number of pieces to place, not a length of time.
            out << "place-pieces " << s.frames;
            // The until flag tells whether the line gave a condition. Without this check a plain
            // `place-pieces 36` would also print a condition that the line never set.
            if (s.until) out << " until " << Condition(s.condition);
            break;
        case Op::Kill:
            out << "kill";
            break;
        case Op::TapIf:
            // The path is read directly instead of through Point, because this command has no
            // coordinate form: `tap-if 10 20` is an error in the table of bad lines.
            out << "tap-if @" << s.a.path;
            break;
        case Op::Clock:
            // A full date fills clockAt; without one the line was a step, already converted to
            // seconds: `+3h` is 3 * 3600 = 10800.
            if (s.clockAt)
                out << "clock " << s.clockAt->ToString();
            else
                out << "clock +" << s.seconds << "s";
            break;
        case Op::Photo:
            // An empty file name stands for a cancelled pick. That keeps `photo cancel` apart from
            // `photo "cancel"`, where the quotes make it a file of that name.
            out << "photo " << (s.file.empty() ? std::string("<cancel>") : s.file);
            break;
    }
    return out.str();
}

// Builds the string Describe gives for a key step, so the table can name keys by enumerator
// instead of by number.
std::string Key(engine::KeyCode k) {
    return "key " + std::to_string(int(k));
}

// line is one line of script without its line break. parsed is a std::string because some rows
// compute it, such as the keys and the dates.
struct LineCase {
    const char* line;
    std::string parsed;
};

TEST(GameScriptParse, EveryLineForm) {
    // Optional parts appear both left out and given. Among the edge cases are frame 216000 and
    // finger 99, the highest values allowed, a leap day, escaped quotes, and a line with blanks
    // around it and a carriage return at its end.
    const LineCase cases[] = {
        {"@1", "at 1"},
        {"@216000", "at 216000"},
        {"wait 30", "wait 30"},
        {"wait-until scene main", "wait-until scene=main 10s"},
        {"wait-until panel HelpGameUIPanel 2.5", "wait-until panel=HelpGameUIPanel 2.5s"},
        {"wait-until not object UIRoot/Loading 1", "wait-until not object=UIRoot/Loading 1s"},
        {"wait-until text @Header/Title \"Hello world\" 3", "wait-until text=Header/Title[Hello world] 3s"},
        {"tap 540 960", "tap 540,960"},
        {"tap 10.5 0", "tap 10.5,0"},
        {"tap @DemoCanvas/Header/Close", "tap @DemoCanvas/Header/Close"},
        {"hold 100 200 45", "hold 100,200 45"},
        {"drag 540 1000 540 400", "drag 540,1000 540,400 10"},
        {"drag 1 2 3 4 20", "drag 1,2 3,4 20"},
        {"drag 1 2 3 4 ctrl", "drag 1,2 3,4 10 ctrl"},
        {"drag 1 2 3 4 20 ctrl", "drag 1,2 3,4 20 ctrl"},
        {"wheel 540 960 1", "wheel 540,960 1"},
        {"wheel 5 6 -2.5", "wheel 5,6 -2.5"},
        {"drag @Board/Piece_1_2 3 4 20", "drag @Board/Piece_1_2 3,4 20"},
        {"finger 0 10 20 down", "finger 0 10,20 down"},
        {"finger 1 30 40 move", "finger 1 30,40 move"},
        {"finger 99 30 40 up", "finger 99 30,40 up"},
        {"key escape", Key(engine::KeyCode::Escape)},
        {"key return", Key(engine::KeyCode::Return)},
        {"key backspace", Key(engine::KeyCode::Backspace)},
        {"key f12", Key(engine::KeyCode::F12)},
        {"key a", Key(engine::KeyCode::A)},
        {"key m", Key(engine::KeyCode::M)},
        {"key z", Key(engine::KeyCode::Z)},
        {"type 100", "type [100]"},
        {"type \"a b\"", "type [a b]"},
        {"type -5", "type [-5]"},
        {"pause", "pause"},
        {"resume", "resume"},
        {"screenshot out/home.png", "screenshot out/home.png"},
        {"screenshot \"with space.png\"", "screenshot with space.png"},
        {"expect scene main", "expect scene=main"},
        {"expect not scene main", "expect not scene=main"},
        {"expect panel Settings", "expect panel=Settings"},
        {"expect not panel Settings", "expect not panel=Settings"},
        {"expect object UIRoot/Home", "expect object=UIRoot/Home"},
        {"expect not object \"Name With Space\"", "expect not object=Name With Space"},
        {"expect text @Label \"say \\\"hi\\\" \\\\ bye\"", "expect text=Label[say \"hi\" \\ bye]"},
        {"expect not text @Label \"\"", "expect not text=Label[]"},
        {"expect pixel 0 0 #FF8000", "pixel 0,0 ff8000 0"},
        {"expect pixel 1079 1919 #00aaFF 12", "pixel 1079,1919 00aaff 12"},
        {"  \t tap 1 2  \r", "tap 1,2"},
        {"quit", "quit"},
        {"place-pieces 36", "place-pieces 36"},
        {"place-pieces 50 until panel ProgressOverUIPanel", "place-pieces 50 until panel=ProgressOverUIPanel"},
        {"place-pieces 9 until not object A/B", "place-pieces 9 until not object=A/B"},
        {"kill", "kill"},
        {"tap-if @Dialog/Ok", "tap-if @Dialog/Ok"},
        {"clock 2026-04-08T23:59:50", "clock " + DateTime(2026, 4, 8, 23, 59, 50).ToString()},
        {"clock 2028-02-29T00:00:00", "clock " + DateTime(2028, 2, 29).ToString()},
        {"clock +1d", "clock +86400s"},
        {"clock +3h", "clock +10800s"},
        {"clock +10m", "clock +600s"},
        {"photo pictures/beach.jpg", "photo pictures/beach.jpg"},
        {"photo \"my photo.png\"", "photo my photo.png"},
        {"photo cancel", "photo <cancel>"},
        {"photo \"cancel\"", "photo cancel"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        GameScript script = GameScript::Parse(std::string("# a comment\n\n") + c.line + "\n", "t.script");
        // This check and the next are fatal, because after a failed parse the `steps()[0]` below
        // would reach into an empty list.
        ASSERT_TRUE(script.ok()) << script.error();
        ASSERT_EQ(script.steps().size(), 1u);
        EXPECT_EQ(Describe(script.steps()[0]), c.parsed);
        EXPECT_EQ(script.steps()[0].line, 3);
    }
}

TEST(GameScriptParse, KeepsLinesInOrderWithTheirNumbersAndText) {
    GameScript script = GameScript::Parse("@5\n# note\n  tap 1 2\n\nexpect scene main", "s.script");
    ASSERT_TRUE(script.ok()) << script.error();
    ASSERT_EQ(script.steps().size(), 3u);
    EXPECT_EQ(script.steps()[0].line, 1);
    EXPECT_EQ(script.steps()[1].line, 3);
    // The kept source has lost its indentation. The messages of a run quote this text after the
    // file and line number.
    EXPECT_EQ(script.steps()[1].source, "tap 1 2");
    EXPECT_EQ(script.steps()[2].line, 5);
    // A script without a single step is valid, not an error.
    EXPECT_TRUE(GameScript::Parse("", "empty").ok());
}

// script may hold several lines, since some faults only show in relation to an earlier line, such
// as `@10` followed by `@9`.
struct BadCase {
    const char* script;
    const char* error;  // the whole message, file and line first
};

TEST(GameScriptParse, MalformedLinesNameTheFileTheLineAndTheFault) {
    // Some rows sit just past a limit that the table of good lines reaches: `@216000` parses there
    // and `@216001` fails here, as do fingers 99 and 100. Quotes change what a word means: `"tap"`
    // is no command and `"+1d"` is no step, although both are valid without them.
    const BadCase cases[] = {
        {"jump 1 2", "b.script:1: unknown command 'jump'"},
        {"photo", "b.script:1: missing FILE or cancel"},
        {"photo a.jpg b.jpg", "b.script:1: unexpected 'b.jpg' at the end"},
        {"clock", "b.script:1: missing a date (yyyy-MM-ddTHH:mm:ss) or a step (+Nd, +Nh, +Nm)"},
        {"clock 2026-04-08", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not "
                             "'2026-04-08'"},
        {"clock 2026-02-29T10:00:00", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or "
                                      "+Nm, not '2026-02-29T10:00:00'"},
        {"clock 2026-04-08T24:00:00", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or "
                                      "+Nm, not '2026-04-08T24:00:00'"},
        {"clock -1d", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not '-1d'"},
        {"clock +0d", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not '+0d'"},
        {"clock +1w", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not '+1w'"},
        {"clock +d", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not '+d'"},
        {"clock \"+1d\"", "b.script:1: clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not "
                          "'+1d'"},
        {"clock +1d +1h", "b.script:1: unexpected '+1h' at the end"},
        {"\"tap\" 1 2", "b.script:1: unknown command \"tap\""},
        {"@0", "b.script:1: @F needs a frame number from 1 to 216000, not '@0'"},
        {"@x", "b.script:1: @F needs a frame number from 1 to 216000, not '@x'"},
        {"@216001", "b.script:1: @F needs a frame number from 1 to 216000, not '@216001'"},
        {"@10\n@9", "b.script:2: frame 9 comes before frame 10 on line 1"},
        {"@3 4", "b.script:1: unexpected '4' at the end"},
        {"wait", "b.script:1: missing FRAMES"},
        {"wait 0", "b.script:1: FRAMES must be a whole number from 1 to 216000, not '0'"},
        {"place-pieces", "b.script:1: missing N"},
        {"place-pieces 0", "b.script:1: N must be a whole number from 1 to 216000, not '0'"},
        {"place-pieces 5 when panel P", "b.script:1: after N comes 'until CONDITION', not 'when'"},
        {"place-pieces 5 until", "b.script:1: missing a condition (scene, panel, object or text)"},
        {"place-pieces 5 until panel P 3", "b.script:1: unexpected '3' at the end"},
        {"kill now", "b.script:1: unexpected 'now' at the end"},
        {"tap-if 10 20", "b.script:1: tap-if needs an @PATH"},
        {"wait 1.5", "b.script:1: FRAMES must be a whole number from 1 to 216000, not '1.5'"},
        {"wait 2 3", "b.script:1: unexpected '3' at the end"},
        {"wait-until", "b.script:1: missing a condition (scene, panel, object or text)"},
        {"wait-until panel", "b.script:1: missing NAME"},
        {"wait-until panel P 0", "b.script:1: SECONDS must be a number above 0 and at most 3600, not '0'"},
        {"wait-until panel P 3601",
         "b.script:1: SECONDS must be a number above 0 and at most 3600, not '3601'"},
        {"wait-until panel P soon",
         "b.script:1: SECONDS must be a number above 0 and at most 3600, not 'soon'"},
        {"wait-until panel P 1 2", "b.script:1: unexpected '2' at the end"},
        {"expect", "b.script:1: missing a condition (scene, panel, object or text)"},
        {"expect not", "b.script:1: missing a condition after 'not' (scene, panel, object or text)"},
        {"expect colour red", "b.script:1: unknown condition 'colour' (scene, panel, object or text)"},
        {"expect not not scene a", "b.script:1: unknown condition 'not' (scene, panel, object or text)"},
        {"expect scene \"\"", "b.script:1: the name is empty"},
        {"expect object", "b.script:1: missing PATH"},
        {"expect text Label \"x\"", "b.script:1: expected @PATH (an object's path after '@'), not 'Label'"},
        {"expect text @ \"x\"", "b.script:1: expected @PATH (an object's path after '@'), not '@'"},
        {"expect text @Label x", "b.script:1: the text must be in quotes, not 'x'"},
        {"expect text @Label", "b.script:1: missing the text in quotes"},
        {"expect text @Label \"open", "b.script:1: a quoted text is not closed"},
        {"expect text @Label \"a\"b", "b.script:1: a quoted text must be followed by a blank"},
        {"expect not pixel 1 2 #000000",
         "b.script:1: unknown condition 'pixel' (scene, panel, object or text)"},
        {"expect pixel 1 2", "b.script:1: missing #RRGGBB"},
        {"expect pixel 1.5 2 #000000", "b.script:1: X must be a whole pixel (0 or more), not '1.5'"},
        {"expect pixel 1 -2 #000000", "b.script:1: Y must be a whole pixel (0 or more), not '-2'"},
        {"expect pixel 1 2 000000", "b.script:1: the colour must be #RRGGBB, not '000000'"},
        {"expect pixel 1 2 #12345", "b.script:1: the colour must be #RRGGBB, not '#12345'"},
        {"expect pixel 1 2 #12345G", "b.script:1: the colour must be #RRGGBB, not '#12345G'"},
        {"expect pixel 1 2 #123456 256", "b.script:1: TOL must be a whole number from 0 to 255, not '256'"},
        {"expect pixel 1 2 #123456 4 5", "b.script:1: unexpected '5' at the end"},
        {"tap", "b.script:1: missing X"},
        {"tap 5", "b.script:1: missing Y"},
        {"tap -1 5", "b.script:1: X must be a pixel coordinate (0 or more), not '-1'"},
        {"tap 1 nan", "b.script:1: Y must be a pixel coordinate (0 or more), not 'nan'"},
        {"tap @", "b.script:1: expected @PATH (an object's path after '@'), not '@'"},
        {"tap @A 3", "b.script:1: unexpected '3' at the end"},
        {"tap 1 2 3", "b.script:1: unexpected '3' at the end"},
        {"hold 1 2", "b.script:1: missing FRAMES"},
        {"hold 1 2 0", "b.script:1: FRAMES must be a whole number from 1 to 216000, not '0'"},
        {"drag 1 2 3", "b.script:1: missing Y"},
        {"drag @A 3", "b.script:1: missing Y"},
        {"drag 1 2 3 4 0", "b.script:1: FRAMES must be a whole number from 1 to 216000, not '0'"},
        {"drag 1 2 3 4 ctrl 5", "b.script:1: unexpected '5' at the end"},
        {"drag 1 2 3 4 shift", "b.script:1: FRAMES must be a whole number from 1 to 216000, not 'shift'"},
        {"wheel 1 2", "b.script:1: missing DY"},
        {"wheel 1 2 0",
         "b.script:1: DY must be a number of wheel steps, not 0 and at most 100 either way, not '0'"},
        {"wheel 1 2 up",
         "b.script:1: DY must be a number of wheel steps, not 0 and at most 100 either way, not 'up'"},
        {"wheel 1 2 1 3", "b.script:1: unexpected '3' at the end"},
        {"finger 0 1 2", "b.script:1: missing down, move or up"},
        {"finger 0 1 2 press", "b.script:1: a finger goes down, move or up, not 'press'"},
        {"finger -1 1 2 down", "b.script:1: the finger ID must be a whole number from 0 to 99, not '-1'"},
        {"finger 100 1 2 down", "b.script:1: the finger ID must be a whole number from 0 to 99, not '100'"},
        {"key", "b.script:1: missing a key (escape, return, backspace, f12 or a to z)"},
        {"key space", "b.script:1: unknown key 'space' (escape, return, backspace, f12 or a to z)"},
        {"key A", "b.script:1: unknown key 'A' (escape, return, backspace, f12 or a to z)"},
        {"key ab", "b.script:1: unknown key 'ab' (escape, return, backspace, f12 or a to z)"},
        {"type", "b.script:1: missing TEXT"},
        {"type \"\"", "b.script:1: nothing to type"},
        {"type a b", "b.script:1: unexpected 'b' at the end"},
        {"pause now", "b.script:1: unexpected 'now' at the end"},
        {"resume 1", "b.script:1: unexpected '1' at the end"},
        {"quit 0", "b.script:1: unexpected '0' at the end"},
        {"screenshot", "b.script:1: missing FILE"},
        {"screenshot \"\"", "b.script:1: the file name is empty"},
        {"screenshot a.png b.png", "b.script:1: unexpected 'b.png' at the end"},
        {"quit\n# fine\nwait 1", "b.script:3: nothing runs after the quit on line 1"},
        {"wait 1\n\n  tap x 2", "b.script:3: X must be a pixel coordinate (0 or more), not 'x'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.script);
        GameScript script = GameScript::Parse(c.script, "b.script");
        // These checks are not fatal, so one wrong message does not hide the result of the rows
        // after it.
        EXPECT_FALSE(script.ok());
        // The complete text is compared, so a change to the wording of a parser message needs the
        // same change in this table.
        EXPECT_EQ(script.error(), c.error);
        EXPECT_TRUE(script.steps().empty());
    }
}

TEST(GameScriptParse, AScriptThatCannotBeReadIsMalformed) {
    // Load reports an unreadable file through the same ok() and error() that Parse uses for a bad
    // line, so a caller needs only one check.
    GameScript script = GameScript::Load("/nonexistent/folder/x.script");
    EXPECT_FALSE(script.ok());
    // The message names the file but no line, since no line was read.
    EXPECT_EQ(script.error(), "/nonexistent/folder/x.script: cannot read the script");
}

}  // namespace
