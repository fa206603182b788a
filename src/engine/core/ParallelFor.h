#pragma once
// Splits one piece of CPU work over a few threads and waits for all of them. Threads are made per
// call: the callers are a handful of heavy passes (composing a piece atlas), each worth far more
// than starting the threads.
#include <functional>

namespace engine {

// The most threads a ParallelFor uses: the hardware's, capped at 8, at least 1.
int ParallelWidth();

// Calls body(begin, end) on consecutive chunks that together cover [0, count), on up to `width`
// threads, the caller's among them (0 means ParallelWidth()). Each chunk holds at least
// `minChunk` items, so small work runs inline on the caller. Returns once every chunk has run;
// the first exception a chunk threw (in chunk order) is then rethrown. Chunks must not write
// what another chunk reads or writes.
void ParallelFor(int count, const std::function<void(int begin, int end)>& body, int minChunk = 1,
                 int width = 0);

}  // namespace engine
