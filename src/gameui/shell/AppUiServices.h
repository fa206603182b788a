#pragma once
// What the settings, rating and system dialogs ask of subsystems that are not built yet, and the
// hosts the panels may send the player to. Each question is a seam with a neutral answer; the
// composition installs the real ones as they land.
#include <functional>
#include <string>
#include <string_view>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "base/data/LoopActvityId.h"

namespace tessavel {

// The hosts the panels link to; https only.
struct AppUiSettings {
    // The maker's web host of the terms-of-use and privacy pages.
    std::string legalHost = "legal.tessavel.example";
    // The app store's host: the only host a download link of the root configuration may name.
    std::string storeHost = "store.tessavel.example";
};

std::string TermsOfUseUrl(const AppUiSettings& settings);
std::string PrivacyPolicyUrl(const AppUiSettings& settings);
// An https link whose host is exactly `host` (letters in any case, an optional port), without
// user information, blanks or control characters.
bool IsHttpsLinkOnHost(std::string_view url, std::string_view host);

// The repeating events' scheduler with the merge event: which event runs and in which theme, and
// the merge event's theme resources.
class ILoopActivities {
public:
    virtual ~ILoopActivities() = default;
    virtual LoopActvityId GetLoopActvityId() = 0;
    virtual int GetThemeId() = 0;
    // Removes the merge event's old theme resources and downloads the theme's; `done(true)` once
    // they are in place.
    virtual void CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) = 0;
};

// No event subsystem: no event runs.
class NoLoopActivities final : public ILoopActivities {
public:
    LoopActvityId GetLoopActvityId() override { return LoopActvityId::None; }
    int GetThemeId() override { return 0; }
    void CheckRemoveOldAndDownloadNewWithThemeId(int, std::function<void(bool)> done) override {
        if (done) done(true);
    }
};

// The dig event's theme resources, removed and downloaded as for the merge event.
class IDigThemes {
public:
    virtual ~IDigThemes() = default;
    virtual void CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) = 0;
};

// No dig event: nothing to download.
class NoDigThemes final : public IDigThemes {
public:
    void CheckRemoveOldAndDownloadNewWithThemeId(int, std::function<void(bool)> done) override {
        if (done) done(true);
    }
};

// Leaving a level (or the home being rebuilt): opens the home panel and calls back once it settled.
class ILevelExit {
public:
    virtual ~ILevelExit() = default;
    virtual void ExitGame(std::function<void()> callback) = 0;
};

// No level exit yet: reopens the home panel and calls back when it has opened.
class ReopenHomeExit final : public ILevelExit {
public:
    void ExitGame(std::function<void()> callback) override;
};

// The platform's in-app review prompt.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual void Review() = 0;
};

// No review service: each request is logged and counted.
class LoggedReview final : public IReviewService {
public:
    void Review() override;
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

class AppUiServices : public Singleton<AppUiServices> {
public:
    AppUiSettings& settings() { return settings_; }

    // Not owned; null goes back to the neutral answer.
    void SetLoopActivities(ILoopActivities* a) { loopActivities_.Install(a); }
    void SetDigThemes(IDigThemes* d) { digThemes_.Install(d); }
    void SetLevelExit(ILevelExit* e) { levelExit_.Install(e); }
    void SetReview(IReviewService* r) { review_.Install(r); }
    void InstallNeutral() {
        loopActivities_.InstallNeutral();
        digThemes_.InstallNeutral();
        levelExit_.InstallNeutral();
        review_.InstallNeutral();
    }
    // The dig event's theme download and the review prompt alone, until they land.
    void InstallNeutralDigThemes() { digThemes_.InstallNeutral(); }
    void InstallNeutralReview() { review_.InstallNeutral(); }
    ILoopActivities& loopActivities() const { return loopActivities_.get(); }
    IDigThemes& digThemes() const { return digThemes_.get(); }
    ILevelExit& levelExit() const { return levelExit_.get(); }
    IReviewService& review() const { return review_.get(); }
    LoggedReview& neutralReview() const { return review_.neutral(); }

    void ResetForTests() {
        settings_ = {};
        loopActivities_.Install(nullptr);
        digThemes_.Install(nullptr);
        levelExit_.Install(nullptr);
        review_.Install(nullptr);
    }

private:
    friend class Singleton<AppUiServices>;
    AppUiServices() = default;
    AppUiSettings settings_;
    Seam<ILoopActivities, NoLoopActivities> loopActivities_{"AppUiServices.loopActivities"};
    Seam<IDigThemes, NoDigThemes> digThemes_{"AppUiServices.digThemes"};
    Seam<ILevelExit, ReopenHomeExit> levelExit_{"AppUiServices.levelExit"};
    Seam<IReviewService, LoggedReview> review_{"AppUiServices.review"};
};

}  // namespace tessavel
