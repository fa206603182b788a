/*
 * Two load signals may come in either order, and the second starts the entry logic, which leads to
 * the short delay or to the wait for the interstitial. Every route ends in HandOver, whose flag
 * absorbs repeats.
 */
#include "level/screen/EntryHandshake.h"

namespace tessavel {

void EntryHandshake::OnLoadingOver(bool needShowAd) {
    loadingOver_ = true;
    needShowAd_ = needShowAd;
    if (hooks_.progress) hooks_.progress(9);
    if (loadOver_) DoEnterGameLogic();
}

void EntryHandshake::OnLoadOver() {
    loadOver_ = true;
    if (loadingOver_) DoEnterGameLogic();
}

void EntryHandshake::DoEnterGameLogic() {
    if (enterLogicOver_) return;
    enterLogicOver_ = true;
    if (hooks_.progress) hooks_.progress(10);
    if (hooks_.testLevel && hooks_.testLevel()) {
        needShowAd_ = false;
        if (hooks_.startDelay) hooks_.startDelay();
        return;
    }
    if (needShowAd_ && hooks_.adAllowed && hooks_.adAllowed()) {
        // Set before the hooks run: if showAd reported the opening at once, OnAdOpened would
        // otherwise ignore it. The fallback is started first for the same reason, so that there is
        // a timer to stop.
        waitingAd_ = true;
        if (hooks_.startFallback) hooks_.startFallback();
        if (hooks_.showAd) hooks_.showAd();
        return;
    }
    if (hooks_.startDelay) hooks_.startDelay();
}

void EntryHandshake::OnAdOpened(std::string_view request) {
    if (request != kAdRequest || !waitingAd_) return;
    waitingAd_ = false;
    if (hooks_.stopFallback) hooks_.stopFallback();
    HandOver();
}

void EntryHandshake::OnFallbackOver() {
    if (!waitingAd_) return;
    waitingAd_ = false;
    HandOver();
}

void EntryHandshake::OnDelayOver() {
    if (enterLogicOver_ && !waitingAd_) HandOver();
}

void EntryHandshake::HandOver() {
    if (handedOver_) return;
    handedOver_ = true;
    if (hooks_.handOver) hooks_.handOver();
}

}  // namespace tessavel
