#pragma once
// Text widgets on the engine's Text: TextPro (inline pictures and its own best fit), BestFitText
// (the best fit alone), TextProQuad ("[key]" tags to pictures), UnderLineText, GradientFont and
// AnimationText (letters on an arc).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

struct SpriteInfo {
    engine::Ref<engine::Sprite> Sprite;
    engine::Vector2 Size;
};

// Lets clones of objects carry their UI texts (letters, list cells, underlines); called by the
// widgets that clone, harmless twice.
void RegisterTextComponent();

namespace textfit {
// The largest size from max down to min whose layout shows every byte of the text (tags
// included, as the generator counts), or min when none does; the generator holds that layout
// afterwards. The engine's own best fit is off in every layout. `bisect` finds the same size
// with about log2(max − min) layouts, given that a text that fits at a size fits at every smaller
// one.
int PopulateBestFit(engine::TextGenerator& gen, std::string_view text,
                    engine::TextGenerationSettings settings, bool bisect);
}  // namespace textfit

// Builds its mesh from a best-fit layout of its own; shared by TextPro and BestFitText.
class BestFitText : public engine::Text {
public:
    int VisibleLines() const { return visibleLines_; }
    // Layouts made by the last rebuild, for benchmarks and tests.
    int lastFitSize() const { return lastFitSize_; }
    // A scan tries every size from the maximum down; the default bisects (same result).
    void SetScanBestFit(bool scan) { scan_ = scan; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    void LateUpdate() override;
    virtual void AfterGlyphs(engine::VertexHelper&) {}

private:
    int visibleLines_ = 0;
    int lastFitSize_ = 0;
    bool scan_ = false;
    uint64_t builtAtlas_ = 0;
    float builtScale_ = 0.0f;
};

// A text that shows small pictures in its lines: child i of its object is an image placed over
// the i-th <quad> placeholder of the text.
class TextPro : public BestFitText {
public:
    static constexpr const char* kWrapWarning = "TextPro needs set [horizontalOverflow] to [Wrap].";

    void AddImage(const SpriteInfo& spriteInfo);
    void AddImages(const std::vector<SpriteInfo>& spriteInfos);
    void ClearImages();
    const std::vector<SpriteInfo>& spriteInfos() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void AfterGlyphs(engine::VertexHelper& vh) override;

private:
    ListCache::List<SpriteInfo> _spriteInfoList;
    bool sizeDirty = false;
};

// Turns "[key,…]" tags of registered keys into inline pictures of the TextPro beside it.
class TextProQuad : public engine::Behaviour {
public:
    static constexpr char tagStartChar = '[';
    static constexpr char tagEndChar = ']';
    static constexpr char tagSplitChar = ',';
    static constexpr float baseFontSize = 60.0f;  // the size at which a picture has its own size

    // A key already registered keeps its first sprite.
    void AddSprite(const std::string& key, engine::Sprite* sprite);
    void ClearSprite() { _spriteDict.clear(); }
    void ClearMeshPro();
    void Sync();
    void SetTextProText(std::string_view text);
    TextPro* textPro();

protected:
    void Awake() override;

private:
    engine::Ref<TextPro> _textPro;
    std::string _sb;
    std::vector<SpriteInfo> _spriteInfoList;
    std::unordered_map<std::string, engine::Ref<engine::Sprite>> _spriteDict;
};

enum class UnderLineType { Bottom = 0, Center = 1 };

// One underline object under each line of a text.
class UnderLineText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _lineGameObject;  // template of one line
    float _offsetY = 0.0f;

    // Builds the lines; the widest line's width, 0 without a template or a line.
    float GenerateUnderLine();
};

// Paints a two-colour gradient over the graphic's mesh: EndColor at the bottom (left), StartColor
// at the top (right).
class GradientFont : public engine::Behaviour, public engine::IMeshModifier {
public:
    enum class GradientType { Vertical = 0, Horizontal = 1 };
    GradientType Type = GradientType::Vertical;
    float Offset = 0.0f;
    engine::Color32 StartColor{255, 255, 255, 255};
    engine::Color32 EndColor{0, 0, 0, 255};

    void ModifyMesh(engine::VertexHelper& vh) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Lays the letters of a word on an arc, one child text per letter, and pops them in.
class AnimationText : public engine::Behaviour {
public:
    bool textIsJump = true;
    engine::Ref<engine::Text> textPrefab;
    float radius = 5.0f;
    float angleRange = 90.0f;
    float characterSpacing = 1.0f;
    float textMaxWidth = 0.0f;  // 0: no limit
    std::vector<engine::Ref<engine::Text>> childObjects;

    void SetText(std::string_view value) { ArrangeInArc(value); }
    void ArrangeInArc(std::string_view str);

private:
    engine::Routine PopIn(int count);
    engine::RoutineHandle popIn_;
};

}  // namespace tessavel
