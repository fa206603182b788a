#pragma once
// The spacer at the foot of a discover list: as tall as its child plus a top margin and the lists'
// spacing, with the child placed that margin below its top edge.
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class DiscoverTabViewBottom : public BaseMonoBehaviour {
public:
    static constexpr float kTopMargin = 30.0f;

    // What Start does, for a spacer whose child changed later.
    void Fit();

protected:
    void Start() override { Fit(); }
};

}  // namespace tessavel
