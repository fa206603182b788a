// An object still held by a static when the process exits leaves its slot after every other
// static is gone (an asset store's cache holds textures that way). Run as its own program: the
// holder is made before any object exists, so it is destroyed last.
#include <memory>

#include "engine/core/Object.h"

namespace {
struct Holder {
    std::unique_ptr<engine::Object> kept;
};
Holder& Held() {
    static Holder holder;
    return holder;
}
}  // namespace

int main() {
    Holder& holder = Held();
    holder.kept = std::make_unique<engine::Object>("kept until exit");
    return engine::Object::LiveCount() == 1 ? 0 : 1;
}
