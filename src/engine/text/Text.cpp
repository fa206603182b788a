/*
 * Connects a text component's properties to a generator that lays the string out, and passes the
 * resulting quads to the mesh. Setters ignore equal values and otherwise mark the vertices, and
 * mostly the layout too, as dirty. OnPopulateMesh then does the work and notes the canvas scale
 * and atlas layout it used, which LateUpdate compares with the current ones. Preferred sizes come
 * from a second generator, fed by the same GetGenerationSettings.
 */
#include "engine/text/Text.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : font_(Font::Default()) {}

// For changes that can alter the preferred size as well as the picture.
void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string_view value) {
    if (text_ == value) return;
    text_.assign(value);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> value) {
    // Compares the pointers, so a font altered in place does not count as a change here.
    if (font_ == value) return;
    font_ = std::move(value);
    Changed();
}

void Text::SetFontSize(int value) {
    if (fontSize_ == value) return;
    fontSize_ = value;
    Changed();
}

void Text::SetFontStyle(FontStyle value) {
    if (fontStyle_ == value) return;
    fontStyle_ = value;
    Changed();
}

void Text::SetAlignment(TextAnchor value) {
    if (alignment_ == value) return;
    alignment_ = value;
    // Alignment moves lines within the rectangle but has no part in the preferred size, so the
    // layout stays valid.
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool value) {
    if (richText_ == value) return;
    richText_ = value;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (bestFit_ == value) return;
    bestFit_ = value;
    Changed();
}

void Text::SetResizeTextMinSize(int value) {
    if (minSize_ == value) return;
    minSize_ = value;
    Changed();
}

void Text::SetResizeTextMaxSize(int value) {
    if (maxSize_ == value) return;
    maxSize_ = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (lineSpacing_ == value) return;
    lineSpacing_ = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (horizontalOverflow_ == value) return;
    horizontalOverflow_ = value;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode value) {
    if (verticalOverflow_ == value) return;
    verticalOverflow_ = value;
    Changed();
}

void Text::SetDirection(TextDirection value) {
    if (direction_ == value) return;
    direction_ = value;
    Changed();
}

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    // Falls back to 1 without a canvas or with a scale that is not positive, so callers can use
    // the result as a factor or divisor.
    return c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.color = color_;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.scaleFactor = pixelsPerUnit();
    s.fontStyle = fontStyle_;
    s.textAnchor = alignment_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    RectTransform* rt = rectTransform();
    s.pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    s.direction = direction_;
    return s;
}

const ITexture* Text::mainTexture() const {
    return font_ ? &font_->atlas() : nullptr;
}

void Text::AddGlyphQuads(const std::vector<TextVertex>& verts, VertexHelper& vh) {
    // Vertices come in fours; an incomplete group at the end is ignored.
    for (size_t q = 0; q + 3 < verts.size(); q += 4) {
        // Read anew for each quad, since the helper's count grows with it. With 8 vertices
        // present, the triangles are 8, 9, 10 and 10, 11, 8.
        const int base = vh.currentVertCount();
        for (size_t k = 0; k < 4; ++k) vh.AddVert(verts[q + k].position, verts[q + k].color, verts[q + k].uv);
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    if (!font_) return;
    RectTransform* rt = rectTransform();
    Vector2 extents = rt ? rt->rect().size() : Vector2();
    TextGenerationSettings settings = GetGenerationSettings(extents);
    builtScale_ = settings.scaleFactor;
    generator_.Populate(text_, settings);
    AddGlyphQuads(generator_.verts(), vh);
    // Has to follow verts(): building the vertices is what requests glyphs from the atlas, and
    // that can change its layout.
    builtAtlasLayout_ = generator_.atlasLayoutVersion();
}

void Text::LateUpdate() {
    // Dirty vertices already have a rebuild coming, so there is nothing to compare.
    if (!font_ || verticesDirty()) return;
    // Glyphs moved in the atlas, or the canvas scale changed the pixel size they need.
    if (font_->atlas().layoutVersion() != builtAtlasLayout_ || pixelsPerUnit() != builtScale_)
        SetVerticesDirty();
}

float Text::preferredWidth() const {
    if (!font_) return 0.0f;
    // Zero extents do no harm, since the width is measured without wrapping.
    return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2()));
}

float Text::preferredHeight() const {
    if (!font_) return 0.0f;
    RectTransform* rt = rectTransform();
    // The current width decides where lines wrap. The height can be 0 because measuring does not
    // truncate.
    Vector2 extents(rt ? rt->rect().width : 0.0f, 0.0f);
    return layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings(extents));
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text_);
    v.Field("fontSize", fontSize_);
    v.Field("fontStyle", fontStyle_);
    v.Field("alignment", alignment_);
    v.Field("richText", richText_);
    v.Field("bestFit", bestFit_);
    v.Field("minSize", minSize_);
    v.Field("maxSize", maxSize_);
    v.Field("lineSpacing", lineSpacing_);
    v.Field("horizontalOverflow", horizontalOverflow_);
    v.Field("verticalOverflow", verticalOverflow_);
    v.Field("direction", direction_);
    // The visitor can write any number into the enums. The alignment must stay within 0 to 8,
    // because the generator splits it into a row and a column of a 3 by 3 grid.
    fontStyle_ = static_cast<FontStyle>(std::clamp(static_cast<int>(fontStyle_), 0, 3));
    alignment_ = static_cast<TextAnchor>(std::clamp(static_cast<int>(alignment_), 0, 8));
    // Runs on each visit, since the fields are not compared with their earlier values.
    Changed();
}

}  // namespace engine
