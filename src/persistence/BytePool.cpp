/*
 * Keeps one free list of byte vectors per size class, so repeated requests reuse memory. Rent
 * moves the newest buffer out of its class under the lock, or allocates one after releasing it;
 * Return files a buffer back by its size.
 */
#include "persistence/BytePool.h"

#include <utility>

namespace tessavel {

BytePool::BytePool(size_t maxLength, size_t perClass) : maxLength_(maxLength), perClass_(perClass) {
    // The + 1 turns the last index into a count: 64 is index 2, so there are three classes of 16,
    // 32 and 64 bytes.
    classes_.resize(maxLength_ < kSmallest ? 1 : ClassOf(maxLength_) + 1);
}

size_t BytePool::ClassOf(size_t length) {
    size_t index = 0;
    while (ClassSize(index) < length) ++index;
    return index;
}

std::vector<uint8_t> BytePool::Rent(size_t minimumLength) {
    if (minimumLength > maxLength_) return std::vector<uint8_t>(minimumLength);
    size_t index = ClassOf(minimumLength);
    {
        std::lock_guard guard(lock_);
        auto& bucket = classes_[index];
        if (!bucket.empty()) {
            std::vector<uint8_t> buffer = std::move(bucket.back());
            bucket.pop_back();
            return buffer;
        }
    }
    return std::vector<uint8_t>(ClassSize(index));
}

void BytePool::Return(std::vector<uint8_t> buffer) {
    size_t length = buffer.size();
    if (length < kSmallest || length > maxLength_) return;
    size_t index = ClassOf(length);
    // A 100-byte vector maps to the 128 class but is dropped, or a later Rent(120) would get too
    // few bytes.
    if (ClassSize(index) != length) return;
    std::lock_guard guard(lock_);
    auto& bucket = classes_[index];
    if (bucket.size() < perClass_) bucket.push_back(std::move(buffer));
}

size_t BytePool::Pooled(size_t length) {
    if (length > maxLength_) return 0;
    std::lock_guard guard(lock_);
    return classes_[ClassOf(length)].size();
}

void BytePool::Clear() {
    std::lock_guard guard(lock_);
    for (auto& bucket : classes_) bucket.clear();
}

}  // namespace tessavel
