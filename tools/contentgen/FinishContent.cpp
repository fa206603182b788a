/*
 * Returns a fixed JSON skeleton whose two animations, one played once and one looping, show the
 * same piece picture.
 */
#include "Generators.h"

namespace contentgen {

TextFile FinishPieceSkeletonFile() {
    return {
        "Finish/PieceSkeleton.json",
        R"({"name": "finish_piece", "animations": [)"
        R"({"name": "active", "duration": 0.6, "loop": false, "image": "Sprites/Common/Piece"}, )"
        R"({"name": "idle", "duration": 1.2, "loop": true, "image": "Sprites/Common/Piece"}]})"
        "\n"};
}

}  // namespace contentgen
