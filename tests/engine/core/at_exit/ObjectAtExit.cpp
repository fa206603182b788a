// An object still held by a static when the process exits leaves its slot after every other
// static is gone (an asset store's cache holds textures that way), and a large block such a static
// hands to the freeing thread then is freed on the spot, the thread already joined. Run as its own
// program: the holder is made before any object exists, so it is destroyed last.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/DeferredFree.h"
#include "engine/core/Object.h"

namespace {
struct Holder {
    std::unique_ptr<engine::Object> kept;
    std::vector<uint8_t> pixels;
    ~Holder() { engine::FreeLater(pixels); }
};
Holder& Held() {
    static Holder holder;
    return holder;
}
}  // namespace

int main() {
    Holder& holder = Held();
    holder.kept = std::make_unique<engine::Object>("kept until exit");
    holder.pixels.assign(engine::kOwnMappingBytes, 1);
    // The freeing thread starts, its block perhaps still queued as the process exits.
    std::vector<uint8_t> handed(engine::kOwnMappingBytes, 2);
    engine::FreeLater(handed);
    return engine::Object::LiveCount() == 1 && handed.empty() ? 0 : 1;
}
