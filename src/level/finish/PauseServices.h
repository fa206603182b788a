#pragma once
// What the pause panel asks of subsystems beyond level play: the interstitial shown after going
// home (the ads have not landed: the neutral answer never allows one and counts requests), and the
// stage configuration of a complete-all-levels level, with which a restart enters it again (the
// stage mode answers; the composition installs it). Main thread only.
#include <string>
#include <string_view>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class IExitInterstitial {
public:
    virtual ~IExitInterstitial() = default;
    // The interstitial is unlocked for the player; its frequency cap is not applied.
    virtual bool CanPlayIntAd() const = 0;
    virtual void ShowIntAd(std::string_view place, std::string_view point) = 0;
};

class NoExitInterstitial final : public IExitInterstitial {
public:
    bool CanPlayIntAd() const override { return false; }
    void ShowIntAd(std::string_view place, std::string_view point) override {
        ++requests;
        lastPlace = place;
        lastPoint = point;
    }
    int requests = 0;
    std::string lastPlace, lastPoint;
};

// How a stage level is entered: its difficulty, its mode and its board variant.
struct StageLevelEntry {
    LevelDifficultyType LevelDifficulty = LevelDifficultyType::Six;
    tessavel::GameMode GameMode = tessavel::GameMode::Normal;
    tessavel::ActivityLevelType ActivityLevelType = tessavel::ActivityLevelType::CompAllLevelGamePlayBlank;
};

class IStageLevelEntries {
public:
    virtual ~IStageLevelEntries() = default;
    // The entry of a level of the current stage, from the stage's table.
    virtual StageLevelEntry GetLevelConfig(int levelId) = 0;
};

class PauseServices : public Singleton<PauseServices> {
public:
    void SetInterstitial(IExitInterstitial* ads) { interstitial_.Install(ads); }
    void SetStageEntries(IStageLevelEntries* stages) { stages_.Install(stages); }
    void InstallNeutral() { interstitial_.InstallNeutral(); }
    IExitInterstitial& interstitial() const { return interstitial_.get(); }
    IStageLevelEntries& stageEntries() const { return stages_.get(); }
    void ResetForTests() {
        interstitial_.Install(nullptr);
        stages_.Install(nullptr);
    }

private:
    friend class Singleton<PauseServices>;
    PauseServices() = default;

    Seam<IExitInterstitial, NoExitInterstitial> interstitial_{"PauseServices.interstitial"};
    Seam<IStageLevelEntries> stages_{"PauseServices.stageEntries"};
};

}  // namespace tessavel
