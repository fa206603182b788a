#include "board/view/TouchZoom.h"

namespace tessavel {

void TouchZoom::SetScale(float scale) {
    _tarCurScale = scale;
    if (auto* rect = target.get()) rect->SetLocalScale({scale, scale, scale});
}

}  // namespace tessavel
