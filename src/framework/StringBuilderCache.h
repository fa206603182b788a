#pragma once
// The shared stack of reusable string builders. Borrow, build, read the text, give it back.
// Safe from any thread: logging reaches it from the worker thread too.
#include <memory>

#include "framework/StringBuilder.h"

namespace tessavel {

class StringBuilderCache {
public:
    // The top builder of the stack, emptied; a new one when the stack is empty.
    static std::unique_ptr<StringBuilder> GetFreeStringBuilder();
    // Empties the builder and puts it back on the stack; nothing happens for none.
    static void RecycleStringBuilder(std::unique_ptr<StringBuilder> stringBuilder);

    // Builders waiting on the stack.
    static size_t Count();
    static void ResetForTests();
};

}  // namespace tessavel
