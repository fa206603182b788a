/*
 * Turns a string into positioned, textured quads in stages. Shape parses the markup and has
 * HarfBuzz produce glyphs in em units; Layout breaks lines for one font size; Place aligns them
 * and records cursor positions; BuildVerts fetches glyph bitmaps when verts() is first asked for.
 * Later stages read members left by earlier ones, so the order matters. Because shaping does not
 * depend on size, its result is cached and a best-fit search repeats Layout alone. Layout and
 * Place compute in pixels, and published results are divided by the scale to give rectangle units.
 */
#include "engine/text/TextGenerator.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Bidi.h"
#include "engine/text/FontFace.h"

namespace engine {

// One shaped glyph. Measures in em units let the same glyph serve any pixel size: an advance of
// 0.5 is 10 pixels at size 20.
struct TextGenerator::Glyph {
    uint32_t id = 0;
    uint32_t cluster = 0;                         // index of the character it draws
    float advance = 0, xOffset = 0, yOffset = 0;  // em units
    int16_t face = 0;
    FontStyle style = FontStyle::Normal;
};

// Characters of one paragraph that share style, font face and embedding level. A quad forms a run
// of its own with an empty glyph range.
struct TextGenerator::Run {
    uint32_t charBegin = 0, charEnd = 0;
    uint32_t glyphBegin = 0, glyphEnd = 0;  // glyphs in visual order within the run
    uint8_t level = 0;
    bool quad = false;
};

// Character indices here refer to the parsed text, not to source bytes. The width covers the
// content only, so trailing blanks do not shift centred or right-aligned lines.
struct TextGenerator::Line {
    uint32_t charBegin = 0, charEnd = 0;      // the line's characters, its trailing blanks and break included
    uint32_t contentEnd = 0;                  // end without trailing blanks and break
    float width = 0, height = 0, ascent = 0;  // pixels
};

// A glyph of a shown line; `glyph` indexes glyphs_, which must therefore stay unchanged until the
// vertices are built.
struct TextGenerator::Placed {
    float x = 0, y = 0;  // pen on the baseline, pixels
    uint32_t glyph = 0;
    float pixelSize = 0;
};

// Owns one HarfBuzz buffer, reused for each run that is shaped.
struct TextGenerator::HbBuffer {
    hb_buffer_t* buffer = hb_buffer_create();
    ~HbBuffer() { hb_buffer_destroy(buffer); }
};

namespace {

// Slack in pixels for rounding errors, so that text given exactly its measured width or height
// still counts as fitting.
constexpr float kFitTolerance = 0.01f;

// Blanks allow a break after them and may hang over the line's end. The no-break space is not
// among them, so no line breaks at it.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F;
}

// The ranges include CJK punctuation and full-width forms, so breaks next to them still have to
// pass NoLineStart and NoLineEnd.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not begin a line (closing marks, small kana) or end one (opening marks).
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view set =
        U"、。，．：；？！）」』】〕〉》〗〙〛”’ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…‥〜！"
        U"），．：；？］｝％"
        U".,!?:;)]}%";
    return set.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view set = U"（「『【〔〈《〖〘〚“‘［｛＜([{";
    return set.find(c) != std::u32string_view::npos;
}

// Blanks, combining marks and format characters such as joiners should be shaped together with
// their neighbours; moving them to another face would split the run and detach a mark from its
// base.
bool StaysWithPreviousFace(char32_t c) {
    if (IsBlank(c)) return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
            return true;
        default:
            return false;
    }
}

// Tags can only add bold or italic; they cannot take away a style set for the whole text.
FontStyle StyleOf(const TextGenerationSettings& s, const CharFormat& f) {
    FontStyle style = s.fontStyle;
    if (f.bold) style = style | FontStyle::Bold;
    if (f.italic) style = style | FontStyle::Italic;
    return style;
}

}  // namespace

TextGenerator::TextGenerator() : buffer_(std::make_unique<HbBuffer>()) {}
// Defined here, where HbBuffer is a complete type, as the unique_ptr needs for deleting it.
TextGenerator::~TextGenerator() = default;

// Forces the next Shape to run in full even if its inputs are the same.
void TextGenerator::Invalidate() {
    shapedValid_ = false;
    vertsValid_ = false;
}

void TextGenerator::Shape(std::string_view text, const TextGenerationSettings& settings) {
    // The key holds just what affects shaping. Size, scale, extents, spacing and alignment are
    // left out, so changing them reuses the glyphs. An expired font locks to null and cannot match
    // the font in the settings, which callers have checked.
    if (shapedValid_ && shapedText_ == text && shapedFont_.lock() == settings.font &&
        shapedStyle_ == settings.fontStyle && shapedRich_ == settings.richText &&
        shapedDirection_ == settings.direction)
        return;
    shapedText_.assign(text);
    shapedFont_ = settings.font;
    shapedStyle_ = settings.fontStyle;
    shapedRich_ = settings.richText;
    shapedDirection_ = settings.direction;
    shapedValid_ = true;

    parsed_ = ParseRichText(text, settings.richText);
    std::u32string& chars = parsed_.chars;
    // Tabs and carriage returns are replaced one for one, so the character count and the mapping
    // to source bytes stay intact.
    for (char32_t& c : chars)
        if (c == U'\t' || c == U'\r') c = U' ';
    const size_t n = chars.size();
    advanceEm_.assign(n, 0.0f);
    clusterStart_.assign(n, 0);
    breakBefore_.assign(n, 0);
    levels_.assign(n, 0);
    glyphs_.clear();
    runs_.clear();

    Font& font = *settings.font;
    hb_buffer_t* buf = buffer_->buffer;
    hb_language_t language = font.language().empty() ? hb_language_get_default()
                                                     : hb_language_from_string(font.language().c_str(), -1);
    std::vector<uint8_t> paraLevels;

    // Handles one paragraph per round, from `p` up to the line break at `e`. The break itself
    // belongs to no run and keeps a zero advance.
    size_t p = 0;
    while (p <= n) {
        size_t e = p;
        while (e < n && chars[e] != U'\n') ++e;
        if (e < n) clusterStart_[e] = 1;
        // For other directions the levels stay 0, which shapes and places everything left to right
        // as given.
        if (settings.direction == TextDirection::Auto && e > p) {
            Bidi::ParagraphLevels(std::u32string_view(chars).substr(p, e - p), paraLevels);
            std::copy(paraLevels.begin(), paraLevels.end(), levels_.begin() + static_cast<ptrdiff_t>(p));
        }
        size_t i = p;
        while (i < e) {
            const CharFormat& fi = parsed_.format[i];
            if (fi.quad >= 0) {
                Run run;
                run.charBegin = static_cast<uint32_t>(i);
                run.charEnd = static_cast<uint32_t>(i + 1);
                run.glyphBegin = run.glyphEnd = static_cast<uint32_t>(glyphs_.size());
                run.level = levels_[i];
                run.quad = true;
                runs_.push_back(run);
                clusterStart_[i] = 1;
                ++i;
                continue;
            }
            FontStyle style = StyleOf(settings, fi);
            int face = font.FaceFor(chars[i], style);
            size_t j = i + 1;
            while (j < e) {
                const CharFormat& fj = parsed_.format[j];
                // Size and colour changes do not end a run, so shaping carries on across such
                // tags. A glyph later takes both from the character its cluster begins with.
                if (fj.quad >= 0 || StyleOf(settings, fj) != style || levels_[j] != levels_[i]) break;
                int fjFace = font.FaceFor(chars[j], style);
                // A change of face ends the run, unless the character belongs with its neighbours
                // and the current face has a glyph for it.
                if (fjFace != face && !(face >= 0 && StaysWithPreviousFace(chars[j]) &&
                                        font.Face(style, face).face->HasGlyph(chars[j])))
                    break;
                ++j;
            }
            Run run;
            run.charBegin = static_cast<uint32_t>(i);
            run.charEnd = static_cast<uint32_t>(j);
            run.glyphBegin = static_cast<uint32_t>(glyphs_.size());
            run.level = levels_[i];
            if (face >= 0) {
                const FontFace& ff = *font.Face(style, face).face;
                hb_buffer_clear_contents(buf);
                // HarfBuzz gets the whole paragraph with the run marked inside it, so letters that
                // join can see their neighbours across the run's ends. Cluster values then count
                // from the paragraph's start, which is why `p` is added to them below.
                hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(chars.data() + p),
                                    static_cast<int>(e - p), static_cast<unsigned>(i - p),
                                    static_cast<int>(j - i));
                hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
                hb_buffer_set_language(buf, language);
                // Fills in only what is still unset, here the script, so it must come after the
                // direction and language are set.
                hb_buffer_guess_segment_properties(buf);
                hb_shape(ff.hbFont(), buf, nullptr, 0);
                unsigned count = 0;
                const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
                const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
                const float upem = ff.unitsPerEm();
                for (unsigned g = 0; g < count; ++g) {
                    Glyph glyph;
                    glyph.id = info[g].codepoint;
                    glyph.cluster = static_cast<uint32_t>(p + info[g].cluster);
                    glyph.advance = static_cast<float>(pos[g].x_advance) / upem;
                    glyph.xOffset = static_cast<float>(pos[g].x_offset) / upem;
                    glyph.yOffset = static_cast<float>(pos[g].y_offset) / upem;
                    glyph.face = static_cast<int16_t>(face);
                    glyph.style = style;
                    // A cluster's first character collects the advance of all its glyphs. In an
                    // "fi" ligature, "f" gets the full width while "i" keeps 0 and no cluster
                    // start, so no line can be cut between them.
                    advanceEm_[glyph.cluster] += glyph.advance;
                    clusterStart_[glyph.cluster] = 1;
                    glyphs_.push_back(glyph);
                }
            } else {
                // With no face there are no glyphs and the characters have no width, but each can
                // still be a place to cut.
                for (size_t k = i; k < j; ++k) clusterStart_[k] = 1;
            }
            run.glyphEnd = static_cast<uint32_t>(glyphs_.size());
            runs_.push_back(run);
            i = j;
        }
        if (e >= n) break;
        p = e + 1;
    }

    // Marks where a line may begin, never inside a cluster. In "ab cd" that is "c", the first
    // non-blank after a blank. U+200B allows a break behind it, and ideographs allow one on either
    // side unless the punctuation rules forbid it.
    for (size_t j = 1; j < n; ++j) {
        char32_t a = chars[j - 1], b = chars[j];
        if (a == U'\n' || b == U'\n' || !clusterStart_[j]) continue;
        bool can = false;
        if (IsBlank(a) && !IsBlank(b))
            can = true;
        else if (a == 0x200B)
            can = true;
        else if ((IsIdeographic(a) || IsIdeographic(b)) && !IsBlank(b) && !NoLineStart(b) && !NoLineEnd(a))
            can = true;
        breakBefore_[j] = can ? 1 : 0;
    }
}

// Valid only after Layout has set the size, ratio and scale. A size from a tag shrinks or grows
// with the best fit: with font size 20 laid out at 10, a tag of 40 counts as 20, which at scale 2
// is 40 pixels.
float TextGenerator::PixelSize(size_t ch) const {
    const CharFormat& f = parsed_.format[ch];
    float size = f.size > 0 ? static_cast<float>(f.size) * sizeRatio_ : static_cast<float>(layoutSize_);
    return size * scale_;
}

// Width in pixels that a character adds to its line; it is 0 for characters inside a cluster. A
// quad's width is its height times its width factor.
float TextGenerator::Advance(size_t ch) const {
    const CharFormat& f = parsed_.format[ch];
    if (f.quad >= 0) {
        const QuadTag& q = parsed_.quads[static_cast<size_t>(f.quad)];
        float height = q.size > 0 ? q.size * sizeRatio_ * scale_ : PixelSize(ch);
        return height * q.width;
    }
    return advanceEm_[ch] * PixelSize(ch);
}

// Breaks the shaped text into lines for one size and returns whether all of it fits. It replaces
// the results of the previous call, so it can be repeated for a best-fit search.
bool TextGenerator::Layout(int size, const TextGenerationSettings& settings, bool wrap, bool truncate) {
    layoutSize_ = size;
    scale_ = settings.scaleFactor > 0.01f ? settings.scaleFactor : 1.0f;
    sizeRatio_ =
        settings.fontSize > 0 ? static_cast<float>(size) / static_cast<float>(settings.fontSize) : 1.0f;
    // An infinite limit turns wrapping off without a separate path; lines then end only at line
    // breaks.
    const float maxWidth =
        wrap ? settings.generationExtents.x * scale_ : std::numeric_limits<float>::infinity();
    const float maxHeight = settings.generationExtents.y * scale_;
    const Font& font = *settings.font;
    const float lineEm = font.LineHeight(1);
    const float ascentEm = font.Ascent(1);

    const std::u32string& chars = parsed_.chars;
    const size_t n = chars.size();
    lineBoxes_.clear();
    maxLineWidth_ = 0;

    // Records the characters from `begin` to `lineEnd` as a line. `end` excludes the line break,
    // and the trailing blanks are then taken off the content.
    auto finishLine = [&](size_t begin, size_t end, size_t lineEnd) {
        Line line;
        line.charBegin = static_cast<uint32_t>(begin);
        line.charEnd = static_cast<uint32_t>(lineEnd);
        size_t content = end;
        while (content > begin && (IsBlank(chars[content - 1]) || chars[content - 1] == U'\n')) --content;
        line.contentEnd = static_cast<uint32_t>(content);
        for (size_t k = begin; k < content; ++k) line.width += Advance(k);
        float px = static_cast<float>(size) * scale_;
        // A line without content takes its height from its first character, so a size tag around
        // an empty line has an effect.
        if (content == begin && begin < n) px = PixelSize(begin);
        line.height = lineEm * px;
        line.ascent = ascentEm * px;
        // Tagged characters can make a line taller but never lower than the base size. With a line
        // height of 1.2 em at scale 1, size 20 gives 24 pixels, and one character of size 40
        // raises that to 48.
        for (size_t k = begin; k < content; ++k) {
            if (parsed_.format[k].size <= 0) continue;
            float kpx = PixelSize(k);
            line.height = std::max(line.height, lineEm * kpx);
            line.ascent = std::max(line.ascent, ascentEm * kpx);
        }
        maxLineWidth_ = std::max(maxLineWidth_, line.width);
        lineBoxes_.push_back(line);
    };

    if (n == 0) {
        // Text that consists only of tags still gets one empty line; an empty string gets none.
        if (!shapedText_.empty()) finishLine(0, 0, 0);
    } else {
        size_t p = 0;
        while (true) {
            size_t e = p;
            while (e < n && chars[e] != U'\n') ++e;
            const size_t paraEnd = e < n ? e + 1 : e;  // the break belongs to the line it ends
            size_t start = p;
            // Runs at least once, so an empty paragraph produces a line as well.
            do {
                float width = 0;
                size_t lastBreak = 0;
                size_t end = e;
                for (size_t j = start; j < e; ++j) {
                    if (j > start && breakBefore_[j]) lastBreak = j;
                    float next = width + Advance(j);
                    // Blanks never force a wrap, and the first character of a line is always
                    // accepted, which guarantees progress. With 10-pixel characters and a limit of
                    // 50, "aaa bbb" overflows at its second "b"; the last break was before the
                    // first "b", so the line becomes "aaa " and "bbb" starts the next.
                    if (j > start && !IsBlank(chars[j]) && next > maxWidth + kFitTolerance) {
                        if (lastBreak > start) {
                            end = lastBreak;
                        } else {
                            // A word longer than the line: cut it at the last character boundary.
                            size_t k = j;
                            while (k > start + 1 && !clusterStart_[k]) --k;
                            // At least one character stays on the line, even where that cuts
                            // through a cluster, so the loop always ends.
                            end = k;
                        }
                        break;
                    }
                    width = next;
                }
                finishLine(start, end, end == e ? paraEnd : end);
                start = end;
            } while (start < e);
            if (e >= n) break;
            p = e + 1;
            if (p == n) {
                finishLine(n, n, n);  // a final break opens an empty last line
                break;
            }
        }
    }

    const float spacing = settings.lineSpacing;
    float used = 0;
    shownLines_ = 0;
    bool allFit = true;
    for (size_t i = 0; i < lineBoxes_.size(); ++i) {
        float bottom = used + lineBoxes_[i].height;
        bool fits = bottom <= maxHeight + kFitTolerance;
        if (!fits) allFit = false;
        // Truncation hides the first line that does not fit and all lines after it.
        if (truncate && !fits) break;
        ++shownLines_;
        used += lineBoxes_[i].height * spacing;
    }
    if (!truncate) shownLines_ = static_cast<int>(lineBoxes_.size());
    // Without wrapping, a line that is too wide also counts as not fitting, so best fit shrinks
    // the text.
    if (settings.horizontalOverflow == HorizontalWrapMode::Overflow &&
        maxLineWidth_ > settings.generationExtents.x * scale_ + kFitTolerance)
        allFit = false;
    return allFit;
}

// Aligns the laid-out lines in the rectangle and fills the lines, characters, quads and placed
// glyphs. The origin is the pivot and y points up: with a pivot of 0.5 and a width of 200 pixels,
// the left edge is at -100.
void TextGenerator::Place(const TextGenerationSettings& settings, std::string_view text) {
    const float width = settings.generationExtents.x * scale_;
    const float height = settings.generationExtents.y * scale_;
    const float xMin = -settings.pivot.x * width;
    const float yMax = (1.0f - settings.pivot.y) * height;
    const float spacing = settings.lineSpacing;
    const int anchor = static_cast<int>(settings.textAnchor);
    // Anchors are numbered row by row, so 5 is column 2 and row 1, the middle right.
    const int column = anchor % 3, row = anchor / 3;

    float blockHeight = 0;
    for (int i = 0; i < shownLines_; ++i)
        blockHeight += i + 1 < shownLines_ ? lineBoxes_[static_cast<size_t>(i)].height * spacing
                                           : lineBoxes_[static_cast<size_t>(i)].height;
    float top = yMax;
    if (row == 1)
        top = yMax - (height - blockHeight) / 2;
    else if (row == 2)
        top = yMax - height + blockHeight;
    // Whole pixels keep the glyph bitmaps aligned with the pixel grid; line starts and baselines
    // are rounded for the same reason.
    top = std::round(top);

    const size_t n = parsed_.chars.size();
    lines_.clear();
    // One entry per source byte, plus one for the cursor behind the end.
    characters_.assign(text.size() + 1, UICharInfo{});
    std::vector<uint8_t> set(text.size(), 0);
    quads_.assign(parsed_.quads.size(), TextQuad{});
    for (size_t q = 0; q < parsed_.quads.size(); ++q) {
        quads_[q].sourceIndex = parsed_.quads[q].sourceIndex;
        quads_[q].material = parsed_.quads[q].material;
    }
    placed_.clear();
    const float inv = 1.0f / scale_;
    bool haveExtents = false;
    float exMinX = 0, exMaxX = 0, exMinY = 0, exMaxY = 0;

    UICharInfo tail;  // the cursor behind the last character of the text
    bool haveLast = false;
    size_t lastSource = 0;
    // Gives a character's bytes their cursor position. The first call for a character wins, since
    // a cluster with several glyphs calls this repeatedly. Only the first byte carries the width.
    // The tail follows the highest source index rather than the last one drawn, because reordered
    // runs can visit characters in any order.
    auto setChar = [&](size_t ch, float x, float lineTop, float advance) {
        size_t src = parsed_.source[ch];
        if (src >= set.size() || set[src]) return;
        if (!haveLast || src > lastSource) {
            haveLast = true;
            lastSource = src;
            tail.cursorPos = Vector2((x + advance) * inv, lineTop * inv);
        }
        size_t len = parsed_.sourceLength[ch];
        for (size_t b = src; b < std::min(set.size(), src + len); ++b) {
            characters_[b].cursorPos = Vector2(x * inv, lineTop * inv);
            characters_[b].charWidth = b == src ? advance * inv : 0.0f;
            set[b] = 1;
        }
    };

    std::vector<size_t> pieces;
    // Runs and lines both ascend by character, so this only moves forward. It stays on a run that
    // continues into the next line.
    size_t runCursor = 0;
    float firstLineX = column == 0 ? xMin : (column == 1 ? xMin + width / 2 : xMin + width);
    float lineTop = top;
    for (size_t li = 0; li < lineBoxes_.size(); ++li) {
        const Line& line = lineBoxes_[li];
        // Hidden lines are processed too, so their characters get cursor positions, but no glyphs
        // are placed for them.
        const bool shown = static_cast<int>(li) < shownLines_;
        float x = xMin;
        if (column == 1)
            x = xMin + (width - line.width) / 2;
        else if (column == 2)
            x = xMin + width - line.width;
        x = std::round(x);
        if (li == 0) firstLineX = x;
        const float baseline = std::round(lineTop - line.ascent);

        if (shown) {
            UILineInfo info;
            // A byte index just past the previous line's last character. Tags that open before a
            // line's first character thus count as part of that line.
            info.startCharIdx = li == 0 || line.charBegin == 0
                                    ? 0
                                    : static_cast<int>(parsed_.source[line.charBegin - 1] +
                                                       parsed_.sourceLength[line.charBegin - 1]);
            info.height = line.height * inv;
            info.topY = lineTop * inv;
            info.leading = (spacing - 1.0f) * line.height * inv;
            lines_.push_back(info);
            float bottom = lineTop - line.height;
            if (!haveExtents) {
                exMinX = x, exMaxX = x + line.width, exMaxY = lineTop, exMinY = bottom;
                haveExtents = true;
            } else {
                exMinX = std::min(exMinX, x), exMaxX = std::max(exMaxX, x + line.width);
                exMinY = std::min(exMinY, bottom);
            }
        }

        pieces.clear();
        while (runCursor < runs_.size() && runs_[runCursor].charEnd <= line.charBegin) ++runCursor;
        // `minOdd` stays 255 when the line has no right-to-left run, and then the loop below does
        // nothing. Runs of levels 0, 1, 2, 1 end up in the order first, fourth, third, second.
        uint8_t maxLevel = 0, minOdd = 255;
        for (size_t r = runCursor; r < runs_.size() && runs_[r].charBegin < line.contentEnd; ++r) {
            pieces.push_back(r);
            maxLevel = std::max(maxLevel, runs_[r].level);
            if (runs_[r].level & 1) minOdd = std::min(minOdd, runs_[r].level);
        }
        // Reorders the line's runs for display: from the highest level down to the lowest odd one,
        // every stretch of runs at that level or above is reversed.
        for (int level = maxLevel; level >= static_cast<int>(minOdd) && level > 0; --level) {
            for (size_t a = 0; a < pieces.size();) {
                if (runs_[pieces[a]].level < level) {
                    ++a;
                    continue;
                }
                size_t b = a;
                while (b < pieces.size() && runs_[pieces[b]].level >= level) ++b;
                std::reverse(pieces.begin() + static_cast<ptrdiff_t>(a),
                             pieces.begin() + static_cast<ptrdiff_t>(b));
                a = b;
            }
        }

        float pen = x;
        for (size_t r : pieces) {
            const Run& run = runs_[r];
            if (run.quad) {
                size_t ch = run.charBegin;
                if (ch < line.charBegin || ch >= line.contentEnd) continue;
                const CharFormat& f = parsed_.format[ch];
                const QuadTag& q = parsed_.quads[static_cast<size_t>(f.quad)];
                float qh = q.size > 0 ? q.size * sizeRatio_ * scale_ : PixelSize(ch);
                float qw = qh * q.width;
                TextQuad& out = quads_[static_cast<size_t>(f.quad)];
                // The picture's bottom edge stands on the baseline.
                out.rect = Rect(pen * inv, baseline * inv, qw * inv, qh * inv);
                out.visible = shown;
                setChar(ch, pen, lineTop, qw);
                pen += qw;
                continue;
            }
            for (uint32_t g = run.glyphBegin; g < run.glyphEnd; ++g) {
                const Glyph& glyph = glyphs_[g];
                // A wrapped run appears in several lines. Its glyphs are in visual order, so those
                // of other lines are filtered out by cluster rather than by position.
                if (glyph.cluster < line.charBegin || glyph.cluster >= line.contentEnd) continue;
                float px = PixelSize(glyph.cluster);
                setChar(glyph.cluster, pen, lineTop, Advance(glyph.cluster));
                if (shown)
                    placed_.push_back({pen + glyph.xOffset * px, baseline + glyph.yOffset * px, g, px});
                // The pen moves by this glyph's own advance, while the character was given the
                // advance of its whole cluster.
                pen += glyph.advance * px;
            }
        }
        // Trailing blanks and the break need cursor positions too, though they draw nothing. They
        // follow the content, and the break has no width.
        for (size_t ch = line.contentEnd; ch < line.charEnd && ch < n; ++ch) {
            float advance = parsed_.chars[ch] == U'\n' ? 0.0f : Advance(ch);
            setChar(ch, pen, lineTop, advance);
            pen += advance;
        }
        lineTop -= line.height * spacing;
    }

    // Bytes no character claimed (tags, characters inside ligatures) take the position of what
    // follows them; those after the last character, the pen behind it.
    if (!haveLast) tail.cursorPos = Vector2(firstLineX * inv, top * inv);
    characters_[text.size()] = tail;  // the cursor behind the last character
    UICharInfo next = tail;
    // Goes backwards so that `next` always holds the nearest claimed position to the right.
    // Unclaimed bytes get that position with a width of 0.
    for (size_t b = text.size(); b-- > 0;) {
        if (set[b]) {
            next = characters_[b];
            next.charWidth = 0;
        } else {
            characters_[b] = next;
        }
    }

    if (shownLines_ == 0)
        visibleCount_ = 0;
    else if (shownLines_ >= static_cast<int>(lineBoxes_.size()))
        visibleCount_ = static_cast<int>(text.size());
    else {
        // The visible count is in source bytes and ends after the last character before the first
        // hidden line.
        const Line& firstHidden = lineBoxes_[static_cast<size_t>(shownLines_)];
        size_t begin = firstHidden.charBegin;
        visibleCount_ =
            begin == 0 ? 0 : static_cast<int>(parsed_.source[begin - 1] + parsed_.sourceLength[begin - 1]);
    }
    extents_ = haveExtents
                   ? Rect(exMinX * inv, exMinY * inv, (exMaxX - exMinX) * inv, (exMaxY - exMinY) * inv)
                   : Rect();
}

// Drops the placed results but keeps the shaped text, so the next call with the same text can skip
// shaping.
void TextGenerator::ClearResult() {
    vertsValid_ = false;
    verts_.clear();
    lines_.clear();
    characters_.clear();
    quads_.clear();
    placed_.clear();
    visibleCount_ = 0;
    usedSize_ = 0;
    extents_ = Rect();
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    ClearResult();
    font_ = settings.font;
    color_ = settings.color;
    // Without a usable font or size the result stays empty, not that of the previous text.
    if (!settings.font || settings.fontSize < 1) return false;
    Shape(text, settings);

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    int size = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        int lo = std::max(1, settings.resizeTextMinSize);
        int hi = std::max(lo, settings.resizeTextMaxSize);
        // One below the range means that nothing has fitted yet; the smallest size is then used
        // regardless. If 17 is the largest fitting size between 10 and 40, the search tries 25,
        // 17, 21, 19 and 18 and keeps 17.
        int best = lo - 1;
        // Fitting is monotonic in the size but for rare wrapping corners, so halving the range is
        // enough and keeps a label's search to a handful of layouts.
        for (int a = lo, b = hi; a <= b;) {
            int mid = a + (b - a) / 2;
            if (Layout(mid, settings, wrap, truncate))
                best = mid, a = mid + 1;
            else
                b = mid - 1;
        }
        size = best >= lo ? best : lo;
    }
    // Needed after a search too, because the last size tried may not be the chosen one and Place
    // reads what Layout left behind.
    Layout(size, settings, wrap, truncate);
    usedSize_ = size;
    Place(settings, text);
    return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font || settings.fontSize < 1) return 0;
    ClearResult();
    Shape(text, settings);
    // Measures at the nominal font size without wrapping; best fit has no influence. Like
    // Populate, it discards the generator's previous result.
    Layout(settings.fontSize, settings, false, false);
    return maxLineWidth_ / scale_;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font || settings.fontSize < 1) return 0;
    ClearResult();
    Shape(text, settings);
    Layout(settings.fontSize, settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap, false);
    // As in Place, the last line counts without spacing.
    float total = 0;
    for (size_t i = 0; i < lineBoxes_.size(); ++i)
        total +=
            i + 1 < lineBoxes_.size() ? lineBoxes_[i].height * settings.lineSpacing : lineBoxes_[i].height;
    return total / scale_;
}

const std::vector<TextVertex>& TextGenerator::verts() {
    // Vertices are built on first use after Populate and then kept. They are not refreshed when
    // the atlas changes later, so the owner has to watch for that.
    if (!vertsValid_) BuildVerts();
    return verts_;
}

void TextGenerator::BuildVerts() {
    vertsValid_ = true;
    verts_.clear();
    if (!font_) return;
    Font& font = *font_;
    GlyphAtlas& atlas = font.atlas();
    struct Quad {
        // Held by value, so later requests to the atlas cannot alter it.
        AtlasGlyph glyph;
        const Placed* placed;
    };
    std::vector<Quad> quads;
    // A request can clear the atlas, which makes the entries gathered before it point at old
    // places. The glyphs are then requested once more from the start.
    for (int attempt = 0; attempt < 2; ++attempt) {
        quads.clear();
        const uint64_t clears = atlas.clearCount();
        for (const Placed& p : placed_) {
            const Glyph& g = glyphs_[p.glyph];
            const AtlasGlyph* entry =
                font.Glyph(g.style, g.face, g.id, std::max(1, static_cast<int>(std::lround(p.pixelSize))));
            // Glyphs without a bitmap, such as blanks, need no quad.
            if (entry && entry->width > 0 && entry->height > 0) quads.push_back({*entry, &p});
        }
        if (atlas.clearCount() == clears) break;
    }
    const float inv = 1.0f / scale_;
    const float aw = static_cast<float>(std::max(1, atlas.width()));
    const float ah = static_cast<float>(std::max(1, atlas.height()));
    const Color32 base(color_);
    verts_.reserve(quads.size() * 4 + quads_.size() * 4);
    for (const Quad& q : quads) {
        const Glyph& g = glyphs_[q.placed->glyph];
        const CharFormat& f = parsed_.format[g.cluster];
        Color32 color = base;
        if (f.hasColor) {
            color = f.color;
            // A colour tag replaces the colour but is still multiplied by the text's alpha, so
            // fading the text fades tagged parts too: 255 with a text alpha of 128 gives 128.
            color.a = static_cast<uint8_t>((f.color.a * base.a + 127) / 255);
        }
        // The pen is rounded to a whole pixel before the bitmap's offset is added, which keeps
        // texels and pixels aligned.
        float x0 = (std::round(q.placed->x) + static_cast<float>(q.glyph.left)) * inv;
        float y0 = (std::round(q.placed->y) + static_cast<float>(q.glyph.top)) * inv;
        float x1 = x0 + static_cast<float>(q.glyph.width) * inv;
        float y1 = y0 - static_cast<float>(q.glyph.height) * inv;
        // Atlas rows count from the top while v counts from the bottom, hence the subtraction from
        // 1.
        float u0 = static_cast<float>(q.glyph.x) / aw, v0 = 1.0f - static_cast<float>(q.glyph.y) / ah;
        float u1 = static_cast<float>(q.glyph.x + q.glyph.width) / aw;
        float v1 = 1.0f - static_cast<float>(q.glyph.y + q.glyph.height) / ah;
        verts_.push_back({Vector3(x0, y0, 0), color, Vector2(u0, v0)});
        verts_.push_back({Vector3(x1, y0, 0), color, Vector2(u1, v0)});
        verts_.push_back({Vector3(x1, y1, 0), color, Vector2(u1, v1)});
        verts_.push_back({Vector3(x0, y1, 0), color, Vector2(u0, v1)});
    }
    // Each placeholder adds four fully transparent vertices behind all glyphs, hidden ones
    // included, so the vertices of quad q always start 4 times q after the last glyph quad.
    Color32 clear = base;
    clear.a = 0;
    for (const TextQuad& q : quads_) {
        const Rect& r = q.rect;
        verts_.push_back({Vector3(r.xMin(), r.yMax(), 0), clear, Vector2()});
        verts_.push_back({Vector3(r.xMax(), r.yMax(), 0), clear, Vector2()});
        verts_.push_back({Vector3(r.xMax(), r.yMin(), 0), clear, Vector2()});
        verts_.push_back({Vector3(r.xMin(), r.yMin(), 0), clear, Vector2()});
    }
    // Taken after the glyph requests, so it describes the layout these texture coordinates were
    // computed for.
    vertsAtlasLayout_ = atlas.layoutVersion();
}

}  // namespace engine
