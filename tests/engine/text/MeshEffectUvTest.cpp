/*
 * Checks that the vertices Shadow and Outline add to a mesh carry the same extra uv channels as
 * the graphic's own, by tagging a quad with known values and reading back its mesh with each
 * effect attached.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector4;

// A quad whose vertices carry the extra uv channels a custom material reads.
class TaggedQuad : public engine::Graphic {
protected:
    // All four vertices get the same values, so a copy can be checked without knowing which vertex
    // it came from.
    void OnPopulateMesh(engine::VertexHelper& vh) override {
        vh.AddRect({0, 0}, {10, 10}, {0, 0}, {1, 1}, engine::Color32(255, 255, 255));
        for (auto& v : vh.vertices()) {
            v.uv1 = {1, 2, 3, 4};
            v.uv2 = {5, 6, 7, 8};
            v.uv3 = {9, 10, 11, 12};
        }
    }
};

template <class Effect>
void ExpectEffectKeepsUvChannels() {
    engine::testing::FrameStepper frames;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Quad");
    auto* quad = go->AddComponent<TaggedQuad>();
    go->AddComponent<Effect>();
    // Refers to the graphic's own mesh, so the object is destroyed only after the loop.
    const auto& verts = quad->GetMesh().vertices();
    ASSERT_GT(verts.size(), 4u);  // the effect's copies were added
    for (const auto& v : verts) {
        EXPECT_EQ(v.uv1, Vector4(1, 2, 3, 4));
        EXPECT_EQ(v.uv2, Vector4(5, 6, 7, 8));
        EXPECT_EQ(v.uv3, Vector4(9, 10, 11, 12));
    }
    engine::DestroyImmediate(go);
}

TEST(MeshEffects, ShadowAndOutlineCopiesKeepTheExtraUvChannels) {
    ExpectEffectKeepsUvChannels<engine::Shadow>();
    ExpectEffectKeepsUvChannels<engine::Outline>();
}

}  // namespace
