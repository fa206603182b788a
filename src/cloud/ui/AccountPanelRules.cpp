/*
 * Holds the account panels' logic that works without a panel: checking typed or stored text,
 * turning progress data into something to show, and sending analytics. Parsing never throws on bad
 * text; it ends in an empty optional or -1, which callers must handle. The event functions read
 * the current game state through the singletons, so those must be ready before a call.
 */
#include "cloud/ui/AccountPanelRules.h"

#include <charconv>
#include <cstdint>

#include "cloud/AccountLoginManager.h"
#include "framework/StringFormat.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/UserData.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel::accountui {

namespace {

// A fixed list, independent of the locale. Other Unicode spaces are not trimmed.
bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The whole text must be the number: "12a", " 12", "+12", an empty text and a value too big for T
// all give none.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool IsConfirmWord(std::string_view typed) {
    while (!typed.empty() && Blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && Blank(typed.back())) typed.remove_suffix(1);
    // " confirm " passes; "Confirm" and "con firm" don't.
    return typed == kConfirmWord;
}

std::string ProgressTimeText(const DateTime& time) {
    // 5 March 2024, 07:04:09 gives "3/5/2024 7:04:09".
    return Format("{0}/{1}/{2} {3}:{4:00}:{5:00}", time.Month(), time.Day(), time.Year(), time.Hour(),
                  time.Minute(), time.Second());
}

std::optional<DateTime> CloudProgressTime(std::string_view timeStamp) {
    const std::optional<std::int64_t> ms = Number<std::int64_t>(timeStamp);
    // Anything before 1970 (the "-1" of no progress among them) is no upload's stamp; nor is a
    // stamp past year 9999, which the calendar cannot show.
    constexpr std::int64_t kLast = 253402300799999;
    if (!ms || *ms < 0 || *ms > kLast) return std::nullopt;
    return DateTime::FromMilliseconds(*ms);
}

int SummaryNumber(const std::unordered_map<std::string, std::string>& summary, const std::string& key) {
    auto it = summary.find(key);
    if (it == summary.end()) return -1;
    // A missing key, unreadable text and a stored "-1" look the same to the caller.
    return Number<int>(it->second).value_or(-1);
}

int AccountKindKey() {
    // The manager may be null, which counts as no Apple sign-in.
    const AppleLoginManager* apple = AccountLoginManager::Instance().appleLoginManager.get();
    return apple && apple->IsCurrentPlatformSupported() ? Text::AccountKindWithApple : Text::AccountKind;
}

std::string AccountKindText(int formatKey) {
    LocalizationManager& texts = LocalizationManager::Instance();
    return LocalizationManager::FormatLocalized(texts.GetLocalizationString(formatKey),
                                                texts.GetLocalizationString(AccountKindKey()));
}

std::string LevelNum() {
    return std::to_string(GameDataServices::Instance().mainLevelPath().GetCompleteLevelCount());
}

void SendLevelEvent(std::string_view name) {
    // The lambda holds this string by reference, so it has to run before PreSendEvent returns. The
    // same goes for `reason` in SendLoginFailure.
    const std::string event(name);
    GameTools::PreSendEvent([&event](EventParameters& parameters, StringBuilder&) {
        parameters["level_num"] = LevelNum();
        GameTools::LogNameValueEvent(event, parameters, false);
    });
}

void SendLoginSuccess(bool hadCloudProgress) {
    GameTools::PreSendEvent([hadCloudProgress](EventParameters& parameters, StringBuilder&) {
        const UserData* player = GameDataManager::Instance().UserData.get();
        parameters["result"] = "success";
        parameters["type"] = hadCloudProgress ? "old" : "new";
        // Without a player or an id the event still goes out, with an empty "userid".
        parameters["userid"] = player && player->UserId ? *player->UserId : std::string();
        GameTools::LogNameValueEvent("account_login_result", parameters, false);
    });
}

void SendLoginFailure(int step, const std::string& reason) {
    GameTools::PreSendEvent([step, &reason](EventParameters& parameters, StringBuilder&) {
        parameters["result"] = "fail";
        parameters["step"] = std::to_string(step);
        parameters["reason"] = reason;
        GameTools::LogNameValueEvent("account_login_result", parameters, false);
    });
}

}  // namespace tessavel::accountui
