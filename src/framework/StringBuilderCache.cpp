/*
 * Keeps idle builders on one process-wide stack guarded by a mutex. Ownership moves out to the
 * borrower and back in on recycling, so a builder is never on the stack while someone writes to
 * it.
 */
#include "framework/StringBuilderCache.h"

#include <mutex>
#include <vector>

namespace tessavel {

namespace {
struct Stack {
    std::mutex lock;
    std::vector<std::unique_ptr<StringBuilder>> builders;
    // Room for ten avoids early regrowth; it is not a limit.
    Stack() { builders.reserve(10); }
};
Stack& StringBuilderQueue() {
    static Stack stack;
    return stack;
}
}  // namespace

std::unique_ptr<StringBuilder> StringBuilderCache::GetFreeStringBuilder() {
    Stack& s = StringBuilderQueue();
    {
        // The lock ends with this block, so a new builder is allocated without holding it.
        std::lock_guard guard(s.lock);
        if (!s.builders.empty()) {
            auto top = std::move(s.builders.back());
            s.builders.pop_back();
            top->Clear();
            return top;
        }
    }
    return std::make_unique<StringBuilder>();
}

void StringBuilderCache::RecycleStringBuilder(std::unique_ptr<StringBuilder> stringBuilder) {
    if (!stringBuilder) return;
    // Emptied before the lock is taken, which keeps the locked section short.
    stringBuilder->Clear();
    Stack& s = StringBuilderQueue();
    std::lock_guard guard(s.lock);
    s.builders.push_back(std::move(stringBuilder));
}

size_t StringBuilderCache::Count() {
    Stack& s = StringBuilderQueue();
    std::lock_guard guard(s.lock);
    return s.builders.size();
}

void StringBuilderCache::ResetForTests() {
    Stack& s = StringBuilderQueue();
    std::lock_guard guard(s.lock);
    s.builders.clear();
}

}  // namespace tessavel
