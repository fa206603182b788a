#pragma once
// A confirm on an object: what a control does when it is submitted rather than clicked (a touch
// area passing a touch on sends it as well as the click). Sent with ExecuteEvents::Execute.
#include "engine/ui/EventData.h"

namespace engine {

class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(PointerEventData& e) = 0;
};

}  // namespace engine
