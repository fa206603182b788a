#pragma once
// The game scene's maker of the shared piece material: CreateSharedMat gives a new material of
// `pieceShader` set up to cut pieces of `gameTexture` with the unit array's outlines.
#include <memory>

#include "board/core/PieceMaterial.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "framework/Singleton.h"
#include "framework/assets/AssetTypeOf.h"

namespace tessavel {

class JigsawMain : public MonoSingleton<JigsawMain> {
public:
    // The shader the piece material starts from (its effect and floats); set in the scene.
    std::shared_ptr<Shader> pieceShader;

    // A new material on every call, with "_UnitArray", "_GameTex", "_GameTexW", "_GameTexH",
    // "_PieceW" and "_PieceH"; null (logged) without a picture or a unit array.
    std::shared_ptr<PieceMaterial> CreateSharedMat(engine::Texture2D* gameTexture,
                                                   engine::Texture2DArray* unitArray) const;
};

}  // namespace tessavel
