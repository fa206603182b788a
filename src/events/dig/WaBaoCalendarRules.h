#pragma once
// The dig event's calendar rules: the countdowns of the screen and of the notice and open popups,
// the end check's four answers, the idle hint's cell, and the themed art of the notice, the open
// popup and the end popup. Pure functions; the text tables are read only by the text helpers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "events/dig/WaBaoButtonRules.h"
#include "events/dig/WaBaoData.h"

namespace tessavel::wabao {

inline constexpr int kEndedKey = 1000030;
inline constexpr const char* kNormalTimeColour = "#404040";
inline constexpr const char* kLastDayColour = "#AD0A0D";
inline constexpr const char* kArtFolder = "Assets/Textures/Texture/Wabao/";
inline constexpr const char* kSummerHeaderKey = "Assets/Prefabs/WabaoThemeHeader_10003";
inline constexpr const char* kSummerPictureKey = "Assets/Textures/Texture/Wabao/10003/500000010";
inline constexpr const char* kSnowKey = "Assets/Prefabs/Snow";
inline constexpr const char* kDandelionKey = "Assets/Prefabs/Pugongying";
inline constexpr int kUnlockedTipKey = 4040155;
inline constexpr int kLockedTipKey = 4040156;
inline constexpr int kSummerTopTipKey = 4040128;
inline constexpr int kAvatarHintKey = 1010063;
inline constexpr int kCollectedKey = 4040027;  // {0} of {1} stickers
inline constexpr int kSummaryTailKey = 4040028;
inline constexpr int kKeepDiggingKey = 4040025;
inline constexpr int kSummaryButtonKey = 1000017;

// ---- Countdowns ---------------------------------------------------------------------------------

enum class CountdownKind { Ended, DaysHours, Clock };

// The screen's and the open popup's countdown to the end: ended below 1 ms, days and hours above
// one day, the clock otherwise.
CountdownKind EndCountdownKind(std::int64_t remainingMs);

// The label of a countdown to the end: 1000030, 1000031 with the days and hours, or h:mm:ss.
std::string EndCountdownText(std::int64_t remainingMs);

// The notice's countdown to the start: due at 0 or below; the clock's hours run past 24.
struct NoticeTick {
    bool due = false;
    std::string clock;
};
NoticeTick NoticeCountdown(std::int64_t remainingMs);

// ---- The end check --------------------------------------------------------------------------------

enum class EndCase {
    Running,      // the event runs: nothing opens
    Summary,      // ended, no wand left: the summary, then the loop ends and the screen closes
    LastChance,   // ended, wands left, the player is leaving: the offer to spend them
    KeepDigging,  // ended, wands left, a tap or a level ended: nothing opens
};
EndCase EndCaseFor(bool ended, int wandsLeft, bool canUseLeft);

// ---- The idle hint ---------------------------------------------------------------------------------

// The covered cells of the first partly uncovered sticker in grid order (a cell with no cover and
// a sticker id); empty when there is none.
std::vector<int> IdleHintCells(const std::vector<WaBaoCellData>& cells);

// ---- Themed art --------------------------------------------------------------------------------------

enum class Ambient { None, Snow, Dandelion };

struct EventPopupLook {
    int id = 0;
    int titleIndex = -1;          // 0..2: _titleBgImage_1000x shown; -1: the summer header template
    const char* title = "";       // the title's sprite
    const char* strip = "";       // the countdown / header strip, "" for none
    const char* noticeBg = "";    // the notice's background
    const char* openBg = "";      // the open popup's background
    const char* border = "";
    const char* normalTime = "";  // the open popup's countdown colour while more than a day is left
    const char* tipOutline = "";
    Ambient ambient = Ambient::None;
    // The end popup.
    const char* lastChanceBg = "";
    const char* summaryBg = "";
    int messageBgIndex = -1;  // 0..2: _tipBgImage_10001.._10003 in the summary, -1 none
    int lastChanceTipKey = 0;
};

// The look of a theme, or null for a theme the popups do not know.
const EventPopupLook* FindEventPopupLook(int themeId);

// "Assets/Textures/Texture/Wabao/<theme>/<name>".
std::string EventArtKey(int themeId, const std::string& name);

// The open popup's `_normalTimeColor` and the tip outline, parsed.
engine::Color HexColour(const char* hex);

// The summary's message: 4040027 with the collected and the total count, a line break, 4040028.
std::string SummaryMessage(int collected, int total);

}  // namespace tessavel::wabao
