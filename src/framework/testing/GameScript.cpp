/*
 * Reads a line-based script into steps and plays them on the application, one frame at a time,
 * with a manual clock and simulated input. Parse trims and tokenizes each line and ParseStep turns
 * the tokens into a ScriptStep; the first bad line ends the parse with an error and no steps. Run
 * hands a well-formed script to a Runner, which keeps the frame count and the first failure in one
 * ScriptResult and stops at that failure. The board and the calendar are reached through
 * process-wide pointers, which have to be set before a place-pieces or clock line runs. Pixels are
 * drawn offscreen when a line reads them.
 */
#include "framework/testing/GameScript.h"

#include <csignal>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TextInput.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "framework/testing/ScriptBoard.h"
#include "framework/testing/ScriptClock.h"
#include "platform/ScriptPhotos.h"

namespace tessavel::testing {

namespace {
// Returns a reference to the one static slot, so the setter and the getter below share it. It is
// null until a board is set.
IScriptBoard*& RegisteredBoard() {
    static IScriptBoard* board = nullptr;
    return board;
}
IScriptClock*& RegisteredClock() {
    static IScriptClock* clock = nullptr;
    return clock;
}
}  // namespace

// The pointer is stored as it is, without ownership: the board has to outlive its registration,
// and passing null takes it back. The same goes for the clock.
void SetScriptBoard(IScriptBoard* board) { RegisteredBoard() = board; }
IScriptBoard* ScriptBoard() { return RegisteredBoard(); }
void SetScriptClock(IScriptClock* clock) { RegisteredClock() = clock; }
IScriptClock* ScriptClock() { return RegisteredClock(); }

std::optional<DateTime> GameScript::ParseDateTime(std::string_view t) {
    // The length is tested first, which makes every fixed index below valid.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    // Takes digits and nothing else, so signs and blanks inside a field are refused. With at most
    // four digits the value cannot overflow.
    auto part = [&t](size_t pos, size_t len) -> std::optional<int> {
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    auto y = part(0, 4), mo = part(5, 2), d = part(8, 2), h = part(11, 2), mi = part(14, 2), sec = part(17, 2);
    // The order matters: year and month are known to be in range before DaysInMonth is asked. Day
    // 30 of month 02 passes the plain digit test and is refused here.
    if (!y || !mo || !d || !h || !mi || !sec || *y < 1 || *mo < 1 || *mo > 12 || *d < 1 ||
        *d > DateTime::DaysInMonth(*y, *mo) || *h > 23 || *mi > 59 || *sec > 59)
        return std::nullopt;
    return DateTime(*y, *mo, *d, *h, *mi, *sec);
}

// Turns a step into seconds: "+2h" gives 2 * 3600 = 7200. Three characters are the least, for the
// sign, one digit and the unit.
std::optional<double> GameScript::ParseClockStep(std::string_view t) {
    if (t.size() < 3 || t[0] != '+') return std::nullopt;
    double unit = 0;
    switch (t.back()) {
        case 'd': unit = 86400; break;
        case 'h': unit = 3600; break;
        case 'm': unit = 60; break;
        default: return std::nullopt;
    }
    std::string_view digits = t.substr(1, t.size() - 2);
    int n = 0;
    // from_chars takes a minus sign, so "+-5d" parses as -5 and is caught by the n < 1 test. In
    // "+1.5h" it stops at the dot, which the end test catches. The product is a double, so a large
    // n cannot overflow before it is compared.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // At most about ten years either way: more is taken for a typing mistake.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n * unit > 3660.0 * 86400)
        return std::nullopt;
    return n * unit;
}

namespace {

using Op = ScriptStep::Op;

// ---- Parsing ----

struct Token {
    std::string text;
    // Remembers the quotes after they are stripped, so that the parser can tell the keyword ctrl
    // from the text "ctrl".
    bool quoted = false;
};

// Splits a line at blanks; "..." is one token, with \" and \\ inside. Empty on an unclosed quote.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes just a quote or another backslash; before anything else it
                // stays in the text. So "a\"b" yields a"b, while "a\n" keeps both characters of
                // \n.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // Without this test "a"b would silently become two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                error = "a quoted text must be followed by a blank";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
        }
        // An empty pair of quotes also gives a token, with empty text, which is why the commands
        // test for emptiness themselves.
        out.push_back(std::move(t));
    }
    return true;
}

// The whole token has to be a number: "12x" fails the end test, a value too large for an int fails
// through ec, and a leading plus is not accepted by from_chars.
std::optional<int> ParseInt(const Token& t) {
    if (t.quoted) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (ec != std::errc() || end != t.text.data() + t.text.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(const Token& t) {
    if (t.quoted || t.text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    // from_chars also reads "inf" and "nan", so finiteness needs a test of its own.
    if (ec != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads three pairs of hex digits: "#FF8000" gives 255, 128, 0. Both digits of a pair have to be
// consumed, so "#F" followed by a letter outside the hex range is refused.
std::optional<engine::Color32> ParseColor(const Token& t) {
    if (t.quoted || t.text.size() != 7 || t.text[0] != '#') return std::nullopt;
    uint8_t channel[3];
    for (int k = 0; k < 3; ++k) {
        const char* first = t.text.data() + 1 + 2 * k;
        auto [end, ec] = std::from_chars(first, first + 2, channel[k], 16);
        if (ec != std::errc() || end != first + 2) return std::nullopt;
    }
    return engine::Color32(channel[0], channel[1], channel[2]);
}

std::optional<engine::KeyCode> ParseKey(const std::string& name) {
    if (name == "escape") return engine::KeyCode::Escape;
    if (name == "return") return engine::KeyCode::Return;
    if (name == "backspace") return engine::KeyCode::Backspace;
    if (name == "f12") return engine::KeyCode::F12;
    // Letters are mapped by their distance from 'a', so 'c' is A + 2. This relies on the key codes
    // A to Z being consecutive.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return engine::KeyCode(int(engine::KeyCode::A) + (name[0] - 'a'));
    return std::nullopt;
}

// Reads one line's tokens; every problem becomes a message naming what was wrong.
class LineParser {
public:
    LineParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return next_ >= tokens_.size(); }

    // The first message wins, because later ones tend to follow from it. An empty message would
    // not count as a failure, since failed() looks at the text.
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    // The next token, or null (and the failure "what is missing").
    const Token* Take(const char* what) {
        // Once a line has failed, every later Take gives null. Callers can therefore read several
        // values in a row and need to guard just the use of each token. The returned pointers stay
        // valid, as the token list does not change after construction.
        if (failed()) return nullptr;
        if (atEnd()) {
            Fail(std::string("missing ") + what);
            return nullptr;
        }
        return &tokens_[next_++];
    }
    // Looks ahead without consuming or failing, for optional arguments and for choosing between
    // two forms. It does not look at failed(), so callers test that where it matters.
    const Token* Peek() const { return atEnd() ? nullptr : &tokens_[next_]; }
    void End() {
        if (!failed() && !atEnd()) Fail("unexpected '" + tokens_[next_].text + "' at the end");
    }

    // A value out of range is still returned after the failure is recorded. It does no harm,
    // because ParseStep then returns false and the step is dropped.
    int Count(const char* what, int min) {
        const Token* t = Take(what);
        if (!t) return 0;
        auto v = ParseInt(*t);
        if (!v || *v < min || *v > GameScript::kMaxFrames)
            Fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(GameScript::kMaxFrames) + ", not '" + t->text + "'");
        return v.value_or(0);
    }
    float Coordinate(const char* what) {
        const Token* t = Take(what);
        if (!t) return 0;
        auto v = ParseNumber(*t);
        // The upper bound just keeps the number sensible. Whether the point lies on the screen is
        // decided at run time in ScreenPoint, where the screen size is known.
        if (!v || *v < 0 || *v > 1e6)
            Fail(std::string(what) + " must be a pixel coordinate (0 or more), not '" + t->text + "'");
        return float(v.value_or(0));
    }
    int PixelIndex(const char* what) {
        const Token* t = Take(what);
        if (!t) return 0;
        auto v = ParseInt(*t);
        if (!v || *v < 0)
            Fail(std::string(what) + " must be a whole pixel (0 or more), not '" + t->text + "'");
        return v.value_or(0);
    }
    ScriptPoint Point() {
        ScriptPoint p;
        p.x = Coordinate("X");
        p.y = Coordinate("Y");
        return p;
    }
    // "@PATH" as the next token; the path without the '@'.
    std::string ObjectRef() {
        // The reference has to be unquoted and have at least one character after the '@'.
        const Token* t = Take("@PATH");
        if (!t) return {};
        if (t->quoted || t->text.size() < 2 || t->text[0] != '@') {
            Fail("expected @PATH (an object's path after '@'), not '" + t->text + "'");
            return {};
        }
        return t->text.substr(1);
    }
    ScriptCondition Condition() {
        ScriptCondition c;
        const Token* t = Take("a condition (scene, panel, object or text)");
        // One "not" is taken; a second one is then read as the condition's kind and refused as
        // unknown.
        if (t && !t->quoted && t->text == "not") {
            c.negated = true;
            t = Take("a condition after 'not' (scene, panel, object or text)");
        }
        if (!t) return c;
        if (t->quoted) {
            Fail("unknown condition \"" + t->text + "\" (scene, panel, object or text)");
            return c;
        }
        if (t->text == "scene" || t->text == "panel" || t->text == "object") {
            c.kind = t->text == "scene"   ? ScriptCondition::Kind::Scene
                     : t->text == "panel" ? ScriptCondition::Kind::Panel
                                          : ScriptCondition::Kind::Object;
            // The name may be quoted, which allows blanks in it. An empty one can come from a pair
            // of quotes, hence the test that follows.
            const Token* name = Take(c.kind == ScriptCondition::Kind::Object ? "PATH" : "NAME");
            if (name && name->text.empty()) Fail("the name is empty");
            if (name) c.name = name->text;
        } else if (t->text == "text") {
            c.kind = ScriptCondition::Kind::Text;
            // If the path is bad, the next Take returns null and both tests below are skipped, so
            // the message about the path is kept.
            c.name = ObjectRef();
            const Token* text = Take("the text in quotes");
            if (text && !text->quoted) Fail("the text must be in quotes, not '" + text->text + "'");
            if (text) c.text = text->text;
        } else {
            Fail("unknown condition '" + t->text + "' (scene, panel, object or text)");
        }
        return c;
    }

private:
    std::vector<Token> tokens_;
    size_t next_ = 0;
    std::string error_;
};

// Fills the step from one line. Each branch reads its own arguments and leaves leftovers to the
// common End() at the bottom, so a new command gets the check for trailing words without doing
// anything. On false the step may be half filled and must not be used.
bool ParseStep(LineParser& p, ScriptStep& s) {
    const Token* head = p.Take("a command");
    if (!head) return false;
    const std::string& cmd = head->text;
    if (head->quoted) {
        p.Fail("unknown command \"" + cmd + "\"");
    } else if (cmd.size() > 1 && cmd[0] == '@') {
        s.op = Op::AtFrame;
        // "@120" is one token; the number after the sign is the frame to reach, counted from the
        // start of the run.
        auto f = ParseInt(Token{cmd.substr(1), false});
        if (!f || *f < 1 || *f > GameScript::kMaxFrames)
            p.Fail("@F needs a frame number from 1 to " + std::to_string(GameScript::kMaxFrames) + ", not '" +
                   cmd + "'");
        s.frames = f.value_or(0);
    } else if (cmd == "wait") {
        s.op = Op::Wait;
        s.frames = p.Count("FRAMES", 1);
    } else if (cmd == "wait-until") {
        s.op = Op::WaitUntil;
        s.condition = p.Condition();
        s.seconds = GameScript::kDefaultWaitSeconds;
        // The failed() test is needed as well as atEnd(): after a bad condition Take would return
        // null, and the token is dereferenced without another check.
        if (!p.failed() && !p.atEnd()) {
            const Token* t = p.Take("SECONDS");
            auto v = ParseNumber(*t);
            // Written as a negated comparison, so that anything not above 0 is refused. The limit
            // is applied in frames, at 60 to the second.
            if (!v || !(*v > 0) || *v * 60 > GameScript::kMaxFrames)
                p.Fail("SECONDS must be a number above 0 and at most 3600, not '" + t->text + "'");
            s.seconds = v.value_or(0);
        }
    } else if (cmd == "tap") {
        s.op = Op::Tap;
        const Token* t = p.Peek();
        // An unquoted token that starts with '@' selects the object form, anything else is read as
        // X and Y.
        if (t && !t->quoted && !t->text.empty() && t->text[0] == '@')
            s.a.path = p.ObjectRef();
        else
            s.a = p.Point();
    } else if (cmd == "hold") {
        s.op = Op::Hold;
        s.a = p.Point();
        s.frames = p.Count("FRAMES", 1);
    } else if (cmd == "drag") {
        s.op = Op::Drag;
        const Token* t = p.Peek();
        if (t && !t->quoted && !t->text.empty() && t->text[0] == '@')
            s.a.path = p.ObjectRef();
        else
            s.a = p.Point();
        // The end of a drag is given in pixels in both forms; just the start can be an object.
        s.b = p.Point();
        s.frames = GameScript::kDefaultDragFrames;
        t = p.Peek();
        // FRAMES and ctrl are both optional, in this order. A following word that is not the bare
        // ctrl has to be the frame count, so "drag 10 10 50 50 ctrl" keeps the default length and
        // "drag 10 10 50 50 20 ctrl" takes 20.
        if (!p.failed() && t && !(t->text == "ctrl" && !t->quoted)) s.frames = p.Count("FRAMES", 1);
        t = p.Peek();
        if (!p.failed() && t && t->text == "ctrl" && !t->quoted) {
            p.Take("ctrl");
            s.ctrl = true;
        }
    } else if (cmd == "wheel") {
        s.op = Op::Wheel;
        s.a = p.Point();
        const Token* t = p.Take("DY");
        if (t) {
            auto v = ParseNumber(*t);
            if (!v || *v == 0 || std::abs(*v) > 100)
                p.Fail("DY must be a number of wheel steps, not 0 and at most 100 either way, not '" +
                       t->text + "'");
            s.wheel = float(v.value_or(0));
        }
    } else if (cmd == "finger") {
        s.op = Op::Finger;
        const Token* id = p.Take("ID");
        if (id) {
            auto v = ParseInt(*id);
            if (!v || *v < 0 || *v > 99)
                p.Fail("the finger ID must be a whole number from 0 to 99, not '" + id->text + "'");
            s.finger = v.value_or(0);
        }
        s.a = p.Point();
        const Token* action = p.Take("down, move or up");
        if (action) {
            if (action->text == "down" && !action->quoted)
                s.fingerAction = ScriptStep::FingerAction::Down;
            else if (action->text == "move" && !action->quoted)
                s.fingerAction = ScriptStep::FingerAction::Move;
            else if (action->text == "up" && !action->quoted)
                s.fingerAction = ScriptStep::FingerAction::Up;
            else
                p.Fail("a finger goes down, move or up, not '" + action->text + "'");
        }
    } else if (cmd == "key") {
        s.op = Op::Key;
        const Token* k = p.Take("a key (escape, return, backspace, f12 or a to z)");
        if (k) {
            auto key = k->quoted ? std::nullopt : ParseKey(k->text);
            if (!key) p.Fail("unknown key '" + k->text + "' (escape, return, backspace, f12 or a to z)");
            s.key = key.value_or(engine::KeyCode::None);
        }
    } else if (cmd == "type") {
        s.op = Op::Type;
        const Token* t = p.Take("TEXT");
        if (t && t->text.empty()) p.Fail("nothing to type");
        if (t) s.text = t->text;
    } else if (cmd == "tap-if") {
        s.op = Op::TapIf;
        const Token* t = p.Peek();
        // A pair of coordinates is refused here, because the step depends on whether the object
        // exists.
        if (t && !t->quoted && !t->text.empty() && t->text[0] == '@')
            s.a.path = p.ObjectRef();
        else
            p.Fail("tap-if needs an @PATH");
    } else if (cmd == "place-pieces") {
        s.op = Op::PlacePieces;
        s.frames = p.Count("N", 1);
        if (!p.failed() && !p.atEnd()) {
            // What follows N can be nothing but "until" and a condition. The condition is then
            // tested before each piece and while pieces are being placed.
            const Token* t = p.Take("until");
            if (t && (t->quoted || t->text != "until"))
                p.Fail("after N comes 'until CONDITION', not '" + t->text + "'");
            else if (t) {
                s.until = true;
                s.condition = p.Condition();
            }
        }
    } else if (cmd == "kill") {
        s.op = Op::Kill;
    } else if (cmd == "clock") {
        s.op = Op::Clock;
        const Token* t = p.Take("a date (yyyy-MM-ddTHH:mm:ss) or a step (+Nd, +Nh, +Nm)");
        if (t) {
            // The date form is tried first and the step form only if that gives nothing. Exactly
            // one of clockAt and seconds is set by a good line, and the run looks at clockAt
            // first.
            if (!t->quoted) s.clockAt = GameScript::ParseDateTime(t->text);
            auto step = t->quoted || s.clockAt ? std::nullopt : GameScript::ParseClockStep(t->text);
            if (step) s.seconds = *step;
            if (!s.clockAt && !step)
                p.Fail("clock takes a date yyyy-MM-ddTHH:mm:ss or a step +Nd, +Nh or +Nm, not '" + t->text +
                       "'");
        }
    } else if (cmd == "photo") {
        s.op = Op::Photo;
        const Token* f = p.Take("FILE or cancel");
        if (f && f->text.empty()) p.Fail("the file name is empty");
        // An empty file stands for a cancelled photo, which is why an empty name is refused above.
        // A file that is really called cancel can be given in quotes.
        if (f && !(f->text == "cancel" && !f->quoted)) s.file = f->text;
    } else if (cmd == "pause") {
        s.op = Op::Pause;
    } else if (cmd == "resume") {
        s.op = Op::Resume;
    } else if (cmd == "quit") {
        s.op = Op::Quit;
    } else if (cmd == "screenshot") {
        s.op = Op::Screenshot;
        const Token* f = p.Take("FILE");
        if (f && f->text.empty()) p.Fail("the file name is empty");
        if (f) s.file = f->text;
    } else if (cmd == "expect") {
        const Token* t = p.Peek();
        // The word pixel is looked at before Condition() gets to see it, since both forms begin
        // with expect.
        if (t && !t->quoted && t->text == "pixel") {
            p.Take("pixel");
            s.op = Op::ExpectPixel;
            s.a.x = float(p.PixelIndex("X"));
            s.a.y = float(p.PixelIndex("Y"));
            const Token* c = p.Take("#RRGGBB");
            if (c) {
                auto color = ParseColor(*c);
                if (!color) p.Fail("the colour must be #RRGGBB, not '" + c->text + "'");
                s.color = color.value_or(engine::Color32());
            }
            // Without TOL the tolerance keeps the value a new step starts with.
            if (!p.failed() && !p.atEnd()) {
                const Token* tol = p.Take("TOL");
                auto v = ParseInt(*tol);
                if (!v || *v < 0 || *v > 255)
                    p.Fail("TOL must be a whole number from 0 to 255, not '" + tol->text + "'");
                s.tolerance = v.value_or(0);
            }
        } else {
            s.op = Op::Expect;
            s.condition = p.Condition();
        }
    } else {
        p.Fail("unknown command '" + cmd + "'");
    }
    // Does nothing when the line has failed already, so the earlier message is not replaced.
    p.End();
    return !p.failed();
}

// The carriage return is trimmed too, so scripts with CRLF line ends read the same as those with
// LF.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// ---- Running ----

// Draws only when asked, so that frames that need no pixels cost no rasterising.
class DrawOnDemandBackend final : public engine::IRenderBackend {
public:
    DrawOnDemandBackend(int width, int height) : offscreen_(width, height) {}
    const char* name() const override { return "script"; }
    void Render(const engine::DrawList& list) override {
        // The application may render on every frame; unless Arm() was called the draw list is
        // dropped and the last picture stays in place. The flag is cleared here, so one Arm() pays
        // for one picture.
        if (!armed_) return;
        armed_ = false;
        offscreen_.Render(list);
    }
    void Arm() { armed_ = true; }
    engine::OffscreenBackend& offscreen() { return offscreen_; }

private:
    engine::OffscreenBackend offscreen_;
    bool armed_ = false;
};

// A screen point as "(x, y)", or "off the screen" for none.
std::string Where(const std::optional<engine::Vector2>& p) {
    if (!p) return "off the screen";
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p->x, p->y);
    return text;
}

std::string Hex(engine::Color32 c) {
    // Room for '#', six digits and the terminating zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Plays one script once: the frame count, the result and the mark of the last drawn frame carry
// over from step to step and are not reset. The script and the clock are held by reference and
// have to outlive the runner.
class Runner {
public:
    Runner(const GameScript& script, engine::ManualClock& clock, std::function<bool()> busy)
        : script_(script), clock_(clock), busy_(std::move(busy)) {}

    ScriptResult Run() {
        engine::UISystem::Instance().Install();
        // The offscreen backend is set up only for scripts that read pixels. Drawn() relies on
        // this: the two commands tested here are the ones that call it, so draw_ is set whenever
        // it is used.
        bool needsPixels = std::any_of(
            script_.steps().begin(), script_.steps().end(),
            [](const ScriptStep& s) { return s.op == Op::Screenshot || s.op == Op::ExpectPixel; });
        if (needsPixels) {
            auto backend =
                std::make_unique<DrawOnDemandBackend>(engine::Screen::width(), engine::Screen::height());
            if (!backend->offscreen().valid()) {
                result_.exitCode = kScriptIoError;
                result_.message = script_.fileName() + ": cannot draw offscreen";
                return result_;
            }
            // The UI system takes ownership of the backend; the runner keeps a plain pointer,
            // which is good until the backend is replaced at the end of the run.
            draw_ = backend.get();
            engine::UISystem::Instance().SetBackend(std::move(backend));
        }
        const auto& steps = script_.steps();
        for (size_t i = 0; i < steps.size() && result_.exitCode == kScriptPassed; ++i) {
            // A quit is tested before each line, so a game that ends with lines still to run fails
            // at the first of them. When quit is the script's last line the loop is already over
            // and the run passes.
            if (app().quitRequested()) {
                Fail(steps[i], kScriptFailed,
                     "the game quit (exit code " + std::to_string(app().exitCode()) + ") before this line");
                break;
            }
            RunStep(steps[i]);
        }
        // The run owns the frame loop, so it sends the quit notification the loop would have.
        if (app().quitRequested()) app().Run(1);
        // The count is read and the pointer cleared before the UI system gives up the backend, as
        // both refer to it.
        if (draw_) {
            result_.framesDrawn = draw_->offscreen().framesRendered();
            draw_ = nullptr;
            engine::UISystem::Instance().SetBackend(nullptr);
        }
        return result_;
    }

private:
    static engine::Application& app() { return engine::Application::Instance(); }

    // Keeps the first failure, which also makes the loop in Run() stop. The message has the form
    // file:line: source line: reason.
    void Fail(const ScriptStep& s, int code, const std::string& what) {
        if (result_.exitCode != kScriptPassed) return;
        result_.exitCode = code;
        result_.message = script_.fileName() + ":" + std::to_string(s.line) + ": " + s.source + ": " + what;
    }

    // One frame; false once the game has quit.
    bool Step() {
        // The clock moves first, so the frame sees the new time. A frame in which the game quits
        // is counted as well.
        clock_.Advance(GameScript::kFrameSeconds);
        app().RunFrame();
        ++result_.frames;
        return !app().quitRequested();
    }
    // With n at 0 no frame runs and the result is true.
    bool Frames(int n) {
        for (int k = 0; k < n; ++k)
            if (!Step()) return false;
        return true;
    }

    // A point in screen pixels from the bottom left, as Input takes it.
    std::optional<engine::Vector2> ScreenPoint(const ScriptStep& s, const ScriptPoint& p) {
        // Scripts count y downwards from the top and Input counts it upwards, hence h - y: on a
        // screen 1920 high, y 100 becomes 1820.
        float h = float(engine::Screen::height());
        if (p.path.empty()) {
            if (p.x > float(engine::Screen::width()) || p.y > h) {
                // A fixed point off the screen is reported as a malformed script, whereas a
                // missing object below is an ordinary failure, as it depends on the state of the
                // game.
                Fail(s, kScriptMalformed,
                     "the point is off the screen (" + std::to_string(engine::Screen::width()) + "x" +
                         std::to_string(engine::Screen::height()) + ")");
                return std::nullopt;
            }
            return engine::Vector2(p.x, h - p.y);
        }
        engine::GameObject* go = engine::GameObject::Find(p.path);
        if (!go) {
            Fail(s, kScriptFailed, "there is no active object '" + p.path + "'");
            return std::nullopt;
        }
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        if (!rt) {
            Fail(s, kScriptFailed, "'" + p.path + "' has no rect");
            return std::nullopt;
        }
        // Layout is brought up to date before the rect is read; otherwise changes made since the
        // last layout pass would give an old position. The result is the middle of the object's
        // rect on the screen.
        engine::UISystem::Instance().UpdateLayout();
        engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
        engine::Rect r =
            engine::RectTransformUtility::ScreenRect(rt, canvas ? canvas->eventCamera() : nullptr);
        return r.center();
    }

    // holds is the answer with a "not" already applied, while what describes the state as it was
    // seen, so a failure message reads correctly for both forms.
    struct Seen {
        bool holds;
        std::string what;
    };
    static Seen Evaluate(const ScriptCondition& c) {
        Seen seen{false, {}};
        switch (c.kind) {
            case ScriptCondition::Kind::Scene: {
                const std::string& scene = engine::SceneManager::activeSceneName();
                seen.holds = scene == c.name;
                seen.what = scene.empty() ? "no scene is loaded" : "the scene is '" + scene + "'";
                break;
            }
            case ScriptCondition::Kind::Panel: {
                UIManager& ui = UIManager::Instance();
                seen.holds = ui.CheckPanelIsShow(c.name);
                auto names = ui.openPanelNames();
                // Sorted so that the message does not depend on the order in which the manager
                // lists the panels.
                std::sort(names.begin(), names.end());
                if (names.empty()) {
                    seen.what = "no panel is open";
                } else {
                    seen.what = "open panels: ";
                    for (size_t i = 0; i < names.size(); ++i) seen.what += (i ? ", " : "") + names[i];
                }
                break;
            }
            case ScriptCondition::Kind::Object:
                seen.holds = engine::GameObject::Find(c.name) != nullptr;
                seen.what =
                    seen.holds ? "'" + c.name + "' is active" : "there is no active object '" + c.name + "'";
                break;
            case ScriptCondition::Kind::Text: {
                engine::GameObject* go = engine::GameObject::Find(c.name);
                engine::Text* text = nullptr;
                if (go) {
                    // The object's own text comes first, then the first one found among its
                    // children, so a button can be named by its own path instead of its label's.
                    text = go->GetComponent<engine::Text>();
                    if (!text) text = go->GetComponentInChildren<engine::Text>();
                }
                // The text has to match exactly. A missing object or text gives false here, so
                // with "not" the condition holds in that case.
                seen.holds = text && text->text() == c.text;
                seen.what = !go     ? "there is no active object '" + c.name + "'"
                            : !text ? "'" + c.name + "' shows no text"
                                    : "'" + c.name + "' shows " + Quote(text->text());
                break;
            }
        }
        if (c.negated) seen.holds = !seen.holds;
        return seen;
    }

    // The state after the last frame, drawn once however many lines read it.
    engine::OffscreenBackend& Drawn() {
        // The picture is kept per frame count: two expect pixel lines after the same frame cost
        // one drawing. drawnAt_ starts at -1, so a read at frame 0 still draws.
        if (drawnAt_ != result_.frames) {
            // Arming has to come before Render(), or the backend would skip the drawing and the
            // old picture would be read.
            draw_->Arm();
            engine::UISystem::Instance().Render();
            drawnAt_ = result_.frames;
        }
        return draw_->offscreen();
    }

    // The position is set before the button, so that the press lands at p and not where the
    // pointer was last.
    void Press(engine::Vector2 p) {
        engine::Input::Device::SetMousePosition(p);
        engine::Input::Device::SetMouseButton(0, true);
    }
    void Release() { engine::Input::Device::SetMouseButton(0, false); }

    // Input steps change the simulated devices and then run frames so that the game sees the
    // change. Clock, photo, pause, resume, quit, screenshot and expect run no frame of their own,
    // so several of them in a row act at the same frame.
    void RunStep(const ScriptStep& s) {
        switch (s.op) {
            case Op::AtFrame:
                // Being at the wanted frame already is fine and runs nothing. Earlier lines may
                // have used more frames than their text shows, which is why this cannot be settled
                // while parsing.
                if (result_.frames > s.frames) {
                    Fail(s, kScriptFailed,
                         "the script is already at frame " + std::to_string(result_.frames));
                    return;
                }
                Frames(s.frames - result_.frames);
                return;
            case Op::Wait:
                Frames(s.frames);
                return;
            case Op::WaitUntil: {
                // Rounds up to whole frames: 0.51 seconds is 30.6 and gives 31. The small amount
                // taken off keeps a product that lands a hair above a whole number from costing
                // one more frame.
                int limit = int(std::ceil(s.seconds * 60.0 - 1e-6));
                int waited = 0;
                int whileBusy = 0;
                const auto started = std::chrono::steady_clock::now();
                // Measured in real time, unlike the limit, which counts game frames. Frames with a
                // busy worker are free until this runs out and count from then on, so a worker
                // that stays busy cannot keep the loop going forever.
                auto graceLeft = [&] {
                    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() <
                           GameScript::kBusyGraceSeconds;
                };
                // Evaluated before the first frame, so a condition that already holds takes no
                // time.
                Seen seen = Evaluate(s.condition);
                while (!seen.holds && waited < limit && !app().quitRequested()) {
                    // Asked before the frame: the frame may take up the worker's last result.
                    bool busy = busy_ && busy_() && graceLeft();
                    Step();
                    if (busy)
                        ++whileBusy;
                    else
                        ++waited;
                    seen = Evaluate(s.condition);
                }
                // The condition decides, not the reason the loop ended: if it came true in the
                // very frame in which the game quit, this line still passes.
                if (!seen.holds) {
                    std::ostringstream what;
                    what << "still not so after " << waited << " frames";
                    if (whileBusy) what << " (and " << whileBusy << " while the worker was busy)";
                    if (app().quitRequested()) what << " (the game quit)";
                    what << "; " << seen.what;
                    Fail(s, kScriptFailed, what.str());
                }
                return;
            }
            case Op::TapIf:
                if (!engine::GameObject::Find(s.a.path)) {
                    // Two frames pass without the object, as many as a tap takes, so the frame
                    // count after this line is the same either way.
                    if (Step()) Step();
                    return;
                }
                [[fallthrough]];
            case Op::Tap: {
                auto p = ScreenPoint(s, s.a);
                if (!p) return;
                Press(*p);
                // Press and release need a frame each. If both were set before a single frame, the
                // game would see just the released state.
                if (!Step()) return;
                Release();
                Step();
                return;
            }
            // The button stays down for the given number of frames, and one more frame shows the
            // release.
            case Op::Hold: {
                auto p = ScreenPoint(s, s.a);
                if (!p) return;
                Press(*p);
                if (!Frames(s.frames)) return;
                Release();
                Step();
                return;
            }
            case Op::Drag: {
                auto from = ScreenPoint(s, s.a);
                // The end is resolved only if the start was, so one missing point is enough to
                // leave and the first message stays.
                auto to = from ? ScreenPoint(s, s.b) : std::nullopt;
                if (!to) return;
                if (s.ctrl) engine::Input::Device::SetKey(engine::KeyCode::LeftControl, true);
                Press(*from);
                bool going = Step();
                // The press gets a frame at the start point, then the pointer moves in equal
                // parts. With 20 frames, k = 10 is halfway and k = 20 lands exactly on the end, so
                // the line takes 22 frames in all.
                for (int k = 1; going && k <= s.frames; ++k) {
                    engine::Input::Device::SetMousePosition(
                        engine::Vector2::Lerp(*from, *to, float(k) / s.frames));
                    going = Step();
                }
                // Button and control key are let go even when the game quit during the drag, so
                // the devices are not left pressed. Both changes fall before the last frame.
                Release();
                if (s.ctrl) engine::Input::Device::SetKey(engine::KeyCode::LeftControl, false);
                if (going) Step();
                return;
            }
            case Op::Wheel: {
                auto p = ScreenPoint(s, s.a);
                if (!p) return;
                // The pointer is moved first, so that the scroll goes to what lies under it.
                engine::Input::Device::SetMousePosition(*p);
                engine::Input::Device::AddScroll({0, s.wheel});
                Step();
                return;
            }
            case Op::Finger: {
                auto p = ScreenPoint(s, s.a);
                if (!p) return;
                // Down and move both report a finger that touches; up alone reports it lifted. A
                // finger stays down across lines until an up line names the same ID.
                engine::Input::Device::SetFinger(s.finger, *p,
                                                 s.fingerAction != ScriptStep::FingerAction::Up);
                Step();
                return;
            }
            case Op::Key:
                // Key down and key up are seen in separate frames, as with a tap.
                engine::Input::Device::SetKey(s.key, true);
                if (!Step()) return;
                engine::Input::Device::SetKey(s.key, false);
                Step();
                return;
            case Op::Type:
                engine::TextInput::Device::AddText(s.text);
                Step();
                return;
            case Op::PlacePieces:
                // A place-pieces line ends without failing when its condition holds, and also when
                // N pieces are home. PlaceOne returns false both for a failure and for a condition
                // met on the way, and Fail() alone marks the difference.
                for (int k = 0; k < s.frames && result_.exitCode == kScriptPassed; ++k)
                    if (UntilHolds(s) || !PlaceOne(s, k)) return;
                return;
            case Op::Clock: {
                IScriptClock* clock = ScriptClock();
                if (!clock) {
                    Fail(s, kScriptFailed, "the game has no calendar to set");
                    return;
                }
                if (s.clockAt)
                    clock->SetNow(*s.clockAt);
                else
                    clock->Advance(s.seconds);
                return;
            }
            case Op::Photo: {
                platform::testing::IScriptPhotos* photos = platform::testing::ScriptPhotos();
                if (!photos) {
                    Fail(s, kScriptFailed, "the game takes no scripted photos (a developer build does)");
                    return;
                }
                // The first value says that the photo is cancelled, which an empty file stands
                // for.
                photos->Queue({s.file.empty(), s.file});
                return;
            }
            case Op::Kill:
                // SIGKILL cannot be handled, so no destructors or exit handlers run. Output still
                // held in C streams is flushed first, or it would be lost with the process.
                std::fflush(nullptr);
                std::raise(SIGKILL);
                return;
            case Op::Pause:
                app().SetPaused(true);
                return;
            case Op::Resume:
                app().SetPaused(false);
                return;
            case Op::Quit:
                // This requests the quit. The loop in Run() ends, because Parse allows no line
                // after this one, and the notification is sent there.
                app().Quit(0);
                return;
            case Op::Screenshot:
                if (!Drawn().SavePng(s.file)) Fail(s, kScriptIoError, "cannot write '" + s.file + "'");
                return;
            case Op::Expect: {
                Seen seen = Evaluate(s.condition);
                if (!seen.holds) Fail(s, kScriptFailed, "not so; " + seen.what);
                return;
            }
            case Op::ExpectPixel: {
                int x = int(s.a.x), y = int(s.a.y);
                // Pixels run from 0 to size - 1, so an index equal to the width or height is off
                // the screen. ScreenPoint, which deals in positions, accepts that value. Here y
                // goes to ReadPixel unflipped.
                if (x >= engine::Screen::width() || y >= engine::Screen::height()) {
                    Fail(s, kScriptMalformed,
                         "the pixel is off the screen (" + std::to_string(engine::Screen::width()) + "x" +
                             std::to_string(engine::Screen::height()) + ")");
                    return;
                }
                engine::Color32 c = Drawn().ReadPixel(x, y);
                // The largest difference of a single channel counts, not the sum. Seen (250, 100,
                // 100) against (255, 100, 90) gives 10, which passes with a tolerance of 10 and
                // fails with 9.
                int diff = std::max(
                    {std::abs(c.r - s.color.r), std::abs(c.g - s.color.g), std::abs(c.b - s.color.b)});
                if (diff > s.tolerance) Fail(s, kScriptFailed, "seen " + Hex(c));
                return;
            }
        }
    }

    // Waits (in game time) until the board is still; false, with the line failed, when it is not
    // within the limit or the game quit.
    bool WaitStill(const ScriptStep& s, IScriptBoard& board, const char* what) {
        // A board that is still already costs no frame. Otherwise it gets kStillFrames frames, and
        // what says in the message at which point it kept moving.
        for (int frame = 0; board.Busy(); ++frame) {
            if (frame >= kStillFrames) {
                Fail(s, kScriptFailed, std::string("the board was still moving pieces ") + what);
                return false;
            }
            if (!Step()) return false;
        }
        return true;
    }
    // Starts one part away from from and ends exactly on to, with whatever button state is set. A
    // quit ends it early without a result; callers notice it when they next run a frame.
    void Glide(engine::Vector2 from, engine::Vector2 to, int frames) {
        for (int k = 1; k <= frames; ++k) {
            engine::Input::Device::SetMousePosition(engine::Vector2::Lerp(from, to, float(k) / frames));
            if (!Step()) return;
        }
    }
    // Whether a `place-pieces ... until` line has reached its condition.
    bool UntilHolds(const ScriptStep& s) { return s.until && Evaluate(s.condition).holds; }

    // Drags the first tray piece out of its cell and onto its home: up out of the tray, then to
    // where the piece (not the finger) is over its home, a few frames still, and released. False
    // when the line ends here: failed, or (with `until`) its condition came true on the way, as
    // when a panel opens over the tray or the tray has no piece left.
    bool PlaceOne(const ScriptStep& s, int k) {
        IScriptBoard* board = ScriptBoard();
        if (!board) {
            Fail(s, kScriptFailed, "the game has no board to place pieces on");
            return false;
        }
        // k counts from 0 and the messages from 1.
        const std::string nth = "before piece " + std::to_string(k + 1);
        if (!WaitStill(s, *board, nth.c_str())) return false;
        std::optional<IScriptBoard::TrayPiece> next;
        std::optional<engine::Vector2> drawn, home;
        engine::Vector2 lifted;
        // A pull that starts while the tray's cells still slide over scrolls the tray instead: the
        // pull is tried again once the tray has settled.
        int swipes = 0, failedPulls = 0;
        for (;;) {
            // The tray may need some frames before it shows a piece. The condition is tested
            // before the limit, because an empty tray can be the very end the script waits for.
            for (int frame = 0; !(next = board->NextTrayPiece()); ++frame) {
                if (UntilHolds(s)) return false;
                if (frame >= kStillFrames) {
                    Fail(s, kScriptFailed, "no tray piece is on screen " + nth);
                    return false;
                }
                if (!Step()) return false;
            }
            // No piece in view locks when dropped: the tray is swiped towards one that does, so
            // that every drop counts as done at once.
            if (!next->locks && swipes < kMaxSwipes) {
                // When the board offers no swipe, or after kMaxSwipes of them, the loose piece is
                // taken as it is.
                if (const auto swipe = board->SwipeTowardsALockingPiece()) {
                    ++swipes;
                    Press(swipe->from);
                    if (!Step()) return false;
                    Glide(swipe->from, swipe->to, kSwipeFrames);
                    // Held still before the release, so that the tray does not fly on past the piece.
                    if (!Frames(kSwipeHoldFrames)) return false;
                    Release();
                    if (!Frames(kSwipeSettleFrames)) return false;
                    if (UntilHolds(s)) return false;
                    if (!WaitStill(s, *board, nth.c_str())) return false;
                    // The tray has moved, so the piece and its position are asked for again from
                    // the top.
                    continue;
                }
            }
            Press(next->tray);
            if (!Step()) return false;
            // y grows upwards here, so this lifts the piece above its place in the tray.
            lifted = next->tray + engine::Vector2(0, kPullOut);
            Glide(next->tray, lifted, kPullFrames);
            // Both positions have to be known before the piece can be carried; lacking either, the
            // pull is taken as failed. After a release and a pause it is tried again, up to
            // kPullAttempts times in all.
            drawn = board->PieceScreen(next->cell);
            home = board->HomeScreen(next->cell);
            if (drawn && home) break;
            Release();
            if (!Frames(kRetryFrames)) return false;
            if (UntilHolds(s)) return false;
            if (++failedPulls >= kPullAttempts) {
                Fail(s, kScriptFailed, "the piece of the first tray cell did not leave the tray " + nth);
                return false;
            }
            if (!WaitStill(s, *board, nth.c_str())) return false;
        }
        // The pointer rarely holds the piece at its middle, so it is moved by the distance the
        // piece has to go. With the pointer at (300, 400), the piece at (310, 430) and its home at
        // (500, 700), it goes to (490, 670).
        engine::Vector2 at = lifted + (*home - *drawn);
        Glide(lifted, at, kCarryFrames);
        // A lifted piece may still be settling under the pointer: the last of the way is measured
        // again until the piece (not the pointer) is over its home.
        for (int pass = 0; pass < kCorrections; ++pass) {
            // The piece gets a few frames to catch up before it is measured; a reading taken at
            // once would correct for movement still under way.
            if (!Frames(kRestFrames)) return false;
            const auto now = board->PieceScreen(next->cell);
            const auto goal = board->HomeScreen(next->cell);
            // With no position to measure, the piece is released where it is and the check after
            // the drop decides.
            if (!now || !goal) break;
            const engine::Vector2 off = *goal - *now;
            if (off.magnitude() <= kCloseEnough) break;
            Glide(at, at + off, kRestFrames);
            // Has to follow the pointer, since the next correction starts from here.
            at = at + off;
        }
        Release();
        Step();
        const std::string after = "after piece " + std::to_string(k + 1);
        // Measured once the board is still, so that a piece on its way to its home is not taken
        // for one that missed.
        if (!WaitStill(s, *board, after.c_str())) return false;
        const auto drawnAfter = board->PieceScreen(next->cell);
        const auto homeAfter = board->HomeScreen(next->cell);
        // A missing position counts as a miss. The bound is wider than kCloseEnough, which applies
        // while the piece is still held.
        if (!drawnAfter || !homeAfter || (*homeAfter - *drawnAfter).magnitude() > kHomeTolerance)
            Fail(s, kScriptFailed,
                 "piece " + std::to_string(k + 1) + " did not go home (" + Where(drawnAfter) +
                     " for its home " + Where(homeAfter) +
                     (next->locks ? ", a piece that locks" : ", a loose piece") + ")");
        return result_.exitCode == kScriptPassed;
    }
    // Ten seconds at 60 frames a second, for each wait on a still board and for each wait on a
    // tray piece.
    static constexpr int kStillFrames = 10 * 60;
    // Distances are in screen pixels and durations in frames, so both act differently if the
    // screen size or the frame time changes.
    static constexpr float kPullOut = 160.0f;
    static constexpr int kPullFrames = 8, kCarryFrames = 14, kRestFrames = 3, kCorrections = 3;
    static constexpr float kCloseEnough = 1.0f, kHomeTolerance = 4.0f;
    static constexpr int kPullAttempts = 3, kRetryFrames = 30;
    // Swipes along the tray before a piece that does not lock is taken anyway; each glides this
    // many frames and then lets the tray's slide settle.
    static constexpr int kMaxSwipes = 8, kSwipeFrames = 12, kSwipeHoldFrames = 6, kSwipeSettleFrames = 30;

    const GameScript& script_;
    engine::ManualClock& clock_;
    // May be empty, which means that no worker is ever busy.
    std::function<bool()> busy_;
    ScriptResult result_;
    // Not owned; null unless the script reads pixels.
    DrawOnDemandBackend* draw_ = nullptr;
    int drawnAt_ = -1;
};

}  // namespace

// Reads line by line up to the first error. The result is either a list of steps in script order
// or an error with no steps at all, so a script cannot run up to its bad line.
GameScript GameScript::Parse(std::string_view text, std::string fileName) {
    GameScript script;
    script.fileName_ = std::move(fileName);
    int lineNo = 0;
    int lastAtFrame = 0, lastAtFrameLine = 0, quitLine = 0;
    size_t start = 0;
    // start moves past each line break, to size + 1 after the last line, which ends the loop.
    // Empty text or a final line break gives one more empty line, and that is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        // Counted before blank and comment lines are skipped, so that the numbers match the script
        // as an editor shows it.
        ++lineNo;
        start = end + 1;
        // A '#' starts a comment only at the beginning of a trimmed line; further on it is part of
        // a token, as in a colour.
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& what) {
            script.error_ = script.fileName_ + ":" + std::to_string(lineNo) + ": " + what;
            script.steps_.clear();
        };
        // Blank lines and comments after a quit are fine, as they were skipped above; any other
        // line is refused.
        if (quitLine) {
            fail("nothing runs after the quit on line " + std::to_string(quitLine));
            return script;
        }
        std::vector<Token> tokens;
        std::string error;
        if (!Tokenize(line, tokens, error)) {
            fail(error);
            return script;
        }
        LineParser parser(std::move(tokens));
        ScriptStep step;
        step.line = lineNo;
        // The trimmed line is kept with the step, because a failure during the run quotes it.
        step.source = line;
        if (!ParseStep(parser, step)) {
            fail(parser.error());
            return script;
        }
        if (step.op == Op::AtFrame) {
            // Compares the @ lines with each other, and the same frame twice is allowed. Frames
            // used by the steps between them are not counted here; RunStep tests those.
            if (step.frames < lastAtFrame) {
                fail("frame " + std::to_string(step.frames) + " comes before frame " +
                     std::to_string(lastAtFrame) + " on line " + std::to_string(lastAtFrameLine));
                return script;
            }
            lastAtFrame = step.frames;
            lastAtFrameLine = lineNo;
        }
        if (step.op == Op::Quit) quitLine = lineNo;
        script.steps_.push_back(std::move(step));
    }
    return script;
}

GameScript GameScript::Load(const std::string& path) {
    // Binary mode leaves the line ends as they are, and Trim takes off the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // An unreadable file is returned as a script with an error, so Run() reports it in the
        // same way as a bad line.
        GameScript script;
        script.fileName_ = path;
        script.error_ = path + ": cannot read the script";
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

ScriptResult GameScript::Run(engine::ManualClock& clock, std::function<bool()> busy) const {
    // A script with an error runs no frame and leaves the application untouched.
    if (!ok()) {
        ScriptResult result;
        result.exitCode = kScriptMalformed;
        result.message = error_;
        return result;
    }
    // The run's frames see the worker's and the decoders' results as a fast machine would.
    engine::Application& app = engine::Application::Instance();
    // The setting belongs to the application, not to the run, so its former value is kept and put
    // back afterwards.
    const bool lockstep = app.lockstep();
    app.SetLockstep(true);
    ScriptResult result = Runner(*this, clock, std::move(busy)).Run();
    app.SetLockstep(lockstep);
    return result;
}

}  // namespace tessavel::testing
