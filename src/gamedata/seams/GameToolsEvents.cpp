/*
 * Hands event names and parameters to the analytics service held by AppServices, and lends pooled
 * containers for building an event. PreSendEvent sends nothing itself; that is left to the
 * callback.
 */
#include "gamedata/seams/GameToolsEvents.h"

#include "framework/StringBuilderCache.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::GameTools {

namespace {
constexpr int kParameterRoom = 16;
}

void PreSendEvent(const std::function<void(EventParameters& parameters, StringBuilder& text)>& fill) {
    auto parameters = DictionaryCache::GetFreeDictionary<std::string, std::string>(kParameterRoom);
    auto text = StringBuilderCache::GetFreeStringBuilder();
    if (fill) fill(*parameters, *text);
    // Both objects are moved back once `fill` returns, so `fill` must not keep a reference to
    // either.
    StringBuilderCache::RecycleStringBuilder(std::move(text));
    DictionaryCache::RecycleDictionary(std::move(parameters));
}

void LogNameEvent(std::string_view name, bool analyticsOnly) {
    AppServices::Instance().analytics().LogEvent(name, {}, analyticsOnly);
}

void LogNameValueEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) {
    AppServices::Instance().analytics().LogEvent(name, parameters, analyticsOnly);
}

}  // namespace tessavel::GameTools
