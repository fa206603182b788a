#pragma once
// A pool of byte buffers in power-of-two size classes, safe from any thread. Buffers up to
// `maxLength` bytes are kept for reuse, at most `perClass` of each size; larger requests get a
// fresh buffer that Return drops.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tessavel {

class BytePool {
public:
    BytePool(size_t maxLength, size_t perClass);

    // A buffer of at least `minimumLength` bytes (its size is the size class, so it may be larger).
    // The content is whatever the last user left in it.
    std::vector<uint8_t> Rent(size_t minimumLength);
    // Takes back a buffer that Rent gave; others are dropped.
    void Return(std::vector<uint8_t> buffer);

    size_t maxLength() const { return maxLength_; }
    // Buffers waiting in the class that serves `length`.
    size_t Pooled(size_t length);
    void Clear();

private:
    static constexpr size_t kSmallest = 16;
    // Index of the smallest class of at least `length` bytes.
    static size_t ClassOf(size_t length);
    static size_t ClassSize(size_t index) { return kSmallest << index; }

    size_t maxLength_;
    size_t perClass_;
    std::mutex lock_;
    std::vector<std::vector<std::vector<uint8_t>>> classes_;
};

}  // namespace tessavel
