#pragma once
// The shared piece material of shader mode: one per level (LevelGameData.PieceMat), given to every
// piece graphic. Graphics hold copies of its engine material, which all draw through the one
// piece shader; destroying this owner frees the shader's atlas, and those copies then draw nothing.
#include <memory>

#include "board/core/PieceShader.h"
#include "engine/render/DrawList.h"

namespace tessavel {

class PieceMaterial {
public:
    explicit PieceMaterial(engine::Material material);
    ~PieceMaterial();
    PieceMaterial(const PieceMaterial&) = delete;
    PieceMaterial& operator=(const PieceMaterial&) = delete;

    const engine::Material& material() const { return material_; }
    PieceShader& shader() const { return *shader_; }

private:
    engine::Material material_;
    std::shared_ptr<PieceShader> shader_;
};

}  // namespace tessavel
