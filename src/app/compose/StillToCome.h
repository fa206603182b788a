#pragma once
// The answers of the subsystems still to come: each block installs the neutral answers of one later
// subsystem's seams, chosen on purpose. A subsystem that lands takes its block out and registers
// itself in the composition's list instead.
namespace tessavel {

class Composition;
class KeptAnalytics;

void RegisterStillToCome(Composition& c);
// The analytics events kept in memory while no analytics service is built; null when not composed.
KeptAnalytics* StillToComeAnalytics();

}  // namespace tessavel
