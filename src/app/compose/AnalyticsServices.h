#pragma once
// The desktop's analytics platform, attribution service and review prompt, installed for the
// composed game (queues in the save folder, sent to the game-services server when one is set), and
// every analytics event the senders hear into the kept log the tests
// read (ComposedAnalytics).
namespace tessavel {
class Composition;
void RegisterAnalyticsServices(Composition& c);
}  // namespace tessavel
