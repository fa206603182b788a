#pragma once
// Lays text out in a rectangle: rich-text markup, font fallback, HarfBuzz shaping, optional Unicode
// bidirectional reordering, line breaking, alignment, overflow, line spacing and best fit. The result
// is the list of lines, one entry per byte of the source text (tags included, so indices match the
// string) plus one for the cursor behind the end, the placeholders of <quad> tags and, on demand, the
// glyph quads drawn from the font's atlas.
//
// Coordinates are in the rectangle's local units, y up, origin at the rectangle's pivot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextAnchor.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
// AsGiven lays every line out left to right in the order of the string, for text that is already in
// display order (see Bidi::ToDisplayOrder). Auto applies the Unicode bidirectional algorithm.
enum class TextDirection { AsGiven = 0, Auto = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    float scaleFactor = 1.0f;  // pixels per unit: glyphs are rendered at fontSize × scaleFactor
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;  // size of the rectangle
    Vector2 pivot{0.5f, 0.5f};  // where the origin sits in the rectangle, 0..1
    TextDirection direction = TextDirection::AsGiven;
};

struct UILineInfo {
    int startCharIdx = 0;  // byte index in the source text
    float height = 0.0f;
    float topY = 0.0f;
    float leading = 0.0f;  // extra space below the line from the line spacing
};

struct UICharInfo {
    Vector2 cursorPos;  // pen position: x where the character starts, y the top of its line
    float charWidth = 0.0f;
};

struct TextVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;  // into the font's atlas, v = 0 at its bottom row like every UI texture
};

// Where a <quad> placeholder landed.
struct TextQuad {
    size_t sourceIndex = 0;  // byte index of its tag
    int material = 0;
    Rect rect;             // bottom on the baseline
    bool visible = false;  // false when its line was truncated
};

class TextGenerator {
public:
    TextGenerator();
    ~TextGenerator();
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    // Lays `text` out; false (and an empty result) without a font or with a size below 1.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    // Width of the widest line without wrapping, and height of the text wrapped at the settings'
    // width; neither uses best fit. Measuring drops the result of the last Populate.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);
    void Invalidate();

    const std::vector<UILineInfo>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // One per byte of the text, then the end position: text size + 1 entries.
    const std::vector<UICharInfo>& characters() const { return characters_; }
    int characterCount() const { return static_cast<int>(characters_.size()); }
    // Characters (bytes, tags included) up to the end of the last line shown: the text's size when
    // all of it is shown.
    int characterCountVisible() const { return visibleCount_; }
    const std::vector<TextQuad>& quads() const { return quads_; }
    // The size laid out: the font size, or the one best fit chose.
    int fontSizeUsedForBestFit() const { return usedSize_; }
    // Bounds of the lines shown.
    Rect rectExtents() const { return extents_; }
    // Four vertices a glyph (top-left, top-right, bottom-right, bottom-left) for every glyph with ink on
    // the lines shown, then four per <quad> placeholder in tag order, transparent, so a caller can put a
    // picture there. Rendered into the font's atlas on first use after Populate.
    const std::vector<TextVertex>& verts();
    // The atlas layout the vertices' UVs were computed for.
    uint64_t atlasLayoutVersion() const { return vertsAtlasLayout_; }

private:
    struct Glyph;
    struct Run;
    struct Line;

    void Shape(std::string_view text, const TextGenerationSettings& settings);
    // Breaks and places lines at one size; returns true when all of the text fits the rectangle.
    bool Layout(int size, const TextGenerationSettings& settings, bool wrapOverride, bool truncate);
    void Place(const TextGenerationSettings& settings, std::string_view text);
    void BuildVerts();
    void ClearResult();
    float PixelSize(size_t ch) const;
    float Advance(size_t ch) const;

    struct HbBuffer;
    std::unique_ptr<HbBuffer> buffer_;

    // Shaping result, reused while text and style stay the same.
    std::string shapedText_;
    std::weak_ptr<Font> shapedFont_;
    FontStyle shapedStyle_ = FontStyle::Normal;
    bool shapedRich_ = false;
    TextDirection shapedDirection_ = TextDirection::AsGiven;
    bool shapedValid_ = false;
    ParsedText parsed_;
    std::vector<Glyph> glyphs_;
    std::vector<Run> runs_;
    std::vector<float> advanceEm_;
    std::vector<uint8_t> clusterStart_;
    std::vector<uint8_t> breakBefore_;
    std::vector<uint8_t> levels_;

    // Layout at the current size.
    int layoutSize_ = 0;
    float scale_ = 1.0f;
    float sizeRatio_ = 1.0f;
    std::vector<Line> lineBoxes_;
    int shownLines_ = 0;
    float maxLineWidth_ = 0.0f;

    // Result.
    std::shared_ptr<Font> font_;
    Color color_;
    std::vector<UILineInfo> lines_;
    std::vector<UICharInfo> characters_;
    std::vector<TextQuad> quads_;
    int visibleCount_ = 0;
    int usedSize_ = 0;
    Rect extents_;

    struct Placed;
    std::vector<Placed> placed_;
    std::vector<TextVertex> verts_;
    bool vertsValid_ = false;
    uint64_t vertsAtlasLayout_ = 0;
};

}  // namespace engine
