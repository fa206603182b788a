#include "gamedata/seams/AppServices.h"

#include "base/const/AppConst.h"
#include "framework/LogUtility.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {

namespace {
const SeamOwner kAppServicesSeams([] { AppServices::Instance(); });

void Missing(std::string_view service, std::string_view call) {
    LogUtility::LogError("no " + std::string(service) + " service installed: " + std::string(call) +
                         " answers none");
}
}  // namespace

void KeptAnalytics::LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) {
    if (sent_.size() >= kMaxKept) sent_.pop_front();
    sent_.push_back({std::string(name), parameters, analyticsOnly});
    if (!AppConst::DebugMode || !record_) return;
    KeepGameData* record = record_();
    if (!record || !record->DevelopEventData) return;
    auto& list = (*record->DevelopEventData)[std::string(name)];
    if (!parameters.empty()) list.push_back(parameters);
}

std::vector<std::string> KeptAnalytics::SentNames() const {
    std::vector<std::string> names;
    names.reserve(sent_.size());
    for (const Sent& s : sent_) names.push_back(s.name);
    return names;
}

void MissingAnalytics::StartServices(engine::Behaviour*) {
    Missing("analytics", "StartServices");
}
void MissingAnalytics::LogEvent(std::string_view name, const EventParameters&, bool) {
    Missing("analytics", "event " + std::string(name));
}

bool MissingAds::CheckRvAdReady() const {
    Missing("ads", "CheckRvAdReady");
    return false;
}
bool MissingAds::CanPlayIntAd() const {
    Missing("ads", "CanPlayIntAd");
    return false;
}
void MissingAds::CheckAdTimeOut() {
    Missing("ads", "CheckAdTimeOut");
}
void MissingAds::SetBannerShow(bool) {
    Missing("ads", "SetBannerShow");
}
void MissingAds::DestroyBannerAndInt() {
    Missing("ads", "DestroyBannerAndInt");
}
void MissingAds::Destroy() {
    Missing("ads", "Destroy");
}
void MissingAds::UpdateAppMuted() {
    Missing("ads", "UpdateAppMuted");
}
void MissingAds::CheckLoadBanner() {
    Missing("ads", "CheckLoadBanner");
}
void MissingAds::CheckLoadInt() {
    Missing("ads", "CheckLoadInt");
}
void MissingAds::CheckLoadRv() {
    Missing("ads", "CheckLoadRv");
}

bool MissingSignIn::InLogin() const {
    Missing("sign-in", "InLogin");
    return false;
}

std::vector<std::string> AppServices::Missing() const {
    std::vector<std::string> missing;
    if (!analytics_.installed()) missing.emplace_back("analytics");
    if (!ads_.installed()) missing.emplace_back("ads");
    if (!signIn_.installed()) missing.emplace_back("sign-in");
    return missing;
}

}  // namespace tessavel
