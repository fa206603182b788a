#pragma once
// A selectable that calls its onClick listeners when clicked while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    ButtonClickedEvent& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code, as a tap would.
    void Press();

private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine
