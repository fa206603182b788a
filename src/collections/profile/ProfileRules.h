#pragma once
// The profile's rules, apart from its panels: the nickname's trim, limit and change test, the end
// of an edit, the first tab, the grid's lists with their sorts, the row heights and the jump to a
// row, the frames' countdown, the hints of locked items and the start-up grant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/const/AppConst.h"
#include "gamedata/records/UserData.h"

namespace tessavel::profile {

inline constexpr const char* kPanelName = "ModifyUserInfoUIPanel";
inline constexpr const char* kConfirmPanelName = "SaveUserInfoConfirmUIPanel";
inline constexpr const char* kAtlasKey = "SpriteAtlas/ModifyUserInfo";
inline constexpr const char* kRowTemplate = "ModifyUserInfo/AvatorListBarView";

// Texts.
inline constexpr int kNamePlaceholderKey = 4010043;
inline constexpr int kDaysLeftKey = 1000022;     // more than four days
inline constexpr int kFewDaysLeftKey = 1000023;  // two to four days
inline constexpr int kChapterAvatarTipKey = 1010022;
inline constexpr int kRankFrameTipKey = 1010023;
inline constexpr int kNewAvatarKey = 1010024;
inline constexpr int kNewFrameKey = 1010026;
inline constexpr int kEventItemTipKey = 1010063;
inline constexpr int kAvatarTabKey = 1010024;
inline constexpr int kFrameTabKey = 1010026;
inline constexpr int kSaveKey = 1010030;
inline constexpr int kConfirmQuestionKey = 1010032;
inline constexpr int kInputTipKey = 1010028;
inline constexpr int kTitleKey = 1010031;
inline constexpr int kQuitKey = 1010222;

// The nickname travels to the cloud save and the leaderboard.
inline constexpr int kMaxNicknameLength = 16;

inline constexpr int kPerRowCount = 3;
inline constexpr float kRowHeight = 380.0f;
inline constexpr float kTallRowHeight = 480.0f;
// From a row's top to the middle of its cell.
inline constexpr float kJumpRowOffset = 230.0f;
inline constexpr int64_t kDayMs = 86'400'000;

// Leading and trailing white space removed.
std::string Trim(std::string_view text);
// Characters (UTF-8 code points) in text.
int CharacterCount(std::string_view text);
// At most kMaxNicknameLength characters, no control character, valid UTF-8.
bool IsValidNickname(std::string_view trimmed);
// The name as it may be stored: control characters and broken bytes dropped, trimmed, cut to
// kMaxNicknameLength characters.
std::string CleanNickname(std::string_view text);

// Whether the field's text counts as a new nickname: the trimmed texts differ, and a player who
// never saved a name (modifyNickName) has not left the field empty.
bool NicknameChanged(std::string_view fieldText, std::string_view storedName, bool modifyNickName);

// The end of an edit: the text the field shows a frame later, or nothing when it stays as left.
std::optional<std::string> EndEditText(std::string_view entered, std::string_view storedName,
                                       bool modifyNickName);

// 1 (frames) when only a new frame waits, else 0 (avatars).
int FirstTabIndex(int newHeadId, int newHeadFrameId);

struct EventWindows {
    bool boardGame = false;
    bool merge = false;
    bool dig = false;
};

using OwnList = std::vector<HeadFrameSaveData>;

const HeadFrameSaveData* FindOwned(const OwnList* owned, int id);
bool HeadUsable(const AppHeadData& head, const OwnList* owned);
bool FrameUsable(const AppHeadFrameData& frame, const OwnList* owned);

// The grid's lists: what the player can use, then what is locked, each in its order. Event items
// show only while their event runs.
std::vector<AppHeadData> BuildHeadList(const std::vector<AppHeadData>& catalogue, const OwnList* owned,
                                       EventWindows windows);
std::vector<AppHeadFrameData> BuildHeadFrameList(const std::vector<AppHeadFrameData>& catalogue,
                                                 const OwnList* owned, EventWindows windows);

int RowCount(int entries);
// A frame row is tall when one of its entries is an owned frame that expires.
bool IsTallFrameRow(int row, const std::vector<AppHeadFrameData>& frames, const OwnList* owned);
// The scroll position that brings the row's cells to the middle of the view: the real heights of
// the rows above it (with the spacing between them) plus the offset, less half the view.
float JumpTarget(const std::vector<float>& rowHeights, float spacing, int row, float visibleHeight);

// The countdown of an owned frame with remaining ms left.
struct Countdown {
    int key = 0;  // 1000022 or 1000023 with days; 0: text as it stands
    int days = 0;
    std::string text;     // hours:minutes:seconds when key is 0
    bool urgent = false;  // under a day: red
};
Countdown CountdownFor(int64_t remainingMs);

// The toast of a tap on a locked item: key, formatted with the text of argKey or with number.
struct LockTip {
    int key = 0;
    int argKey = 0;
    std::optional<int> number;
};
LockTip LockTipForHead(const AppHeadData& head);
LockTip LockTipForFrame(const AppHeadFrameData& frame);

// Start-up: every chapter avatar of a passed chapter (an earlier one, or the current one fully
// decorated) the player lacks, granted for ever. True when any was. (The signed-in frame is
// granted where start-up enters the home.)
bool GrantChapterAvatars(UserData& user, const std::vector<AppHeadData>& catalogue, int shownChapter,
                         int chapterDecorations, int decorated);

}  // namespace tessavel::profile
