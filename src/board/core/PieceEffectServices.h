#pragma once
// What piece hints and effects ask of the app shell: the complete vibration. The neutral answer
// vibrates nothing. (The input lock while pieces fly is the board's PlayInputLock.) Main thread
// only.
#include "engine/core/Vector.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class LevelGameData;

class IPieceFeedback {
public:
    virtual ~IPieceFeedback() = default;
    virtual void PlayVibrationComplete() = 0;
};

// Nothing vibrates.
class SilentPieceFeedback : public IPieceFeedback {
public:
    void PlayVibrationComplete() override {}
};

class PieceEffectServices : public Singleton<PieceEffectServices> {
public:
    void SetFeedback(IPieceFeedback* feedback) { feedback_.Install(feedback); }
    void InstallNeutral() { feedback_.InstallNeutral(); }
    IPieceFeedback& feedback() const { return feedback_.get(); }
    void ResetForTests() { feedback_.Install(nullptr); }

private:
    friend class Singleton<PieceEffectServices>;
    PieceEffectServices() = default;
    Seam<IPieceFeedback, SilentPieceFeedback> feedback_{"PieceEffectServices.feedback"};
};

}  // namespace tessavel
