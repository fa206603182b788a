#pragma once
// Draws a whole texture (or the part uvRect picks, in normalized coordinates, v up).
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const ITexture* texture() const { return texture_.get(); }
    const std::shared_ptr<const ITexture>& sharedTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const ITexture> t);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);

    const ITexture* mainTexture() const override { return texture_.get(); }
    void SetNativeSize() override;
    void VisitFields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<const ITexture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
