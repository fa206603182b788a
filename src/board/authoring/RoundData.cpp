/*
 * Keeps one piece of the layout in step with what it shows, and highlights its links on a click.
 * Refresh runs in a fixed order: the Id comes from the texture, then goes to the label and the
 * object's name, and Pos follows from the parent's size. OnClick finds linked siblings by object
 * name, so it relies on Refresh having named them.
 */
#include "board/authoring/RoundData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

namespace {
engine::RectTransform* Rect(engine::Transform* t) {
    return dynamic_cast<engine::RectTransform*>(t);
}
}  // namespace

float RoundData::GetWidth() const {
    auto* rt = Rect(transform());
    return rt ? rt->rect().width : 0.0f;
}

float RoundData::GetHeight() const {
    auto* rt = Rect(transform());
    return rt ? rt->rect().height : 0.0f;
}

void RoundData::Refresh() {
    // The label is searched for once, even when there is none, so an unlabelled piece does not
    // repeat the search every frame.
    if (!_textLooked) {
        _textLooked = true;
        if (engine::Transform* label = transform()->Find("Text_Id"))
            _text = label->GetComponent<engine::Text>();
    }

    // Without an image, or with a texture that is no engine object, Id keeps its earlier value.
    if (auto* image = GetComponent<engine::RawImage>())
        if (auto* texture = dynamic_cast<const engine::Object*>(image->texture())) Id = texture->name();
    if (_text) _text->SetText(Id);
    if (gameObject()->name() != Id) gameObject()->SetName(Id);

    if (!_parentTransform) _parentTransform = Rect(transform()->parent());
    const engine::Vector3 local = transform()->localPosition();
    // Half the parent's size moves the origin from the centre to the bottom-left corner, given a
    // parent pivot in its middle: in a parent 1024 wide, local x -500 becomes 12.
    const engine::Vector2 half =
        _parentTransform
            ? engine::Vector2(_parentTransform->rect().width, _parentTransform->rect().height) * 0.5f
            : engine::Vector2(0, 0);
    Pos = engine::Vector2(local.x + half.x, local.y + half.y);

    // The listener is added only when the button is first found; adding it on each refresh would
    // make one click toggle several times.
    if (!_button) {
        _button = GetComponent<engine::Button>();
        if (_button) _button->onClick().AddListener(engine::Bind(this, &RoundData::OnClick));
    }
}

void RoundData::OnClick() {
    _selected = !_selected;
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    const engine::Color colour = _selected ? engine::Color(0, 0, 1, 1) : engine::Color(1, 1, 1, 1);
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* sibling = parent->GetChild(i)->gameObject();
        bool linked = false;
        for (const std::string& id : LinkIds) linked = linked || sibling->name() == id;
        if (!linked) continue;
        if (auto* graphic = sibling->GetComponent<engine::Graphic>()) graphic->SetColor(colour);
    }
}

}  // namespace tessavel
