/*
 * Keeps one plain pointer each for analytics, attribution and review, and hands callers a neutral
 * object while that pointer is null. Install only stores the pointer, without locking or taking
 * ownership.
 */
#include "platform/AnalyticsPlatform.h"
#include "platform/Attribution.h"
#include "platform/ReviewClient.h"

namespace platform {

namespace {
IAnalyticsPlatform* g_analytics = nullptr;
IAttribution* g_attribution = nullptr;
IReviewClient* g_review = nullptr;
}  // namespace

void NoAnalyticsPlatform::CheckDependencies(std::function<void(bool)> answer) {
    if (answer) answer(false);
}

void NoAnalyticsPlatform::FetchConfig(std::function<void(bool)> done) {
    // Set before the callback, so a LastFetchStatus call made inside it already reads Failure. The
    // true passed on says only that the fetch ran to its end.
    fetched_ = true;
    if (done) done(true);
}

void NoAnalyticsPlatform::ActivateConfig(std::function<void()> done) {
    if (done) done();
}

IAnalyticsPlatform& AnalyticsPlatform::Current() {
    // Lives for the whole process, so its fetched_ flag outlasts installing and removing another
    // platform.
    static NoAnalyticsPlatform neutral;
    return g_analytics ? *g_analytics : neutral;
}
void AnalyticsPlatform::Install(IAnalyticsPlatform* platform) {
    g_analytics = platform;
}

IAttribution& Attribution::Current() {
    static NoAttribution neutral;
    return g_attribution ? *g_attribution : neutral;
}
void Attribution::Install(IAttribution* attribution) {
    g_attribution = attribution;
}

const char* ReviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::None:
            return "None";
        case ReviewError::NoStorePage:
            return "NoStorePage";
        case ReviewError::OpenFailed:
            return "OpenFailed";
        case ReviewError::NoReviewInfo:
            return "NoReviewInfo";
    }
    // Reached only by a value outside the cases above, such as an integer cast to the enum.
    return "Unknown";
}

IReviewClient& ReviewClient::Current() {
    static NoReviewClient neutral;
    return g_review ? *g_review : neutral;
}
void ReviewClient::Install(IReviewClient* client) {
    g_review = client;
}

}  // namespace platform
