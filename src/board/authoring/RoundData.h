#pragma once
// One piece image of a shaped-piece authoring layout: its name (the shown texture's), its links to
// the pieces it joins and its border flags. Clicking a piece colours its linked siblings blue, and
// white again on the next click, so the author sees the links.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace tessavel {

class RoundData : public engine::Behaviour {
public:
    // The name of the texture the piece's RawImage shows; refreshed every frame.
    std::string Id;
    std::vector<std::string> LinkIds;
    // The local position measured from the parent's bottom-left corner; refreshed every frame.
    engine::Vector2 Pos;
    bool LeftBorder = false;
    bool TopBorder = false;
    bool RightBorder = false;
    bool BottomBorder = false;

    float GetWidth() const;
    float GetHeight() const;
    // The per-frame steps, also run by the export so that it reads current values.
    void Refresh();
    bool selected() const { return _selected; }

protected:
    void Update() override { Refresh(); }

private:
    void OnClick();

    engine::Text* _text = nullptr;
    bool _textLooked = false;
    engine::RectTransform* _parentTransform = nullptr;
    engine::Button* _button = nullptr;
    bool _selected = false;
};

}  // namespace tessavel
