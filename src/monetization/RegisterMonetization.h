#pragma once
// The money side's register function: the analytics senders as the game's analytics service, the
// two service managers in their frame slots, and the review prompt behind the rating dialog.
namespace tessavel {
class Composition;
void RegisterMonetization(Composition& c);
}  // namespace tessavel
