#pragma once
// Picks the high- or low-quality variant of a few effect assets. The choice is made once per key
// per process; the game-data facade tells the quality through SetLowQualityQuery (until it does,
// the quality counts as high).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/StringBuilder.h"

namespace tessavel {

class PathU {
public:
    // The shared builder, emptied.
    static StringBuilder& GetBuilder();
    // The asset key to load for path: the stored or newly chosen variant for the eight keys that
    // have one, path itself for any other.
    static std::string GetResPath(std::string_view path);

    static void SetLowQualityQuery(std::function<bool()> isLow);
    static bool IsLowQuality();
    // Test support: forgets the chosen variants.
    static void ResetForTests();

private:
    static std::unordered_map<std::string, std::string>& HasLowResDic();
};

struct QVAudioName {
    static constexpr std::string_view Area_Chest_Fly_Land = "MainScene/Area_Chest_Fly_Land";
    static constexpr std::string_view Area_Chest_Open = "MainScene/Area_Chest_Open";
    static constexpr std::string_view Area_Particle = "MainScene/Area_Particle";
    static constexpr std::string_view Area_Particle2 = "MainScene/Area_Particle2";
    static constexpr std::string_view Area_Progress_Bar_fill = "MainScene/Area_Progress_Bar_fill";
    static constexpr std::string_view Story_Particle = "MainScene/Story_Particle";
    static constexpr std::string_view Story_Unlock = "MainScene/Story_Unlock";
    static constexpr std::string_view Sweep_floor = "MainScene/Sweep_floor";
    static constexpr std::string_view SFX_HelpGameCamera = "MainScene/SFX_HelpGameCamera";
    static constexpr std::string_view SFX_LightFly = "MainScene/SFX_LightFly";
    static constexpr std::string_view SFX_PropAppear = "MainScene/SFX_PropAppear";
    static constexpr std::string_view SFX_StarFly = "MainScene/SFX_StarFly";
    static constexpr std::string_view SFX_StarHit = "MainScene/SFX_StarHit";
};

struct QVEffectPath {
    static constexpr std::string_view HG_DecorateDoneParticle = "Assets/Res/Effects/Particle/HelpGame/Total/DecorateDoneParticle";
    static constexpr std::string_view HG_RoleParticle = "Assets/Res/Effects/Particle/UI/HelpScene/RoleParticle";
    static constexpr std::string_view HG_FullScreenFlashParticle_high =
        "Assets/Res/Effects/Particle/UI/HelpScene_high/HGFullScreenFlashParticle";
    static constexpr std::string_view HG_FullScreenFlashParticle_low =
        "Assets/Res/Effects/Particle/UI/HelpScene_low/HGFullScreenFlashParticle";
    // The variant for the current quality, read at each call.
    static std::string_view HG_FullScreenFlashParticle() {
        return PathU::IsLowQuality() ? HG_FullScreenFlashParticle_low : HG_FullScreenFlashParticle_high;
    }
};

struct SpineAnimationName {
    static constexpr std::string_view active = "active";
    static constexpr std::string_view idle = "idle";
    static constexpr std::string_view Open = "Open";
    static constexpr std::string_view Open_1 = "Open_1";
    static constexpr std::string_view jump = "jump";
    static constexpr std::string_view light = "light";
};

}  // namespace tessavel
