/*
 * Checks how a material's shader hook feeds the draw list and how materials store named textures.
 * A stub shader answers Bind with a fixed texture and uv rectangle and records its input, while a
 * quad with tagged vertices shows that the extra uv channels reach it. The second test needs no UI
 * and works on materials directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UITestSupport.h"
#include "engine/ui/MaterialShader.h"

using engine::Color32;
using engine::Vector2;
using engine::Vector4;

namespace {

// Answers a fixed texture and uv rectangle, or refuses, and remembers the mesh it was shown.
class StubShader : public engine::MaterialShader {
public:
    bool refuse = false;
    engine::PixelTexture texture{8, 8};
    engine::Rect uvRect{0.5f, 0.25f, 0.25f, 0.5f};
    Vector4 seenUv1;
    const engine::ITexture* seenMain = nullptr;

    // The input is recorded before a refusal can return, and out is left untouched on refusal.
    // front() requires a mesh with at least one vertex. The binding points at this shader's own
    // texture, so the shader must outlive the draw command.
    bool Bind(const engine::Material&, const engine::VertexHelper& mesh, const engine::ITexture* mainTexture,
              Binding& out) override {
        seenUv1 = mesh.vertices().front().uv1;
        seenMain = mainTexture;
        if (refuse) return false;
        out.texture = &texture;
        out.uvRect = uvRect;
        return true;
    }
};

// A quad whose vertices carry uv1 to uv3.
class TaggedQuad : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override {
        engine::Rect r = GetPixelAdjustedRect();
        vh.AddRect(r.min(), r.max(), {0, 0}, {1, 1}, Color32(255, 255, 255));
        // Tags are written after AddRect, because the vertices do not exist before it.
        for (auto& v : vh.vertices()) {
            v.uv1 = {1, 2, 3, 4};
            v.uv2 = {5, 6, 7, 8};
            v.uv3 = {9, 10, 11, 12};
        }
    }
};

TEST(MaterialShader, MapsTheMeshUvIntoTheBoundRectangleAndRefusalDrawsNothing) {
    uitest::UIFixture ui;
    auto* quad = ui.MakeRect("Q", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<TaggedQuad>();
    auto shader = std::make_shared<StubShader>();
    engine::Material material;
    material.shader = shader;
    quad->SetMaterial(material);
    ui.frames.Step();
    const auto& list = engine::UISystem::Instance().lastDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, &shader->texture);
    EXPECT_EQ(shader->seenUv1, Vector4(1, 2, 3, 4));
    EXPECT_EQ(shader->seenMain, nullptr);
    // Vertices bottom left, top left, top right, bottom right; draw uv has v from the top.
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The bound rectangle spans u 0.5 to 0.75 and v 0.25 to 0.75. Mesh uv (0, 0) becomes (0.5,
    // 0.25), and (1, 1) becomes (0.75, 0.75), before v is flipped.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f - 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 1.0f - 0.75f);
    // The mesh keeps its own uv0.
    EXPECT_EQ(quad->GetMesh().vertices()[2].uv0, Vector2(1, 1));

    shader->refuse = true;
    ui.frames.Step();
    EXPECT_TRUE(engine::UISystem::Instance().lastDrawList().indices().empty());
}

TEST(MaterialTextures, NamedTexturesAreWeakAndCountInEquality) {
    auto texture = std::make_unique<engine::Object>();
    engine::Material a, b;
    a.SetTexture("_GameTex", texture.get());
    EXPECT_TRUE(a.HasTexture("_GameTex"));
    EXPECT_EQ(a.GetTexture("_GameTex"), texture.get());
    EXPECT_FALSE(a == b);
    b.SetTexture("_GameTex", texture.get());
    EXPECT_TRUE(a == b);
    a.SetTexture("_GameTex", nullptr);  // replaces, does not add
    EXPECT_EQ(a.textures_.size(), 1u);
    a.SetTexture("_GameTex", texture.get());
    texture.reset();
    // The name keeps its entry after the texture dies, so HasTexture stays true while GetTexture
    // yields null.
    EXPECT_EQ(a.GetTexture("_GameTex"), nullptr);
    EXPECT_TRUE(a.HasTexture("_GameTex"));
    EXPECT_FALSE(b.HasTexture("_Other"));
}

}  // namespace
