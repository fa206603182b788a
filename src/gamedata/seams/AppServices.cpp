/*
 * Answers for services that are not there and runs the purchase flow. The Missing classes log an
 * error on each call and return an empty answer, while the neutral ones stand in on purpose, such
 * as a store that sells nothing. AppServices::Buy passes the store's answer first to the product's
 * grant receiver and then to the caller. Answers from NoStore are put off to the next frame, so
 * callers must not expect a result before Buy or Verify returns.
 */
#include "gamedata/seams/AppServices.h"

#include "base/const/AppConst.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {

namespace {
const SeamOwner kAppServicesSeams([] { AppServices::Instance(); });

// Nothing here limits repeats: a caller that asks every frame logs every frame. A missing Init
// reads "no ads service installed: Init answers none".
void Missing(std::string_view service, std::string_view call) {
    LogUtility::LogError("no " + std::string(service) + " service installed: " + std::string(call) +
                         " answers none");
}
}  // namespace

void KeptAnalytics::LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) {
    // Makes room before adding, so the queue never grows past kMaxKept; the 4097th event pushes
    // out the first.
    if (sent_.size() >= kMaxKept) sent_.pop_front();
    sent_.push_back({std::string(name), parameters, analyticsOnly});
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

void MissingAds::Init(engine::Behaviour*) {
    Missing("ads", "Init");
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
float MissingAds::BannerHeight() const {
    Missing("ads", "BannerHeight");
    // Equals the interface's value for a banner not yet measured, so callers need no extra case.
    return 0;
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

bool HonourRvJumpOver(bool rvJumpOver, bool debugMode) {
    return rvJumpOver && debugMode;
}

void TestRewardedVideos::ShowRvAd(std::any data, std::string_view tag, std::string_view point,
                                  std::string_view successEvent) {
    // The counter and the copied tag and point let a caller inspect the last request through
    // testVideos().
    ++videos;
    lastTag = tag;
    lastPoint = point;
    // Watched to the end: it pays on a later frame, as a real one does.
    EventManager::Instance().PostObjectEvent(successEvent, std::move(data));
}

void NoStore::Buy(std::string_view productId, Answer answer) {
    LogUtility::LogWarning("No store: " + std::string(productId) + " cannot be bought");
    PurchaseAnswer a;
    a.result = PurchaseAnswer::Result::Unavailable;
    a.productId = std::string(productId);
    a.tipKey = kUnavailableTip;
    // The answer and its data are moved into the lambda because the locals, and perhaps the text
    // behind `productId`, are gone by the next frame.
    DelayTaskManager::Instance().DoNextFrame([answer = std::move(answer), a = std::move(a)] {
        if (answer) answer(a);
    });
}

void NoStore::Verify(std::string_view, std::string_view, std::function<void(bool)> done) {
    DelayTaskManager::Instance().DoNextFrame([done = std::move(done)] {
        if (done) done(false);
    });
}

void PurchaseGrants::Add(std::string productId, Receiver receiver) {
    // An empty receiver is never stored, because Grant calls what it finds without checking and an
    // empty std::function throws.
    if (receiver)
        receivers_[std::move(productId)] = std::move(receiver);
    else
        receivers_.erase(productId);
}

// True means that a receiver was called; receivers return nothing, so it does not tell how they
// fared.
bool PurchaseGrants::Grant(std::string_view productId, const std::string& orderId) const {
    auto it = receivers_.find(productId);
    if (it == receivers_.end()) {
        LogUtility::LogError("purchase " + orderId + ": nobody grants " + std::string(productId));
        return false;
    }
    it->second(orderId);
    return true;
}

bool MissingSignIn::InLogin() const {
    Missing("sign-in", "InLogin");
    return false;
}
void MissingSignIn::InitAuth() {
    Missing("sign-in", "InitAuth");
}

void AppServices::Buy(std::string_view productId, IPurchases::Answer after) {
    // The callback captures `this`, so the AppServices instance must outlive a pending purchase.
    purchases().Buy(productId, [this, after = std::move(after)](const PurchaseAnswer& answer) {
        // A store that grants on delivery has its orders handled already; granting here too would
        // pay the goods twice.
        if (answer.result == PurchaseAnswer::Result::Bought && !purchases().GrantsOnDelivery()) {
            // Receivers record goods under the order id, so without one nothing is granted, though
            // `after` still runs.
            if (answer.orderId.empty())
                LogUtility::LogError("purchase of " + answer.productId + " bought without an order id");
            else
                grants_.Grant(answer.productId, answer.orderId);
        }
        // Runs last, so a granted receiver has finished by the time the caller reacts. Pending,
        // cancelled and failed answers come straight here.
        if (after) after(answer);
    });
}

// The cloud check, the videos and the store fall back to neutral classes and are not reported.
std::vector<std::string> AppServices::Missing() const {
    std::vector<std::string> missing;
    if (!analytics_.installed()) missing.emplace_back("analytics");
    if (!ads_.installed()) missing.emplace_back("ads");
    if (!signIn_.installed()) missing.emplace_back("sign-in");
    return missing;
}

}  // namespace tessavel
