#include "level/finish/FinishServices.h"

#include "framework/EventManager.h"

namespace tessavel {

void TestVideoAwardAds::ShowRvAd(std::string_view tag, std::string_view pointEvent, std::string_view successEvent) {
    ++videos;
    lastTag = tag;
    lastPointEvent = pointEvent;
    // The test video has been watched to the end: it pays out on a later frame, as a real one does.
    EventManager::Instance().PostNameEvent(successEvent);
}

}  // namespace tessavel
