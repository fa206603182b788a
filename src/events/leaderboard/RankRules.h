#pragma once
// What the leaderboard's button, rows and screen show, as plain functions of the run's numbers: the
// labels and colours by tier and time left, how the 100 places become the screen's scroll cells
// (rows with a separator between neighbours, the zone borders where the tier can move), the rows'
// geometry in the list and the look of each row, line, zone border and zone bubble. The widgets
// apply these; nothing here touches the engine's objects.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/tween/Ease.h"
#include "events/leaderboard/RankData.h"

namespace tessavel::rank {

constexpr engine::Color Hex(std::uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1.0f};
}

inline constexpr const char* kAtlas = "SpriteAtlas/Rank";
inline constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
inline constexpr const char* kOpenPanel = "RankOpenUIPanel";
inline constexpr const char* kRankPanel = "RankUIPanel";
inline constexpr const char* kTipPanel = "RankTipView";
inline constexpr const char* kProfilePanel = "ModifyUserInfoUIPanel";
inline constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
inline constexpr const char* kPopUpSound = "SoundCommon/PopUp";

inline constexpr int kNoTierNameKey = 4010000;  // the button without a tier, online
inline constexpr int kTierNameKey = 4010001;    // + tier: Bronze .. Supreme
inline constexpr int kOpenNoTierTitleKey = 4010005;
inline constexpr int kOpenTierTitleKey = 4010006;  // + tier; also the screen's tier title
inline constexpr int kOfflineKey = 1000025;
inline constexpr int kRunOverKey = 1000030;
inline constexpr int kDaysHoursKey = 1000031;  // "{0} days {1} hours"
inline constexpr int kTipUpKey = 4010018;
inline constexpr int kTipKeepKey = 4010019;
inline constexpr int kTipDownKey = 4010020;
inline constexpr int kZoneUpKey = 4010021;
inline constexpr int kZoneDownKey = 4010022;

inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr int kPromotionPlace = 30;
inline constexpr int kDemotionPlace = 70;
inline constexpr float kRowSize = 150;
inline constexpr float kZoneSize = 50;
inline constexpr float kLineSize = 6;
inline constexpr float kPitch = kRowSize + kLineSize;
// The podium's rows stand closer than the list's; its third place is a list pitch above place 4.
inline constexpr float kPodiumPitch = 146.4f;

inline constexpr engine::Color kBlue = Hex(0x0067a3);
inline constexpr engine::Color kButtonRed = Hex(0xad0a0d);
inline constexpr engine::Color kOfflineGrey = Hex(0x333333);
inline constexpr engine::Color kScreenGrey = Hex(0x404040);
inline constexpr engine::Color kScreenRed = Hex(0xee3939);

// ---- The button and the open panel -----------------------------------------------------------------

// The button's name by tier (-1 .. 3); 0 (no key) for any other tier.
int ButtonNameKey(int tier, bool online);
// "idle4" for no tier and Bronze, up to "idle1" for Supreme.
std::string SkeletonAnimation(int tier);
// "Texture/Rank/ranking_img_cup_0{n}", n = tier + 1 (1 without a tier).
std::string CupPictureKey(int tier);
// The open panel's title by tier; 0 for a tier outside -1 .. 3.
int OpenTitleKey(int tier);

// One countdown label: a text (already localized through `days`) in a colour.
struct Countdown {
    std::string text;
    engine::Color color;
    // The run still runs: the label refreshes again.
    bool running = true;
};
// `daysHours` is the localized "{0} days {1} hours" and `runOver` the run's end text.
// The button's once-a-second label: the run's end in blue, days and hours in blue (hours shown as
// 0 at five days), the last day as hh:mm:ss in red.
Countdown ButtonCountdown(std::int64_t remainingMs, const std::string& daysHours, const std::string& runOver);
// The label the button shows when the network comes back: the same forms without the five-day
// special case (its colour is left alone).
std::string InternetCountdown(std::int64_t remainingMs, const std::string& daysHours,
                              const std::string& runOver);
// The screen's countdown: grey, the last day in red.
Countdown ScreenCountdown(std::int64_t leftMs, const std::string& daysHours, const std::string& runOver);

// ---- The screen's list -----------------------------------------------------------------------------

enum class CellKind { Row, Line, Zone };
struct Cell {
    CellKind kind = CellKind::Row;
    // A row's place; for a separator, the place above it (30 or 70 for a zone border).
    int place = 0;
    float size = 0;
};

// 2 × rows − 7 cells (places 4.. with a separator between neighbours); never negative.
int CellCount(int rows);
// The cell at data index `c`: even a row of place c/2 + 4, odd the separator below place
// (c − 1)/2 + 4, a zone border below 30 when the tier can rise and below 70 when it can fall.
Cell CellAt(int c, bool haveLevelUp, bool haveLevelUpDown);
// The data index of a place's row cell (places from 4).
inline int RowCellIndex(int place) {
    return 2 * place - 8;
}

// Where rows stand in the list of height h; positions are content offsets from the top.
struct ListGeometry {
    float h = 0;
    bool haveLevelUp = false;
    bool haveLevelUpDown = false;

    // The height the zone borders above place r add.
    float Extra(int rank) const;
    float GetMoveDistance(int rank) const;
    float GetTopShowDistance(int rank) const;
    float GetBottomShowDistance(int rank) const;
    // The y of place r's row centre in the list's rectangle (pivot at its centre), list at 0.
    float TargetItemLocalY(int rank) const;
    int GetCenterRank() const;
    int GetMaxShowRankListCount() const;
};

// ---- Rows ------------------------------------------------------------------------------------------

// What a row shows for SetIndex.
struct RowLook {
    int index = 0;         // the number shown
    RankShowData data;     // the record shown (possibly another place's)
    bool self = false;     // the player's row
    std::string bgSprite;  // the highlight; empty: hidden
    engine::Color comboTint{1, 1, 1, 1};
    bool keepComboTint = false;  // a tier outside 0 .. 3 leaves the tint as it was
    std::string badgeSprite;     // the medal of 1 .. 3; empty: none
    std::string boxSprite;       // the podium box ("SpriteAtlas/Common"); empty: hidden
    bool showRankText = false;   // the place as a number
    bool showCoins = false;
    std::string coinsText;
    float alpha = 1;
};
// `promotionCoins` is the coin count of a promotion place for the player's tier.
RowLook LookForRow(int index, const RankShowData& record, bool inRank, bool showLittleIndex, bool normalData,
                   const std::vector<RankShowData>* list, int tier, int promotionCoins);

// A line's tint by the place above it; false to leave it (podium lines of an unknown tier).
bool LineTint(int index, int tier, engine::Color* tint);

struct ZoneLook {
    int key = 0;
    engine::Color color;
    float arrowZ = 0;
};
ZoneLook LookForZone(int index);

struct TipLook {
    const char* sprite = "";
    int key = 0;
};
TipLook LookForTip(int place);

// ---- The rise --------------------------------------------------------------------------------------

// How the player's row travels from its old place o to its new place n (n < o) when the list
// centres places from `centerRank` on:
//   A  o below the centre rank: no scrolling, the copy lands at walking pace;
//   B1 n from the centre rank, the list scrolls to n and the copy waits at the list's centre;
//   B2 n near the bottom (n >= 104 - centre rank): the list cannot centre n, the copy moves to n's row;
//   C  4 <= n below the centre rank: the list scrolls to n, the copy moves to where n's row will be;
//   D  n on the podium: the list scrolls to its top and the copy moves to where place 4 will be.
enum class RiseCase { A, B1, B2, C, D };
RiseCase RiseCaseFor(int oldPlace, int newPlace, int centerRank);

enum class RiseTarget { None, ListCentre, PlaceRow, PlaceSpot };

// One scroll tween of the list, waited for before the next.
struct RiseLeg {
    float to = 0;
    float time = 0;
    engine::Ease ease = engine::Ease::Linear;
};

struct RisePlan {
    RiseCase kind = RiseCase::A;
    RiseTarget target = RiseTarget::None;  // where the copy moves while the list scrolls
    int targetPlace = 0;                   // the place of PlaceRow and PlaceSpot
    float copyTime = 0;                    // the copy's move and its number's count-down
    int countTo = 0;                       // the number the copy counts down to
    std::vector<RiseLeg> legs;
    float wait = 0;  // a wait instead of legs (B2)
};

// The plan from the list's scroll position `scroll`; `podiumWait` is the distance between the podium
// rows of places 1 and 2 in world units, used as seconds.
RisePlan PlanRise(const ListGeometry& geometry, int oldPlace, int newPlace, float scroll, float podiumWait);

// Canvas units in one world unit of the rise's distances, and the landing speed in world units a second.
inline constexpr float kRiseCanvasUnitsPerWorldUnit = 100;
inline constexpr float kRiseLandingSpeed = 1.5f;
// Seconds to cover a distance in world units at the landing speed.
inline float LandingTime(float worldDistance) {
    return worldDistance / kRiseLandingSpeed;
}

}  // namespace tessavel::rank
