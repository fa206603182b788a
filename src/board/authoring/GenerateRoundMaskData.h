#pragma once
// The export of a shaped-piece authoring layout: on the layout's root, when it starts, it measures
// every RoundData under the root and writes the difficulty's template file
// ("Assets/AssetBundles/Config/RoundMask/<id>.txt" below the output folder), the form the game's
// template loader reads.
#include <functional>
#include <map>
#include <string>

#include "gamedata/board/templates/PieceMaskDataForSerializable.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
}

namespace tessavel {

class RoundData;

class GenerateRoundMaskData : public engine::Behaviour {
public:
    using Table = std::map<std::string, PieceMaskDataForRoundForSerializable>;

    int LevelDifficultyType = 0;
    // The folder the file path is relative to; empty for the working folder.
    std::string OutputFolder;
    // Called once when the export has ended, with whether the file was written.
    std::function<void(bool written)> OnFinished;

    engine::Routine StartCalculate();

    // The template of the pieces under `root`, with the root's parent as the space of the home
    // positions; false with `error` for a link to no piece, two pieces on one image cell or two
    // pieces of one name.
    static bool Measure(engine::Transform& root, float scale, Table& table, std::string& error);
    // The file the export writes.
    std::string OutputPath() const;

    bool finished() const { return _finished; }
    bool written() const { return _written; }
    const std::string& error() const { return _error; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Finish(bool written);

    engine::RectTransform* _rectTransform = nullptr;
    engine::RectTransform* _parentRectTransform = nullptr;
    bool _finished = false;
    bool _written = false;
    std::string _error;
};

}  // namespace tessavel
