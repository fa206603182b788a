#pragma once
// The plain rules of the level strip above the cells, the event countdown beside it and the end of
// the event on the board: the slider value of a level, where the strip scrolls to, what the
// countdown shows, the tip line's text, what counts as left to play after the end and the event
// the end reports. No scene objects: the panels and the tests call them alike.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "events/merge_boards/MergeBoardRules.h"

namespace tessavel::mergeboard {

// The slider's value for main-chain level `level` (counted from 1); 0 outside the variant's list.
float SliderValue(Variant variant, int level);
// The level the strip aims at: the level reached while below the top level, else the one before it.
int StripLevel(int levelIndex, int maxLevel);
// The strip's x from the table for level `stripLevel` (the egg board on a normal screen and the
// door board); 0 outside the table and for the farm board, which measures instead.
float StripTableX(Variant variant, int stripLevel);
// The icon a measured strip aims at: the farm's `levelIcons[L]`, the egg's `levelIcons[L − 1]`
// (never below 0).
int StripIconIndex(Variant variant, int stripLevel);
// A measured strip's end: `a` is the canvas distance from the icon to the scroll view (already
// divided by 1.1 on the farm board). A positive `a` stops at 0, otherwise at the variant's far end
// (farm −777, egg on a long screen −508.14).
float MeasuredStripX(Variant variant, float preX, float a);
inline constexpr float kFarmMeasureDivisor = 1.1f;

// What the countdown shows `leftMs` before the event's end.
struct CountdownShow {
    enum class Kind { Ended, DaysHours, Clock } kind = Kind::Ended;
    int days = 0, hours = 0;  // DaysHours
    std::string clock;        // Clock: "hh:mm:ss"
    engine::Color colour;
};
CountdownShow Countdown(Variant variant, std::int64_t leftMs);
inline constexpr int kCountdownOverKey = 1000030;
inline constexpr int kCountdownDaysKey = 1000031;
// The clock hand's quarter turn every second.
inline constexpr float kHandTurn = -90.0f;
inline constexpr float kHandTurnTime = 0.2f;

// The tip line's text key; 0 on the farm board, which has none.
int TipKey(Variant variant, int levelIndex, int maxLevel, int showAreaId);

// The new level's slider fill: after this wait, over this time; touches stay locked at least 1 s.
inline constexpr float kSliderFillDelay = 0.2f;
inline constexpr float kSliderFillTime = 0.5f;
inline constexpr float kNewLevelLock = 1.0f;
inline constexpr float kNewLevelStep = 1.0f;
inline constexpr float kStripMoveTime = 0.3f;
// The item ids the farm's new area is scanned for, and the small gold the first guide shows.
inline constexpr int kFarmNewAreaIds[3] = {0, 32, 33};
inline constexpr int kSmallGoldGuideId = 27;
// The tutorial step whose new level leads to the slider's guide.
inline constexpr int kSliderGuideStep = 3;

// ---- The end of the event on the board ----------------------------------------------------------
// Whether anything still counts as left once the time is up: the farm's boxes; the egg's and the
// door's boxes or pass rewards waiting to be claimed.
bool EndSomethingLeft(Variant variant, int boxCount, int claimableAwards);
// Whether the end pop-up opens in its last-chance state: the farm's boxes; on the egg and door
// boards also stashed items or claimable pass rewards (recounted).
bool EndHaveBox(Variant variant, int boxCount, int stashCount, int claimableAwards);
// The event the end reports, its keys in order.
struct EndEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};
// `maxSideId` is the highest discovered item of the side chain (type 2), −1 when none.
EndEvent BuildEndEvent(Variant variant, int levelIndex, int maxLevel, int lockAreaCount, int showAreaId,
                       int maxSideId);

}  // namespace tessavel::mergeboard
