#pragma once
// The wand the shop's video offer pays. Each video shown carries a one-time token as the payload
// of its success event ("MagicWandRVLoadSuccess"); this owner, not the shop panel, pays one wand
// for a success that carries a token it handed out and has not paid yet, so a video that ends
// after the shop closed still pays, and a post without a token, or a second one, pays nothing.
// The wand is written at once. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <set>

#include "framework/EventManager.h"
#include "framework/Singleton.h"

namespace tessavel {

class WaBaoVideoWands final : public Singleton<WaBaoVideoWands> {
public:
    static constexpr const char* kTag = "MagicWand";
    static constexpr const char* kPoint = "free_event";

    ~WaBaoVideoWands();

    // Listens to the success event (again after an EventManager::Destroy).
    void Listen();
    void StopListening();
    // A fresh token for the next video's payload.
    std::uint64_t NewToken();
    // Plays a video that pays one wand when it has been watched.
    void ShowVideo();
    // The success event's payload: pays once for a token handed out; true when it paid.
    bool Redeem(const EventObject& payload);
    // Told after each paid wand (the open shop's pop and refresh); empty for none.
    std::function<void()> onPaid;

    std::size_t outstanding() const { return tokens_.size(); }
    void ResetForTests();

private:
    friend class Singleton<WaBaoVideoWands>;
    WaBaoVideoWands() = default;
    void OnSuccess(const EventObject& payload) { Redeem(payload); }

    std::set<std::uint64_t> tokens_;
    std::uint64_t next_ = 0;
};

}  // namespace tessavel
