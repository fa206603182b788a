/*
 * Installs one newly made shader in the engine material and releases it on destruction.
 */
#include "board/core/PieceMaterial.h"

namespace tessavel {

PieceMaterial::PieceMaterial(engine::Material material)
    : material_(std::move(material)), shader_(std::make_shared<PieceShader>()) {
    material_.shader = shader_;
}

PieceMaterial::~PieceMaterial() {
    shader_->Release();
}

}  // namespace tessavel
