#pragma once
// The UI text graphic: lays its string out in its rectangle with a TextGenerator and draws the
// glyphs from its font's atlas. Glyphs are rendered at the canvas's scale, so they stay crisp on any
// screen. A Text starts with the default font; without a font it draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    virtual void SetText(std::string_view value);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int value);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode value);
    // AsGiven for strings already in display order (the default); Auto reorders right-to-left runs.
    TextDirection direction() const { return direction_; }
    void SetDirection(TextDirection value);

    // Pixels per unit of the canvas the text is drawn on.
    float pixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout of the last mesh build.
    TextGenerator& cachedTextGenerator() { return generator_; }
    // A generator for measuring, so that measuring leaves the drawn layout alone.
    TextGenerator& cachedTextGeneratorForLayout() const { return layoutGenerator_; }

    const ITexture* mainTexture() const override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Rebuilds when the font's atlas moved glyphs or the canvas scale changed.
    void LateUpdate() override;
    // The standard mesh of a populated generator, for subclasses that lay out by their own rules:
    // its glyph quads (top-left, top-right, bottom-right, bottom-left each) as they are, already in
    // the rectangle's units.
    static void AddGlyphQuads(const std::vector<TextVertex>& verts, VertexHelper& vh);
    void Changed();

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    TextDirection direction_ = TextDirection::AsGiven;

    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
    uint64_t builtAtlasLayout_ = 0;
    float builtScale_ = 0.0f;
};

}  // namespace engine
