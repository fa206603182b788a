#pragma once
// What piece hints and effects ask of level play and the app shell: the input lock while pieces
// fly and the complete vibration. The neutral answers keep the board playable on its own: the lock
// counts down on the level model and nothing vibrates. Main thread only.
#include "engine/core/Vector.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class LevelGameData;

class IPieceFeedback {
public:
    virtual ~IPieceFeedback() = default;
    // Keeps LevelGameData::IsPlayAnim set for at least that long; a shorter lock never cuts a
    // longer one short.
    virtual void PlayAnim(LevelGameData& level, float seconds) = 0;
    virtual void PlayVibrationComplete() = 0;
};

// The lock as a countdown of the model's own delayed tasks (cancelled with the level).
class LevelInputLock : public IPieceFeedback {
public:
    void PlayAnim(LevelGameData& level, float seconds) override;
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
    Seam<IPieceFeedback, LevelInputLock> feedback_{"PieceEffectServices.feedback"};
};

}  // namespace tessavel
