/*
 * Turns a watched video into one wand. ShowVideo sends a new token with the ad request, the
 * success event brings a payload back through OnSuccess, and Redeem checks it against tokens_
 * before touching the dig manager. Listen has to run first for the event to arrive here.
 */
#include "events/dig/WaBaoVideoWands.h"

#include <chrono>
#include <string>

#include "events/dig/WaBaoManager.h"
#include "framework/EventName.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

WaBaoVideoWands::~WaBaoVideoWands() = default;

void WaBaoVideoWands::Listen() {
    EventManager& events = EventManager::Instance();
    // Removing first keeps a repeated Listen from registering the same handler twice.
    events.UnRegisterEvent(EventName::MagicWandRVLoadSuccess, this, &WaBaoVideoWands::OnSuccess);
    events.RegisterEvent(EventName::MagicWandRVLoadSuccess, this, &WaBaoVideoWands::OnSuccess);
}

void WaBaoVideoWands::StopListening() {
    EventManager::Instance().UnRegisterEvent(EventName::MagicWandRVLoadSuccess, this, &WaBaoVideoWands::OnSuccess);
}

std::uint64_t WaBaoVideoWands::NewToken() {
    // A counter from the run's own start: a token is only ever good once, and only in this run
    // (the game's seeded draws are left alone).
    if (next_ == 0)
        next_ = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    // The low bit keeps the first token off 0, which marks next_ as unset: a clock count of 1000
    // gives 1001, then 1002.
    const std::uint64_t token = next_++;
    tokens_.insert(token);
    return token;
}

void WaBaoVideoWands::ShowVideo() {
    AppServices::Instance().rewardedVideos().ShowRvAd(std::any(NewToken()), kTag, kPoint,
                                                      EventName::MagicWandRVLoadSuccess);
}

bool WaBaoVideoWands::Redeem(const EventObject& payload) {
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing.
    const std::uint64_t* token = std::any_cast<std::uint64_t>(&payload);
    if (!token || tokens_.erase(*token) == 0) return false;
    WaBaoManager& dig = WaBaoManager::Instance();
    if (!dig.loaded()) return false;
    GameTools::LogNameValueEvent("halloween_magicwand_get", {{"way", "1"}}, false);
    dig.SetMagicWandCount(dig.MagicWandCount() + 1);
    dig.SetMagicWandShowCount(dig.MagicWandCount());
    // Written now, not a second later.
    dig.SaveRankInSubThread();
    if (onPaid) onPaid();
    return true;
}

void WaBaoVideoWands::ResetForTests() {
    StopListening();
    tokens_.clear();
    next_ = 0;
    onPaid = {};
}

}  // namespace tessavel
