/*
 * Turns marked-up text into a character sequence with one format per character, and parses colours
 * for that and for outside callers. ParseRichText works in two passes: the first has ReadTag judge
 * each "<" and pairs opening with closing tags; the second decodes the characters and applies
 * paired tags by pushing and popping formats. Pairing has to finish first, because an opening tag
 * counts as markup only once its partner is found. The chars, source, sourceLength and format
 * arrays grow in step, so one index serves all four.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Size, Color, Quad };

// A well-formed candidate from the first pass. Being in the list does not make it markup: while
// `markup` is false, the second pass emits its bytes as ordinary characters.
struct Tag {
    size_t begin = 0, end = 0;  // [begin, end) in the source, end just past ">"
    TagKind kind = TagKind::Bold;
    bool closing = false;
    int size = 0;
    Color32 color;
    QuadTag quad;
    bool markup = false;  // set once paired (or self-contained, for quads)
};

// Longest tag in bytes, both angle brackets included. It bounds the scan that each stray "<" can
// cause, and it keeps a tag's length within the uint16_t that ParsedText::sourceLength stores.
constexpr size_t kMaxTagLength = 256;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Removes the outer blanks and then one pair of matching quotes. Blanks inside the quotes stay,
// and a lone or mismatched quote is left in place, so a later number parse rejects it.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// Accepts only a string that is a number from end to end: "12.5" passes, while "12px" and an empty
// value give nullopt. from_chars ignores the locale, so the decimal separator is a point
// everywhere.
std::optional<float> ParseNumber(std::string_view s) {
    s = Unquote(s);
    if (s.empty()) return std::nullopt;
    float value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    // from_chars takes "nan" and "inf"; neither is a usable size, and both slip past range checks.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Returns -1 for a character that is no hex digit; callers must rule that out before doing
// arithmetic with the result.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative values, which plain char
    // can hold for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Consumes key=value pairs from the front until nothing is left. One bad pair rejects the whole
// tag, which then stays in the text. Without attributes the QuadTag defaults apply, and a repeated
// key keeps its last value.
std::optional<QuadTag> ParseQuad(std::string_view attrs) {
    QuadTag q;
    // The slash goes first; otherwise in "size=40/" it would become part of the unquoted value and
    // make the number invalid.
    if (!attrs.empty() && attrs.back() == '/') attrs.remove_suffix(1);
    while (true) {
        attrs = Trim(attrs);
        if (attrs.empty()) break;
        size_t eq = attrs.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = Trim(attrs.substr(0, eq));
        attrs.remove_prefix(eq + 1);
        attrs = Trim(attrs);
        size_t endValue = 0;
        // A quoted value runs to the next quote of the same sort and may contain blanks; an
        // unquoted one ends at the first blank or at the end of the attributes.
        if (!attrs.empty() && (attrs.front() == '"' || attrs.front() == '\'')) {
            size_t close = attrs.find(attrs.front(), 1);
            if (close == std::string_view::npos) return std::nullopt;
            endValue = close + 1;
        } else {
            endValue = attrs.find_first_of(" \t");
            if (endValue == std::string_view::npos) endValue = attrs.size();
        }
        std::string_view value = attrs.substr(0, endValue);
        attrs.remove_prefix(endValue);
        auto number = ParseNumber(value);
        if (!number) return std::nullopt;
        if (key == "size")
            q.size = *number;
        else if (key == "width")
            q.width = *number;
        else if (key == "material") {
            // Converting a float beyond int's range is undefined.
            if (*number <= -2147483648.0f || *number >= 2147483648.0f) return std::nullopt;
            // The cast drops the fraction, so 2.9 selects material 2.
            q.material = static_cast<int>(*number);
        }
        else if (key != "height" && key != "x" && key != "y" && key != "name")
            return std::nullopt;
    }
    // Zero is allowed: for the size it means the font size in effect. Negative values would make
    // the pen move backwards during layout.
    if (q.size < 0 || q.width < 0) return std::nullopt;
    return q;
}

// Reads the tag that starts at `open` ("<"), if the text there is one.
std::optional<Tag> ReadTag(std::string_view text, size_t open) {
    size_t limit = std::min(text.size(), open + kMaxTagLength);
    // The scan also stops at another "<" or a line break. In "a < b" followed by a real tag, the
    // first "<" fails here and the caller goes on to try the second one by itself.
    size_t close = open + 1;
    while (close < limit && text[close] != '>' && text[close] != '<' && text[close] != '\n') ++close;
    if (close >= limit || text[close] != '>') return std::nullopt;
    std::string_view body = text.substr(open + 1, close - open - 1);
    Tag tag;
    tag.begin = open;
    tag.end = close + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // The name is the leading run of letters, and whatever follows must suit that tag. Names are
    // compared with case, so a capital B is not a bold tag, although colour names ignore case.
    size_t nameEnd = 0;
    while (nameEnd < body.size() && std::isalpha(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
    std::string_view name = body.substr(0, nameEnd);
    std::string_view rest = body.substr(nameEnd);
    if (tag.closing) {
        if (!rest.empty()) return std::nullopt;
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else if (name == "color")
            tag.kind = TagKind::Color;
        else
            return std::nullopt;
        return tag;
    }
    if (name == "b" || name == "i") {
        if (!rest.empty()) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "quad") {
        if (!rest.empty() && rest.front() != ' ' && rest.front() != '/') return std::nullopt;
        auto quad = ParseQuad(rest);
        if (!quad) return std::nullopt;
        tag.kind = TagKind::Quad;
        tag.quad = *quad;
        tag.quad.sourceIndex = tag.begin;
        tag.quad.sourceLength = tag.end - tag.begin;
        // A quad has no closing partner, so it counts as markup at once and never enters the
        // pairing stack.
        tag.markup = true;
        return tag;
    }
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    std::string_view value = Unquote(rest.substr(1));
    if (name == "size") {
        auto number = ParseNumber(value);
        // The upper bound also keeps the following cast within int. The cast cuts fractions: 20.9
        // becomes 20.
        if (!number || *number <= 0 || *number > 10000) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = static_cast<int>(*number);
        return tag;
    }
    if (name == "color") {
        if (!ParseHtmlColor(value, tag.color)) return std::nullopt;
        tag.kind = TagKind::Color;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

// Leaves `out` untouched when it returns false. Blanks are not trimmed here; ReadTag does that
// before calling.
bool ParseHtmlColor(std::string_view value, Color32& out) {
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // All digits are checked before any is used, so the two lambdas below never see the -1
        // from Hex.
        for (char c : hex)
            if (Hex(c) < 0) return false;
        auto pair = [&](size_t i) { return static_cast<uint8_t>(Hex(hex[i]) * 16 + Hex(hex[i + 1])); };
        // Multiplying by 17 doubles the digit, as the short notation requires: "8" gives 136, the
        // same as "88", and "f" gives 255.
        auto single = [&](size_t i) { return static_cast<uint8_t>(Hex(hex[i]) * 17); };
        switch (hex.size()) {
            case 3:
                out = {single(0), single(1), single(2), 255};
                return true;
            case 4:
                out = {single(0), single(1), single(2), single(3)};
                return true;
            case 6:
                out = {pair(0), pair(2), pair(4), 255};
                return true;
            case 8:
                out = {pair(0), pair(2), pair(4), pair(6)};
                return true;
            default:
                return false;
        }
    }
    static const struct {
        const char* name;
        Color32 color;
    } names[] = {
        {"black", {0, 0, 0, 255}},           {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},         {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}},      {"cyan", {0, 255, 255, 255}},    {"aqua", {0, 255, 255, 255}},
        {"magenta", {255, 0, 255, 255}},     {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},
        {"grey", {128, 128, 128, 255}},      {"gray", {128, 128, 128, 255}},  {"brown", {165, 42, 42, 255}},
        {"silver", {192, 192, 192, 255}},    {"maroon", {128, 0, 0, 255}},    {"navy", {0, 0, 128, 255}},
        {"olive", {128, 128, 0, 255}},       {"teal", {0, 128, 128, 255}},    {"darkblue", {0, 0, 160, 255}},
        {"lightblue", {173, 216, 230, 255}},
    };
    for (const auto& n : names)
        if (EqualsNoCase(value, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

ParsedText ParseRichText(std::string_view text, bool richText) {
    ParsedText out;
    // Each output character stands for at least one source byte, so the byte count is an upper
    // bound for all four arrays.
    out.chars.reserve(text.size());
    out.source.reserve(text.size());
    out.sourceLength.reserve(text.size());
    out.format.reserve(text.size());

    std::vector<Tag> tags;
    if (richText && text.find('<') != std::string_view::npos) {
        // Indices rather than pointers, because push_back can move the elements of `tags`.
        std::vector<size_t> open;  // indices into `tags` of unclosed opening tags
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '<') continue;
            auto tag = ReadTag(text, i);
            if (!tag) continue;
            tags.push_back(*tag);
            Tag& t = tags.back();
            if (t.kind == TagKind::Quad) {
            } else if (!t.closing) {
                open.push_back(tags.size() - 1);
            } else if (!open.empty() && tags[open.back()].kind == t.kind) {
                // A closing tag pairs only with the innermost open one. With b opened, i opened, b
                // closed and i closed in that order, the closing b meets i on top and stays text,
                // i pairs up, and the opening b is never matched, so it stays text too.
                tags[open.back()].markup = true;
                t.markup = true;
                open.pop_back();
            }
            // The loop's increment then lands just past ">".
            i = t.end - 1;
        }
    }

    // The bottom entry is the plain format. Pairing guarantees proper nesting, so each applied
    // closing tag undoes exactly the push of its partner.
    std::vector<CharFormat> stack{CharFormat{}};
    size_t nextTag = 0;
    for (size_t i = 0; i < text.size();) {
        while (nextTag < tags.size() && tags[nextTag].begin < i) ++nextTag;
        // An unpaired tag falls through to the character code below. Its "<" is emitted, and once
        // `i` has moved on, the skip loop drops the entry.
        if (nextTag < tags.size() && tags[nextTag].begin == i && tags[nextTag].markup) {
            const Tag& t = tags[nextTag++];
            if (t.kind == TagKind::Quad) {
                // The placeholder inherits the surrounding format, so a quad without its own size
                // follows an enclosing size tag.
                CharFormat f = stack.back();
                f.quad = static_cast<int>(out.quads.size());
                out.quads.push_back(t.quad);
                out.chars += ParsedText::kQuadChar;
                out.source.push_back(static_cast<uint32_t>(t.begin));
                out.sourceLength.push_back(static_cast<uint16_t>(t.end - t.begin));
                out.format.push_back(f);
            } else if (t.closing) {
                if (stack.size() > 1) stack.pop_back();
            } else {
                // Starts from the enclosing format, so nested tags add up.
                CharFormat f = stack.back();
                switch (t.kind) {
                    case TagKind::Bold:
                        f.bold = true;
                        break;
                    case TagKind::Italic:
                        f.italic = true;
                        break;
                    case TagKind::Size:
                        f.size = t.size;
                        break;
                    case TagKind::Color:
                        f.hasColor = true, f.color = t.color;
                        break;
                    case TagKind::Quad:
                        break;
                }
                stack.push_back(f);
            }
            i = t.end;
            continue;
        }
        // The loop advances by this length, so it has to come back as at least 1.
        int length = 1;
        char32_t cp = utf8::Decode(text, i, length);
        out.chars += cp;
        // Maps the character back to its bytes. For "a" followed by a bold two-byte letter,
        // `source` holds 0 and 4 and `sourceLength` holds 1 and 2; the three bytes of the opening
        // tag belong to no character.
        out.source.push_back(static_cast<uint32_t>(i));
        out.sourceLength.push_back(static_cast<uint16_t>(length));
        out.format.push_back(stack.back());
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace engine
