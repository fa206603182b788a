#pragma once
// Image kinds the panels place on their objects: ImageEx mirrors half or a quarter of a symmetric
// picture to fill its rect; QVImage has a grey mode through the grey material; ChangeSprite switches
// among a list of sprites; Empty4Raycast and Empty4Cast draw nothing and still catch clicks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace tessavel {

enum class ImageMirrorType { None = 0, Horizontal = 1, Vertical = 2, Quarter = 3 };

class ImageEx : public engine::Image {
public:
    ImageMirrorType mirrorType() const { return mirrorType_; }
    void SetMirrorType(ImageMirrorType type);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    ImageMirrorType mirrorType_ = ImageMirrorType::Horizontal;
};

class QVImage : public engine::Image {
public:
    static constexpr std::string_view MaterialPath =
        "Assets/Monopoly/AddressableAsset/Common/Material/QVImageGrey";
    static constexpr std::string_view MaterialName = "QVImageGrey";

    bool Grey() const { return grey; }
    void SetGrey(bool value);
    bool isLoad = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ApplyGrey();
    bool grey = false;
};

class ChangeSprite : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Sprite>> SpriteArray;

    void SetSpriteShow(bool enabled);
    void ChangeImageToIndex(int index, bool isNativesize);
    void ChangeImageToName(std::string_view name, bool isNativesize);
    void SetSprite(int index, engine::Sprite* sprite);
    void NativeSize();

protected:
    void Awake() override;

private:
    engine::Image* LookUpImage();
};

namespace Quillby {
// Catches clicks in its rect and draws nothing.
class Empty4Raycast : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};
}  // namespace Quillby

class Empty4Cast : public engine::Graphic {
public:
    // Replaces the stored action; nothing here invokes it.
    void RegisterOnClick(std::function<void()> action) { onClick = std::move(action); }
    std::function<void()> onClick;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace tessavel
