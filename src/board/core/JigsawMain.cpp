/*
 * Copies the scene shader's material, or starts from an empty one without a shader, binds both
 * textures to it and moves it into a fresh PieceMaterial.
 */
#include "board/core/JigsawMain.h"

#include "engine/core/Debug.h"

namespace tessavel {

std::shared_ptr<PieceMaterial> JigsawMain::CreateSharedMat(engine::Texture2D* gameTexture,
                                                           engine::Texture2DArray* unitArray) const {
    if (!gameTexture || !unitArray) {
        engine::Debug::LogError(std::string("CreateSharedMat: no ") +
                                (gameTexture ? "unit array" : "picture"));
        return nullptr;
    }
    engine::Material material = pieceShader ? pieceShader->material() : engine::Material();
    // An unnamed material takes the shader's name; a name it already has is kept.
    if (pieceShader && material.name.empty()) material.name = pieceShader->name();
    material.SetTexture("_UnitArray", unitArray);
    material.SetTexture("_GameTex", gameTexture);
    material.SetFloat("_GameTexW", float(gameTexture->width()));
    material.SetFloat("_GameTexH", float(gameTexture->height()));
    // This is the size of one slice, the unit in which JigsawPieceGraphic::BuildPiece expresses
    // activeRegion, so its pieceW and pieceH have to match these values.
    material.SetFloat("_PieceW", float(unitArray->width()));
    material.SetFloat("_PieceH", float(unitArray->height()));
    return std::make_shared<PieceMaterial>(std::move(material));
}

}  // namespace tessavel
