#pragma once
// The composed atlas's pixel array. Its storage is not filled when it is sized: the compose pass
// writes every pixel itself, band by band on the worker threads, so the pages of a 36 MiB atlas
// are first touched in parallel instead of by one serial zero-fill.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace tessavel {

// Sizing a vector with this allocator leaves the new elements as the allocation made them; every
// other construction is the usual one. Only for trivially copyable elements that are written
// before they are read.
template <class T>
struct NoFillAllocator : std::allocator<T> {
    using value_type = T;
    NoFillAllocator() noexcept = default;
    template <class U>
    NoFillAllocator(const NoFillAllocator<U>&) noexcept {}

    template <class U>
    void construct(U*) noexcept {
        static_assert(std::is_trivially_copyable_v<U>, "an unfilled element must be trivially copyable");
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

using AtlasPixels = std::vector<engine::Color32, NoFillAllocator<engine::Color32>>;

}  // namespace tessavel
