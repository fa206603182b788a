// The right-to-left step: Arabic is shaped into display order while rich-text tags and [name]
// placeholders pass through untouched, so the text component can still read them.
#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel {

namespace {

// The window starts at the "<" itself, so the closing ">" must come at most 63 characters after
// it.
constexpr int kTagWindow = 64;
// Counted from the "[", which leaves room for a name of up to 30 characters.
constexpr int kPlaceholderWindow = 32;

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters of any script count; blanks, symbols and punctuation of the common blocks do not.
bool IsLetter(char32_t c) {
    if (c < 0x80) return IsAsciiLetter(c);
    if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xFE10 && c <= 0xFE6F) return false;
    if (c >= 0xFF00 && c <= 0xFF20) return false;
    // Whatever the ranges above do not exclude counts as a letter, Arabic-Indic digits included.
    return true;
}

bool IsLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || IsLetter(c);
}

int Size(std::u32string_view s) {
    return static_cast<int>(s.size());
}

// Tells whether a complete marker opens at `i`, not merely a bracket. `i` must be a valid index;
// it is not checked here.
bool StartsMarker(std::u32string_view s, int i) {
    if (s[static_cast<size_t>(i)] == U'<') return LocalizationManager::FindRichTextTagEnd(s, i) >= 0;
    if (s[static_cast<size_t>(i)] == U'[') return LocalizationManager::FindPlaceholderEnd(s, i) >= 0;
    return false;
}

}  // namespace

int LocalizationManager::FindRichTextTagEnd(std::u32string_view s, int open) {
    int n = Size(s);
    if (open < 0 || open >= n || s[static_cast<size_t>(open)] != U'<') return -1;
    int i = open + 1;
    if (i < n && s[static_cast<size_t>(i)] == U'/') ++i;
    // A letter has to follow "<" or "</", so "<3" and "a < b" remain ordinary text.
    if (i >= n || !IsLetter(s[static_cast<size_t>(i)])) return -1;
    int limit = std::min(open + kTagWindow, n);
    for (int j = i + 1; j < limit; ++j) {
        char32_t c = s[static_cast<size_t>(j)];
        if (c == U'>') return j;
        // A tag does not span lines or contain another "<": in "<b <i>" the first bracket is plain
        // text and "<i>" is the tag.
        if (c == U'\n' || c == U'<') return -1;
    }
    return -1;
}

int LocalizationManager::FindPlaceholderEnd(std::u32string_view s, int open) {
    int n = Size(s);
    if (open < 0 || open >= n || s[static_cast<size_t>(open)] != U'[') return -1;
    int limit = std::min(open + kPlaceholderWindow, n);
    for (int j = open + 1; j < limit; ++j) {
        char32_t c = s[static_cast<size_t>(j)];
        // "[]" holds no name and is not a placeholder.
        if (c == U']') return j > open + 1 ? j : -1;
        // Names consist of letters, digits and underscores: "[player_1]" is preserved, "[see
        // below]" is shaped like other text.
        if (!IsLetterOrDigit(c) && c != U'_') return -1;
    }
    return -1;
}

bool LocalizationManager::ContainsPreservedMarker(std::string_view text) {
    if (text.empty()) return false;
    std::u32string s = engine::utf8::ToUtf32(text);
    for (int i = 0; i < Size(s); ++i)
        if (StartsMarker(s, i)) return true;
    return false;
}

std::string LocalizationManager::ShapeRtl(std::string_view run) {
    return engine::Bidi::ToDisplayOrder(run);
}

// Without markers the whole text, line breaks included, goes to the shaper in one piece; with them
// it is split so that only the plain runs are shaped.
std::string LocalizationManager::HandleRTL(std::string_view text) const {
    if (_currentLocalization != LanguageCode::Arabic) return std::string(text);
    if (ContainsPreservedMarker(text)) return FixPreservingMarkers(text);
    return ShapeRtl(text);
}

// Works line by line, because the segment reversal must not move text from one line to another.
// Empty lines and a trailing break are kept.
std::string LocalizationManager::FixPreservingMarkers(std::string_view text) {
    if (text.find('\n') == std::string_view::npos) return FixSingleLinePreservingMarkers(text);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) out += FixSingleLinePreservingMarkers(line);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

// Cuts the line into markers and plain runs, shapes each run by itself and then reverses the order
// of the pieces. With Arabic words A and B, "<b>A</b>B" becomes shaped B, "<b>", shaped A, "</b>".
std::string LocalizationManager::FixSingleLinePreservingMarkers(std::string_view line) {
    enum class Kind { Plain, Tag, Placeholder };
    struct Segment {
        Kind kind;
        std::string text;
    };
    std::u32string s = engine::utf8::ToUtf32(line);
    int n = Size(s);
    std::vector<Segment> segments;
    for (int i = 0; i < n;) {
        int end = -1;
        Kind kind = Kind::Plain;
        if (s[static_cast<size_t>(i)] == U'<' && (end = FindRichTextTagEnd(s, i)) >= 0) kind = Kind::Tag;
        else if (s[static_cast<size_t>(i)] == U'[' && (end = FindPlaceholderEnd(s, i)) >= 0) kind = Kind::Placeholder;
        if (kind == Kind::Plain) {
            // The character at `i` opens no marker, so the run has at least one character and the
            // loop moves on even at a stray bracket.
            end = i + 1;
            while (end < n && !StartsMarker(s, end)) ++end;
            segments.push_back({kind, ShapeRtl(engine::utf8::FromUtf32(s.substr(static_cast<size_t>(i),
                                                                                static_cast<size_t>(end - i))))});
            i = end;
        } else {
            segments.push_back({kind, engine::utf8::FromUtf32(s.substr(static_cast<size_t>(i),
                                                                        static_cast<size_t>(end - i + 1)))});
            i = end + 1;
        }
    }
    // Each run is already in display order inside; the pieces also have to run from right to left
    // across the line.
    std::reverse(segments.begin(), segments.end());
    // Reversing put every closing tag before its opening one; swap each pair back.
    std::vector<size_t> closing;
    // Pairs tags by nesting, not by name. "<b><i>x</i></b>" is now "</b></i>x<i><b>": "<i>" swaps
    // with the latest closing tag, then "<b>" with the one before it. A tag without a partner
    // stays where the reversal put it.
    for (size_t k = 0; k < segments.size(); ++k) {
        if (segments[k].kind != Kind::Tag) continue;
        if (segments[k].text.starts_with("</")) {
            closing.push_back(k);
        } else if (!closing.empty()) {
            std::swap(segments[k], segments[closing.back()]);
            closing.pop_back();
        }
    }
    std::string out;
    out.reserve(line.size());
    for (const auto& seg : segments) out += seg.text;
    return out;
}

// Takes the letters and digits after "<" and drops any value: "<color=#fff>" gives "</color>".
std::string LocalizationManager::GetCloseTagFor(std::string_view openTag) {
    size_t i = openTag.starts_with('<') ? 1 : 0;
    std::string out = "</";
    while (i < openTag.size() && std::isalnum(static_cast<unsigned char>(openTag[i]))) out += openTag[i++];
    out += '>';
    return out;
}

// Makes each line complete in its tags: "<b>x\ny</b>" becomes "<b>x</b>\n<b>y</b>". Tags still
// open at the end of the text are not closed.
std::string LocalizationManager::BalanceTagsAcrossLineBreaks(std::string_view text) {
    if (text.empty() || text.find('\n') == std::string_view::npos) return std::string(text);
    std::u32string s = engine::utf8::ToUtf32(text);
    std::vector<std::string> open;
    std::string out;
    out.reserve(text.size() + 16);
    for (int i = 0; i < Size(s);) {
        char32_t c = s[static_cast<size_t>(i)];
        int end = c == U'<' ? FindRichTextTagEnd(s, i) : -1;
        if (end >= 0) {
            std::string tag = engine::utf8::FromUtf32(s.substr(static_cast<size_t>(i), static_cast<size_t>(end - i + 1)));
            out += tag;
            if (tag.starts_with("</")) {
                // A closing tag ends the innermost open one whatever its name; one with nothing
                // open is copied and otherwise ignored.
                if (!open.empty()) open.pop_back();
            } else {
                open.push_back(std::move(tag));
            }
            i = end + 1;
            continue;
        }
        if (c == U'\n' && !open.empty()) {
            // Closed from the innermost outwards, then reopened below in the original order, so
            // the nesting is the same on both lines.
            for (auto it = open.rbegin(); it != open.rend(); ++it) out += GetCloseTagFor(*it);
            out += '\n';
            for (const auto& tag : open) out += tag;
        } else {
            engine::utf8::Append(out, c);
        }
        ++i;
    }
    return out;
}

}  // namespace tessavel
