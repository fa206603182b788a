/*
 * Holds the registered photo queue in one atomic pointer, so one thread can look it up while
 * another sets it.
 */
#include "platform/ScriptPhotos.h"

#include <atomic>

namespace platform::testing {

namespace {
std::atomic<IScriptPhotos*>& Registered() {
    static std::atomic<IScriptPhotos*> photos{nullptr};
    return photos;
}
}  // namespace

void SetScriptPhotos(IScriptPhotos* photos) {
    Registered().store(photos);
}
IScriptPhotos* ScriptPhotos() {
    return Registered().load();
}

}  // namespace platform::testing
