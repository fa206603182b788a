/*
 * Hooks the egg board up to three events of the shared EventManager and unhooks the same three.
 * Each removal repeats its registration's name, object and handler, so an event added to one
 * method needs its twin in the other, or the manager keeps a handler of a closed board.
 */
#include "events/merge_boards/egg/EasterMergeView.h"
#include "framework/EventName.h"

namespace tessavel {

void EasterMergeView::RegisterVariantEvents() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::CheckShowGetProgressAward, this, &EasterMergeView::HearCheckShowGetProgressAward);
    e.RegisterEvent(EventName::RefreshProgressAwardCount, this, &EasterMergeView::HearRefreshProgressAwardCount);
    e.RegisterEvent(EventName::EnterNextStep, this, &EasterMergeView::HearEnterNextStep);
}

void EasterMergeView::UnRegisterVariantEvents() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::CheckShowGetProgressAward, this, &EasterMergeView::HearCheckShowGetProgressAward);
    e.UnRegisterEvent(EventName::RefreshProgressAwardCount, this, &EasterMergeView::HearRefreshProgressAwardCount);
    e.UnRegisterEvent(EventName::EnterNextStep, this, &EasterMergeView::HearEnterNextStep);
}

}  // namespace tessavel
