/*
 * Lays out text, then changes or decorates the resulting mesh and child objects. For inline
 * pictures, TextProQuad turns tags into placeholders and hands the sprites to TextPro; the next
 * mesh rebuild fits the font size, adds the glyphs and moves the image children onto the
 * placeholders, and Update applies sizes that had to shrink. UnderLineText reads the lines of the
 * last layout, so the text must have been laid out before. GradientFont recolours a finished mesh,
 * and AnimationText works with one text object per letter instead of one mesh.
 */
#include "framework/ui/widgets/TextWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/WaitForSecondsU.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

namespace {
// Gives null both for a null object and for a transform that is not a RectTransform, so callers
// need one test.
engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
}  // namespace

void RegisterTextComponent() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(typeid(engine::Text))) registry.Register<engine::Text>("Text");
}

namespace textfit {

int PopulateBestFit(engine::TextGenerator& gen, std::string_view text,
                    engine::TextGenerationSettings settings, bool bisect) {
    // The flag is read before it is cleared; settings is a copy, so the caller's value stays as it
    // was.
    const bool fit = settings.resizeTextForBestFit;
    settings.resizeTextForBestFit = false;
    if (!fit) {
        gen.Populate(text, settings);
        return settings.fontSize;
    }
    const int all = static_cast<int>(text.size());
    // Leaves settings.fontSize and the generator at the size just tried, which the check after the
    // bisection relies on.
    auto fitsAt = [&](int size) {
        settings.fontSize = size;
        gen.Populate(text, settings);
        return gen.characterCountVisible() == all;
    };
    const int hi = settings.resizeTextMaxSize;
    // A minimum above the maximum is pulled down to it: with 40 and 30, only size 30 is tried.
    const int lo = std::min(settings.resizeTextMinSize, hi);
    if (!bisect) {
        for (int size = hi; size >= lo; --size)
            if (fitsAt(size)) return size;
        fitsAt(lo);
        return lo;
    }
    // The largest fitting size in [lo, hi]; `best` stays lo when nothing fits.
    int best = lo, a = lo, b = hi;
    while (a <= b) {
        // Rounds up, and both branches step past mid, so the range shrinks on every pass. For 10
        // to 20 with 17 as the largest fit: 15 fits, 18 does not, 17 fits, done after three
        // layouts.
        int mid = a + (b - a + 1) / 2;
        if (fitsAt(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    // The last size tried may be one that failed. If 15 is the largest fit in 10 to 20, the tries
    // are 15, 18, 17 and 16, and the generator is left at 16; this lays out 15 again.
    if (settings.fontSize != best || gen.characterCountVisible() != all) fitsAt(best);
    return best;
}

}  // namespace textfit

void BestFitText::OnPopulateMesh(engine::VertexHelper& vh) {
    if (!font()) return;
    engine::RectTransform* rt = rectTransform();
    engine::TextGenerationSettings settings =
        GetGenerationSettings(rt ? rt->rect().size() : engine::Vector2());
    // Together with builtAtlas_, records what the mesh was built against; LateUpdate compares
    // both.
    builtScale_ = settings.scaleFactor;
    engine::TextGenerator& gen = cachedTextGenerator();
    lastFitSize_ = textfit::PopulateBestFit(gen, text(), settings, !scan_);
    AddGlyphQuads(gen.verts(), vh);
    // Read after the layout, so that an atlas change caused by the layout itself does not count as
    // a later one and trigger another rebuild.
    builtAtlas_ = gen.atlasLayoutVersion();
    // Must follow AddGlyphQuads, because TextPro finds its placeholders by counting back from the
    // end of the mesh.
    AfterGlyphs(vh);
    visibleLines_ = gen.lineCount();
}

void BestFitText::LateUpdate() {
    // Vertices already marked dirty will be rebuilt anyway.
    if (!font() || verticesDirty()) return;
    // The quads hold atlas coordinates and sizes for one scale, so a change to either makes the
    // mesh stale.
    if (font()->atlas().layoutVersion() != builtAtlas_ || pixelsPerUnit() != builtScale_) SetVerticesDirty();
}

// --- TextPro ---

void TextPro::Awake() {
    BestFitText::Awake();
    // Borrowed from a shared cache and handed back in OnDestroy; the null checks elsewhere cover
    // calls made before this has run.
    _spriteInfoList = ListCache::GetFreeList<SpriteInfo>(4);
}

void TextPro::Start() {
    if (horizontalOverflow() != engine::HorizontalWrapMode::Wrap) {
        SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        engine::Debug::LogWarning(kWrapWarning);
    }
}

void TextPro::OnDestroy() {
    if (_spriteInfoList) ListCache::RecycleList(std::move(_spriteInfoList));
    BestFitText::OnDestroy();
}

const std::vector<SpriteInfo>& TextPro::spriteInfos() const {
    static const std::vector<SpriteInfo> none;
    return _spriteInfoList ? *_spriteInfoList : none;
}

// Entry n - 1 of the list belongs to child n - 1. Children hidden by ClearImages are used again
// before new ones are created.
void TextPro::AddImage(const SpriteInfo& spriteInfo) {
    if (!_spriteInfoList) return;
    _spriteInfoList->push_back(spriteInfo);
    const int n = static_cast<int>(_spriteInfoList->size());
    engine::Transform* self = transform();
    engine::Image* image = nullptr;
    if (self->childCount() < n) {
        auto* child = engine::GameObject::CreateWith<engine::RectTransform>("Image", self);
        image = child->AddComponent<engine::Image>();
        // Keeps the picture from catching pointer events in front of the text.
        image->SetRaycastTarget(false);
    } else {
        engine::GameObject* child = self->GetChild(n - 1)->gameObject();
        child->SetActive(true);
        image = child->GetComponent<engine::Image>();
        if (!image) image = child->AddComponent<engine::Image>();
        image->SetSprite(nullptr);
    }
    engine::Sprite* sprite = spriteInfo.Sprite.get();
    // AfterGlyphs matches a child to its entry by this name, so it must stay equal to the sprite's
    // name.
    image->gameObject()->SetName(sprite ? sprite->name() : std::string());
    image->SetSprite(sprite);
    if (auto* rt = image->rectTransform()) rt->SetSizeDelta(spriteInfo.Size);
    image->transform()->SetLocalScale({1, 1, image->transform()->localScale().z});
    SetVerticesDirty();
}

void TextPro::AddImages(const std::vector<SpriteInfo>& spriteInfos) {
    for (const SpriteInfo& s : spriteInfos) AddImage(s);
}

void TextPro::ClearImages() {
    if (_spriteInfoList) _spriteInfoList->clear();
    engine::Transform* self = transform();
    // Hides every child, whoever created it, and keeps the objects for AddImage to reuse.
    for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(false);
    SetVerticesDirty();
}

// Treats the last n quads of the mesh as the placeholders, in list order: with 10 quads and 2
// pictures, quad 8 belongs to child 0 and quad 9 to child 1.
void TextPro::AfterGlyphs(engine::VertexHelper& vh) {
    if (!_spriteInfoList || _spriteInfoList->empty()) return;
    const int n = static_cast<int>(_spriteInfoList->size());
    auto& verts = vh.vertices();
    const int quads = static_cast<int>(verts.size() / 4);
    engine::Transform* self = transform();
    for (int i = n - 1; i >= 0; --i) {
        const int q = quads - n + i;
        // A mesh with fewer quads than pictures gives a negative index for the first ones; those
        // children keep their old place.
        if (q < 0 || i >= self->childCount()) continue;
        const size_t base = static_cast<size_t>(q) * 4;
        // Top-left, top-right, bottom-right, bottom-left.
        const engine::UIVertex bl = verts[base + 3];
        // Copied before the writes below overwrite this corner, as its x is still needed for the
        // width.
        const engine::UIVertex br = verts[base + 2];
        // With all corners on one point the placeholder has no area and draws nothing, while the
        // quad count stays the same.
        verts[base + 0] = bl;
        verts[base + 1] = bl;
        verts[base + 2] = bl;
        engine::RectTransform* child = RectOf(self->GetChild(i)->gameObject());
        if (!child) continue;
        const engine::Vector2 size = child->sizeDelta();
        // Goes from the bottom-left corner to the centre of the picture, then 5 units down: a 40 x
        // 30 picture with its corner at (0, 0) lands at (20, 10).
        child->SetLocalPosition(
            {bl.position.x + size.x / 2, bl.position.y + size.y / 2 - 5, child->localPosition().z});
        const float w = br.position.x - bl.position.x;
        // The placeholder came out narrower than the picture, so the entry shrinks in proportion:
        // 100 x 50 in a width of 60 becomes 60 x 30. The child itself is resized in Update.
        if (w > 0 && w < size.x) {
            const std::string& name = child->gameObject()->name();
            for (SpriteInfo& info : *_spriteInfoList) {
                engine::Sprite* s = info.Sprite.get();
                if (s && s->name() == name) {
                    info.Size = {w, w * info.Size.y / size.x};
                    sizeDirty = true;
                    break;
                }
            }
        }
    }
}

void TextPro::Update() {
    if (!sizeDirty || !_spriteInfoList) return;
    sizeDirty = false;
    engine::Transform* self = transform();
    // Children beyond the list are hidden leftovers and keep their size.
    const int n = std::min(self->childCount(), static_cast<int>(_spriteInfoList->size()));
    for (int i = 0; i < n; ++i)
        if (auto* rt = RectOf(self->GetChild(i)->gameObject())) rt->SetSizeDelta((*_spriteInfoList)[i].Size);
}

// --- TextProQuad ---

void TextProQuad::Awake() {
    _textPro = gameObject()->GetComponent<TextPro>();
}

TextPro* TextProQuad::textPro() {
    if (!_textPro) _textPro = gameObject()->GetComponent<TextPro>();
    return _textPro.get();
}

void TextProQuad::AddSprite(const std::string& key, engine::Sprite* sprite) {
    _spriteDict.try_emplace(key, sprite);
}

void TextProQuad::ClearMeshPro() {
    if (TextPro* t = textPro()) t->ClearImages();
}

void TextProQuad::Sync() {
    // The copy is needed because SetTextProText ends by setting the text of this same component
    // while its argument is still a view.
    if (TextPro* t = textPro()) SetTextProText(std::string(t->text()));
}

namespace {
// Text of blanks alone gives an empty string. The casts matter because isspace is undefined for
// negative char values.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}
}  // namespace

void TextProQuad::SetTextProText(std::string_view text) {
    TextPro* pro = textPro();
    if (!pro) return;
    _spriteInfoList.clear();
    _sb.clear();
    // last is the end of the latest replaced tag and open the latest start character. Starting at
    // -1 makes the first copy begin at index 0.
    long last = -1, open = -1;
    bool replaced = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == tagStartChar) {
            // A later start character wins: in "[a[gold]" the tag is "[gold]", and "[a" stays
            // plain text.
            open = static_cast<long>(i);
        } else if (c == tagEndChar && open >= 0 && open > last) {
            std::string_view body =
                text.substr(static_cast<size_t>(open) + 1, i - static_cast<size_t>(open) - 1);
            // Without a split character find gives npos and the whole body is the key; "[ gold ,
            // 2]" gives "gold".
            std::string key = Trim(body.substr(0, body.find(tagSplitChar)));
            auto it = _spriteDict.find(key);
            // Since last does not move, an unknown tag is copied later as ordinary text.
            if (it == _spriteDict.end() || !it->second) continue;
            engine::Sprite* sprite = it->second.get();
            // Scales the picture with the text: at font size 30, k is 0.5 and an 80 x 40 sprite
            // becomes 40 x 20.
            const float k = static_cast<float>(pro->fontSize()) / baseFontSize;
            float w = sprite->rect().width * k, h = sprite->rect().height * k;
            // Fitted into 500 x 500, keeping its shape.
            const float fit = std::min({1.0f, w > 0 ? 500.0f / w : 1.0f, h > 0 ? 500.0f / h : 1.0f});
            w *= fit;
            h *= fit;
            _sb.append(text.substr(static_cast<size_t>(last + 1), static_cast<size_t>(open - last - 1)));
            char tag[96];
            // The size is the height and the width is a ratio to it: 40 x 20 writes size=0020
            // width=2.000. A zero height writes 0 instead of dividing by it.
            std::snprintf(tag, sizeof tag, "<quad material=1 size=%04ld width=%.3f />", std::lround(h),
                          h > 0 ? w / h : 0.0f);
            _sb.append(tag);
            _spriteInfoList.push_back({engine::Ref<engine::Sprite>(sprite), {w, h}});
            last = static_cast<long>(i);
            replaced = true;
        }
    }
    // Runs even when no tag was replaced, so pictures of the previous text disappear, and before
    // AddImages, which appends.
    pro->ClearImages();
    if (replaced) {
        _sb.append(text.substr(static_cast<size_t>(last + 1)));
        std::string built = std::move(_sb);
        _sb.clear();
        pro->AddImages(_spriteInfoList);
        _spriteInfoList.clear();
        pro->SetText(built);
    } else {
        pro->SetText(text);
    }
}

// --- UnderLineText ---

float UnderLineText::GenerateUnderLine() {
    engine::Text* text = _text.get();
    if (!_lineGameObject || !text) return 0.0f;
    engine::Transform* parent = text->transform();
    // Destroys all children of the text object, so nothing else may be kept there. Going backwards
    // keeps the remaining indices valid even if a child is detached at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
    engine::RectTransform* textRect = text->rectTransform();
    const engine::Vector2 textSize = textRect ? textRect->rect().size() : engine::Vector2();
    engine::TextGenerationSettings settings = text->GetGenerationSettings(textSize);
    // The lines of the text's own layout (as it was last drawn).
    const std::vector<engine::UILineInfo> lines = text->cachedTextGenerator().lines();
    if (lines.empty()) return 0.0f;
    engine::TextGenerator fresh;
    RegisterTextComponent();
    const float scale = UIRoot::Instance() ? UIRoot::Instance()->ScaleFactor().x : 1.0f;
    float sum = 0.0f, widest = 0.0f;
    const std::string& str = text->text();
    const engine::TextAnchor align = text->alignment();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int s = lines[i].startCharIdx;
        const float h = lines[i].height;
        // Laid out again on each pass, because GetPreferredWidth below uses the same generator and
        // the line starts are read from it.
        fresh.Populate(str, settings);
        // Past the last line, the text's end (the generator's characters carry one more entry).
        int e = i + 1 < static_cast<size_t>(fresh.lineCount()) ? fresh.lines()[i + 1].startCharIdx
                                                               : static_cast<int>(str.size());
        // The start comes from the drawn layout and the end from the fresh one. If they disagree,
        // the clamp prevents a negative length, which would turn into a huge size_t.
        e = std::clamp(e, s, static_cast<int>(str.size()));
        const float width =
            fresh.GetPreferredWidth(
                std::string_view(str).substr(static_cast<size_t>(s), static_cast<size_t>(e - s)), settings) *
            scale;
        engine::GameObject* line = engine::Instantiate(_lineGameObject.get(), parent);
        if (line) {
            line->SetActive(true);
            if (auto* rt = RectOf(line)) {
                rt->SetSizeDelta({width, rt->sizeDelta().y});
                float x = 0.0f;
                bool placed = true;
                switch (align) {
                    case engine::TextAnchor::MiddleLeft:
                        x = width / 2 - textSize.x / 2;
                        break;
                    case engine::TextAnchor::MiddleCenter:
                        x = 0.0f;
                        break;
                    case engine::TextAnchor::MiddleRight:
                        x = textSize.x / 2 - width / 2;
                        break;
                    default:
                        placed = false;
                }
                // Measured down from the top edge: with a text height of 100, a scaled line height
                // of 20 and no offset, the first underline is at 50 - 20 = 30.
                if (placed) rt->SetLocalPosition({x, textSize.y / 2 - sum - scale * h - _offsetY, 0});
            }
        }
        widest = std::max(widest, width);
        // Line spacing 1 adds nothing; 1.5 at font size 30 moves the next line down by 15 more.
        sum += scale * h + (text->lineSpacing() - 1.0f) * static_cast<float>(text->fontSize());
    }
    return widest;
}

// --- GradientFont ---

void GradientFont::OnEnable() {
    // The colours are stored in the mesh, so switching the component shows only after a rebuild;
    // OnDisable asks for one for the same reason.
    if (auto* g = gameObject()->GetComponent<engine::Graphic>()) g->SetVerticesDirty();
}
void GradientFont::OnDisable() {
    if (auto* g = gameObject()->GetComponent<engine::Graphic>()) g->SetVerticesDirty();
}

void GradientFont::ModifyMesh(engine::VertexHelper& vh) {
    // The vertex count check also protects the read of verts[0] below.
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    if (Type != GradientType::Vertical && Type != GradientType::Horizontal) return;
    auto& verts = vh.vertices();
    const bool vertical = Type == GradientType::Vertical;
    auto coord = [vertical](const engine::UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    float lo = coord(verts[0]), hi = lo;
    for (const auto& v : verts) lo = std::min(lo, coord(v)), hi = std::max(hi, coord(v));
    const float range = hi - lo;
    auto mix = [](uint8_t end, uint8_t start, float t) {
        // t = 0 gives the end colour and t = 1 the start colour. The float difference may be
        // negative: from 200 to 100 at 0.5 gives 150.
        return static_cast<uint8_t>(static_cast<int>(end + t * (static_cast<float>(start) - end)));
    };
    for (auto& v : verts) {
        // A mesh with no extent on the axis (one line of vertices) has no gradient: it starts at the end
        // colour.
        float t = (range > 0.0f ? (coord(v) - lo) / range : 0.0f) - Offset;
        // Offset can push t out of range: with 0.3 the lowest 30 percent stays at EndColor and the
        // top stops at 0.7.
        t = std::clamp(t, 0.0f, 1.0f);
        // Replaces the vertex colour, alpha included, instead of multiplying it.
        v.color = {mix(EndColor.r, StartColor.r, t), mix(EndColor.g, StartColor.g, t),
                   mix(EndColor.b, StartColor.b, t), mix(EndColor.a, StartColor.a, t)};
    }
}

// --- AnimationText ---

void AnimationText::ArrangeInArc(std::string_view str) {
    // childObjects needs at least one entry beforehand; an empty list or word changes nothing.
    if (childObjects.empty() || str.empty()) return;
    // Counts bytes, and each child gets one, so letters must be single-byte characters.
    const size_t len = str.size();
    RegisterTextComponent();
    while (childObjects.size() < len && textPrefab) {
        engine::Text* letter = engine::Instantiate(textPrefab.get(), transform());
        if (!letter) break;
        childObjects.emplace_back(letter);
    }
    const size_t count = std::min(len, childObjects.size());
    std::vector<float> widths(count);
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        engine::Text* t = childObjects[i].get();
        if (!t) continue;
        t->gameObject()->SetActive(true);
        t->SetText(str.substr(i, 1));
        widths[i] = t->preferredWidth();
        total += widths[i];
    }
    // Here count is at least 1. Widths 10, 20 and 10 with spacing 1 make 42, so the word starts at
    // -21.
    total += characterSpacing * static_cast<float>(count - 1);
    float k = 1.0f, c = -total / 2;
    if (textMaxWidth > 0 && total > textMaxWidth) {
        k = textMaxWidth / total;
        c = -textMaxWidth / 2;
    }
    for (size_t i = 0; i < count; ++i) {
        engine::Text* t = childObjects[i].get();
        if (!t) continue;
        const float d = k * widths[i];
        // The letter's centre on a straight line becomes an angle from the top of the arc. With
        // radius 100 and a centre at 100 the angle is 45 degrees, the position about (70.7, -29.3)
        // and the rotation -45.
        const float angle = std::atan2(c + d / 2, radius);
        engine::RectTransform* rt = t->rectTransform();
        rt->SetLocalScale({k, k, k});
        rt->SetAnchoredPosition({radius * std::sin(angle), radius * std::cos(angle) - radius});
        rt->SetLocalRotation(engine::Quaternion::Euler(0, 0, -angle * engine::Mathf::Rad2Deg));
        c += d + characterSpacing;
    }
    // Letters of a longer earlier word would otherwise stay on the arc.
    for (size_t i = count; i < childObjects.size(); ++i)
        if (engine::Text* t = childObjects[i].get()) t->gameObject()->SetActive(false);
    if (textIsJump) {
        for (auto& ref : childObjects)
            if (engine::Text* t = ref.get()) t->gameObject()->SetActive(false);
        // Otherwise the previous word's routine would go on revealing letters alongside the new
        // one.
        if (popIn_) StopCoroutine(popIn_);
        if (isActiveAndEnabled()) popIn_ = StartCoroutine(PopIn(static_cast<int>(count)));
    }
}

engine::Routine AnimationText::PopIn(int count) {
    const WaitForSecondsU::WaitObject pause = WaitForSecondsU::GetWaitByTime(0.02f);
    // The size is checked again on each pass, because childObjects is public and can change during
    // the waits.
    for (int i = 0; i < count && i < static_cast<int>(childObjects.size()); ++i) {
        engine::Text* t = childObjects[static_cast<size_t>(i)].get();
        if (t) {
            t->gameObject()->SetActive(true);
            t->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
            // Later letters grow more slowly: 0.25 s for the first, 0.35 s for the eleventh.
            engine::Tween::DOScale(t->transform(), 1.0f, 0.25f + 0.01f * static_cast<float>(i))
                .SetEase(engine::Ease::OutBack, 30.0f);
        }
        co_await *pause;
    }
}

}  // namespace tessavel
