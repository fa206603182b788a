#pragma once
// What the board benchmarks report of a build's frames: which step of the builder a frame falls in
// and the process's peak memory.
//
// A builder announces each of its steps as an analytics milestone ("EnterGame_LoadMaskOver", …).
// BuildPhaseTap stands in front of the composed game's analytics while a benchmark runs (the game's
// own still hears every event) and remembers the last name it heard, so a frame is named by the
// milestone before it and, when one came during the frame, the one it ended with.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "gamedata/seams/AppServices.h"

namespace tessavel::bench {

class BuildPhaseTap final : public IAnalytics {
public:
    BuildPhaseTap() : inner_(&AppServices::Instance().analytics()) { AppServices::Instance().SetAnalytics(this); }
    ~BuildPhaseTap() override { AppServices::Instance().SetAnalytics(inner_); }
    BuildPhaseTap(const BuildPhaseTap&) = delete;
    BuildPhaseTap& operator=(const BuildPhaseTap&) = delete;

    void StartServices(engine::Behaviour* root) override { inner_->StartServices(root); }
    void LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) override {
        last_ = std::string(name);
        inner_->LogEvent(name, parameters, analyticsOnly);
    }

    // Forgets what it heard: the next frame is named "start" until a milestone comes.
    void Reset() { last_ = "start"; }
    // The name of the milestone heard last.
    const std::string& last() const { return last_; }

    // A frame's phase, from the milestone heard before the frame started (`before`).
    std::string FrameName(const std::string& before) const {
        return before == last_ ? before : before + " > " + last_;
    }

private:
    IAnalytics* inner_;
    std::string last_ = "start";
};

// A line of /proc/self/status in MiB ("VmHWM:", "VmRSS:"), 0 where the system does not say.
inline double StatusMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0) continue;
        std::istringstream fields(line.substr(field.size()));
        double kb = 0;
        fields >> kb;
        return kb / 1024.0;
    }
    return 0;
}

// The process's peak resident memory in MiB (VmHWM), 0 where the system does not say.
inline double PeakResidentMiB() {
    return StatusMiB("VmHWM:");
}

// The process's resident memory now in MiB (VmRSS).
inline double ResidentMiB() {
    return StatusMiB("VmRSS:");
}

// Starts the peak of PeakResidentMiB again from the memory in use now; false where the system
// cannot.
inline bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear);
}

}  // namespace tessavel::bench
