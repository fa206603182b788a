#pragma once
// The in-app review prompt: a request for the review information, then the launch of the prompt
// with it. Each answers once with an error code (None on success), on the main thread.
#include <functional>
#include <string>

namespace platform {

enum class ReviewError { None, NoStorePage, OpenFailed, NoReviewInfo };

// "None", "NoStorePage", ...
const char* ReviewErrorName(ReviewError error);

struct ReviewInfo {
    std::string storePage;
};

class IReviewClient {
public:
    virtual ~IReviewClient() = default;
    virtual void RequestReview(std::function<void(ReviewError, ReviewInfo)> done) = 0;
    virtual void LaunchReview(const ReviewInfo& info, std::function<void(ReviewError)> done) = 0;
};

// No review prompt: every request answers NoStorePage.
class NoReviewClient final : public IReviewClient {
public:
    void RequestReview(std::function<void(ReviewError, ReviewInfo)> done) override {
        if (done) done(ReviewError::NoStorePage, {});
    }
    void LaunchReview(const ReviewInfo&, std::function<void(ReviewError)> done) override {
        if (done) done(ReviewError::NoStorePage);
    }
};

class ReviewClient {
public:
    static IReviewClient& Current();
    // Null restores NoReviewClient. The caller keeps `client` alive while installed.
    static void Install(IReviewClient* client);
};

}  // namespace platform
