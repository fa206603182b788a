/*
 * Runs the developer panel: it reads typed numbers, dates and addresses from named input fields
 * and turns button presses into changes of game data, events or calls on DebugServices. Controls
 * are registered by name first; Start then walks the Bindings table, attaches a handler to each
 * button it finds and fills the texts with current values. Most handlers follow one path: parse
 * the field, stop if the text is no number, change the data, then fire an event or save, and often
 * close the panel. The test-picture download is the one flow that spans several calls: OnLevel
 * starts it, two event handlers end it, and OnDisable undoes it if the panel goes first. Outside
 * debug mode Awake refuses the panel, and the later callbacks test that flag.
 */
#include "app/debug/DebugUIPanel.h"

#include <cctype>
#include <charconv>

#include "base/const/AppConst.h"
#include "app/debug/DebugServices.h"
#include "board/core/LevelGameData.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StrU.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/localization/ui/LanguageUIPanel.h"
#include "framework/testing/GameScript.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "base/data/ItemType.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/UserData.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "platform/PurchaseService.h"

namespace tessavel {

namespace {

// These two names link the download task to the handlers: OnEnable registers them and OnLevel
// writes them into the task, so both places have to use the same constants.
constexpr const char* kDownloadSuccess = "TestImageDownloadSuccess";
constexpr const char* kDownloadFailed = "TestImageDownloadFailed";
constexpr const char* kDailyTaskPanel = "DailyTaskUIPanel";
constexpr const char* kRankPanel = "RankUIPanel";
constexpr int kTipMiddle = 1;
constexpr int kTipLong = 2;
// The daily-task entry of the function buttons.
constexpr FunctionType kDailyTaskFunction = static_cast<FunctionType>(12);
// The highest scene number OnDecorationJump takes; the lowest is 1.
constexpr int kLastDecorationScene = 59;
constexpr int kTaskDays = 7;
// Limits what may be typed as a task number (1..5). Whether the chosen day really holds that many
// tasks is asked of the task service afterwards.
constexpr int kTasksPerDay = 5;
constexpr int kMaxMergeItem = 20;
const engine::Color kYes{0, 1, 0, 1};
const engine::Color kNo{1, 0, 0, 1};

GameDataManager& Data() {
    return GameDataManager::Instance();
}
KeepGameData& Keep() {
    return GameDataManager::Instance().KeepGameData;
}
// Looked up on each press instead of being held, so an owner that installs its implementation
// after the panel opened is the one that answers.
DebugServices& Services() {
    return DebugServices::Instance();
}

// The cast matters: std::isspace is undefined for a negative char, and the bytes of non-ASCII text
// are negative where char is signed.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// One part of a host name between dots: 1 to 63 letters, digits or hyphens, with no hyphen at
// either end. "pc-1" passes; "-pc", "pc_1" and an empty part do not.
bool IsHostLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// One to five characters that read as a number in 1..65535. "8080" passes; "0" and "70000" fail
// the range, and "80a" fails because parsing stops before the end of the text.
bool IsPort(std::string_view text) {
    if (text.empty() || text.size() > 5) return false;
    int port = 0;
    // from_chars takes a minus sign, so "-80" does parse; the lower bound of 1 is what refuses it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

}  // namespace

// Reads a whole number from a text field, with blanks around it and one leading sign allowed. "
// +12 " gives 12 and "-5" gives -5, while "12x", "1 2" and a number too large for int give
// nullopt. Callers can therefore tell a typed 0 from a field that holds no number.
std::optional<int> ParseDebugNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // One sign at most: from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') {
        // With the plus gone, from_chars would accept a following minus, and "+-5" would read as
        // -5; the second sign is refused here. "+ 5" fails further down, because from_chars does
        // not skip blanks.
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    // Covers an empty field, one with blanks alone, and a lone plus.
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error code catches text without digits and values out of int's
    // range, the end pointer catches trailing characters such as the "x" of "12x".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits year/month/day on slashes and reads each part with ParseDebugNumber, so blanks around a
// part are accepted. "2024/5/17" gives {2024, 5, 17}. The form is what is tested here; the numbers
// come back as typed, with no calendar check.
std::optional<DebugDate> ParseDebugDate(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The loop runs one step past the text so that its end closes the last part like a slash
    // would; the size test comes first and keeps text[i] from being read there. For "2024/5/17"
    // parts close at 4, 6 and 9.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '/') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    // Empty text yields one empty part and stops here. "2024/5/" does yield three, but
    // ParseDebugNumber refuses the empty last one.
    if (parts.size() != 3) return std::nullopt;
    auto year = ParseDebugNumber(parts[0]), month = ParseDebugNumber(parts[1]),
         day = ParseDebugNumber(parts[2]);
    if (!year || !month || !day) return std::nullopt;
    return DebugDate{*year, *month, *day};
}

bool IsAcceptedTestHost(std::string_view address) {
    if (address.empty() || address.size() > 261) return false;
    std::string_view host = address;
    std::string_view port;
    // The bracketed form is handled before the split on a colon below, because its own colons
    // belong to the address and not to a port.
    if (host.front() == '[') {
        const size_t close = host.find(']');
        // With the opening bracket at 0, a closing one at 3 leaves two characters inside, the
        // shortest form "::". Anything shorter, or a bracket left open, is refused.
        if (close == std::string_view::npos || close < 3) return false;
        const std::string_view inside = host.substr(1, close - 1);
        // Tests which characters occur, not how they are grouped. Dots are allowed because the
        // last part of such an address may be written in dotted form.
        for (char c : inside)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        // Without a colon inside, the brackets hold something other than the address form they are
        // meant for, such as plain hex digits.
        if (inside.find(':') == std::string_view::npos) return false;
        // After the closing bracket comes either nothing or a colon with a port; any other text,
        // as in "[::]x", is refused.
        const std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return true;
        return rest.front() == ':' && IsPort(rest.substr(1));
    }
    // Splits at the first colon. A second colon ends up in the port text, which IsPort refuses:
    // "a:b:80" leaves "b:80".
    if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (!IsPort(port)) return false;
    }
    // ":80" leaves an empty host. It has to be refused before the next line, since back() on an
    // empty view is undefined.
    if (host.empty() || host.size() > 253) return false;
    // A single closing dot is the fully qualified way to write a name and is dropped. With two,
    // one remains, and the loop below refuses the empty label after it.
    if (host.back() == '.') host.remove_suffix(1);
    size_t start = 0;
    // The bound includes size() so that an empty label at the end is still checked. For "a.bc" the
    // labels start at 0 and 2, and start then becomes 5, past the size of 4; for a host of "a."
    // start reaches 2, equal to the size, and the empty label fails.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        if (dot == std::string_view::npos) dot = host.size();
        if (!IsHostLabel(host.substr(start, dot - start))) return false;
        start = dot + 1;
    }
    return true;
}

// ---- Controls -------------------------------------------------------------------------------------

engine::Button* DebugUIPanel::button(std::string_view name) const {
    // Null for a name that was not registered. Callers test for that, so a layout that lacks a row
    // simply goes without it.
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second.get();
}

engine::InputField* DebugUIPanel::field(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second.get();
}

engine::Text* DebugUIPanel::stateText(std::string_view name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second.get();
}

// Has to run before Start, which attaches the clicks once from what is registered by then.
// Registering a name again replaces the earlier control.
void DebugUIPanel::AddControl(const std::string& name, engine::Button* b) {
    buttons_[name] = b;
}
void DebugUIPanel::AddControl(const std::string& name, engine::InputField* f) {
    fields_[name] = f;
}
void DebugUIPanel::AddStateText(const std::string& name, engine::Text* t) {
    states_[name] = t;
}

// A missing field and text that is not a number both come back as nullopt, so a handler needs one
// test for either.
std::optional<int> DebugUIPanel::Number(std::string_view fieldName) const {
    engine::InputField* f = field(fieldName);
    return f ? ParseDebugNumber(f->text()) : std::nullopt;
}

// A missing field reads as an empty string, which OnLevel reports just like an address that was
// not typed.
std::string DebugUIPanel::Text(std::string_view fieldName) const {
    engine::InputField* f = field(fieldName);
    return f ? f->text() : std::string();
}

void DebugUIPanel::Tip(const std::string& text, int showTime) {
    Services().tips().ShowTip(text, showTime);
}

void DebugUIPanel::Close() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- Life -----------------------------------------------------------------------------------------

void DebugUIPanel::Awake() {
    UIPanel::Awake();
    // Every way in is gated here, the guide tip's two-finger hold of level play included.
    if (!AppConst::DebugMode) {
        // OnEnable, Start and Update test this flag after their base calls, so a refused panel
        // registers no download events and binds no buttons even if those callbacks still run.
        refused_ = true;
        // Straight to the engine's log: outside debug mode the game's log drops warnings.
        engine::Debug::LogWarning("DebugUIPanel opens only in debug mode");
        engine::Destroy(gameObject());
    }
}

// Registers for the two names that OnLevel puts into its download task; OnDisable takes the same
// pair out again, so the handlers run for an enabled panel.
void DebugUIPanel::OnEnable() {
    UIPanel::OnEnable();
    if (refused_) return;
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(kDownloadSuccess, this, &DebugUIPanel::OnTestImageDownloadSuccess);
    events.RegisterEvent(kDownloadFailed, this, &DebugUIPanel::OnTestImageDownloadFailed);
}

void DebugUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(kDownloadSuccess, this, &DebugUIPanel::OnTestImageDownloadSuccess);
    events.UnRegisterEvent(kDownloadFailed, this, &DebugUIPanel::OnTestImageDownloadFailed);
    // Nobody hears the download's end any more: a picture that may never arrive must not stand
    // in for every level entered.
    if (downloadPending_) {
        // -1 stands for no test picture. Once a download has ended, downloadPending_ is false and
        // this block is skipped, so a picture that did arrive stays chosen after the panel closes.
        downloadPending_ = false;
        Keep().TestLevelId = -1;
    }
    UIPanel::OnDisable();
}

// Binds the table's handlers first, then the rows outside the table, and last fills the state
// texts and input fields. All controls must be registered by now.
void DebugUIPanel::Start() {
    UIPanel::Start();
    if (refused_) return;
    for (const Binding& b : Bindings()) {
        engine::Button* btn = button(b.button);
        if (!btn) continue;
        // The member pointer is copied into the click closure along with `this`; the press then
        // calls it on this panel.
        const Handler handler = b.handler;
        AddButtonClick(btn, [this, handler] { (this->*handler)(); });
        // Holds the table's buttons that were found and bound, in table order. Missing buttons and
        // the store and reward rows below are not in it.
        boundOrder_.push_back(b.button);
    }
    // The desktop store's row, after the panel's own.
    if (engine::Button* btn = button("_storeSettlePendingBtn"))
        AddButtonClick(btn, [this] { OnStoreSettlePending(); });
    // Both reward rows share one handler; the flag picks the row's fields, the panel to show and
    // the event to fire.
    if (engine::Button* btn = button("_rewardGrantBtn")) AddButtonClick(btn, [this] { OnRewardShow(true); });
    if (engine::Button* btn = button("_rewardPreviewBtn")) AddButtonClick(btn, [this] { OnRewardShow(false); });
    RefreshStates();
    RefreshClock();
    // The fields below start with the values in force, so pressing their button without typing
    // writes the same value back.
    if (engine::InputField* f = field("_downloadIpInputField")) f->SetText(Keep().DownloadTestIp);
    if (engine::InputField* f = field("_magnetHintCountInputField"))
        f->SetText(std::to_string(AppConst::ItemMagnetHintCount));
    if (engine::InputField* f = field("_magnetCutDownInputField"))
        f->SetText(std::to_string(AppConst::MagnetCutDownTime));
}

// Keeps the calendar row running frame by frame; RefreshClock compares before it writes, which
// keeps this cheap.
void DebugUIPanel::Update() {
    if (!refused_) RefreshClock();
}

// Shows the debug clock as a date such as "17 May 2024" and a time such as "09:05:03". Either text
// may be missing from the layout.
void DebugUIPanel::RefreshClock() {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    const IDebugClock& clock = Services().clock();
    const DateTime now = clock.Now();
    if (engine::Text* t = stateText("_clockDateState")) {
        // Month() counts from 1 and the table from 0, so May (5) reads kMonths[4].
        const std::string date =
            std::to_string(now.Day()) + " " + kMonths[now.Month() - 1] + " " + std::to_string(now.Year());
        // This runs each frame, so the text is set when the day changes and not otherwise. The
        // colour below is set each time, because the clock can be set or cleared without the date
        // changing.
        if (t->text() != date) t->SetText(date);
        // Green while a set date stands in for the calendar's own.
        t->SetColor(clock.IsSet() ? engine::Color{0.1f, 0.5f, 0.2f, 1} : engine::Color{0.2f, 0.17f, 0.14f, 1});
    }
    if (engine::Text* t = stateText("_clockTimeState")) {
        // Two digits each make "23:59:59", eight characters and the terminator; snprintf cuts off
        // anything longer at the buffer's size.
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
        if (t->text() != time) t->SetText(time);
    }
}

// Tries the text as a full date and time first, then as a step such as +3h. Text that fits neither
// leaves the clock alone and shows the accepted forms.
void DebugUIPanel::OnClock() {
    const std::string text = Text("_clockInputField");
    IDebugClock& clock = Services().clock();
    if (auto at = testing::GameScript::ParseDateTime(text)) {
        clock.Set(*at);
    } else if (auto step = testing::GameScript::ParseClockStep(text)) {
        // The step is in seconds and counts from the clock's present reading, so repeated steps
        // add up. It also turns a calendar running on its own base into a set one, which the green
        // date shows.
        clock.Set(clock.Now().AddSeconds(*step));
    } else {
        Tip("时间格式: yyyy-MM-ddTHH:mm:ss 或 +1d / +3h / +10m");
        return;
    }
    RefreshClock();
}

void DebugUIPanel::OnClockClear() {
    Services().clock().Clear();
    RefreshClock();
}

// Reads the flags afresh from BaseData on each call and writes yes in green or no in red. While
// there is no BaseData every flag shows as no.
void DebugUIPanel::RefreshStates() {
    const BaseData* base = Data().BaseData.get();
    const std::pair<const char*, bool> states[] = {
        {"_russiaState", base && base->Debug_Russia},
        {"_russiaYandexState", base && base->Debug_Russia_UseYandex},
        {"_russiaBigoState", base && base->Debug_Russia_UseBigo},
        {"_russiaMyTargetState", base && base->Debug_Russia_UseMyTarget},
        {"_rvJumpOverState", base && base->RvJumpOver},
    };
    for (auto [name, on] : states) {
        engine::Text* t = stateText(name);
        if (!t) continue;
        t->SetText(on ? "是" : "否");
        t->SetColor(on ? kYes : kNo);
    }
}

// ---- Items ----------------------------------------------------------------------------------------

void DebugUIPanel::AddItems(int itemType, std::string_view fieldName) {
    // The number goes on as typed, a minus included. Nothing happens if the field holds no number
    // or the user data is not there.
    auto n = Number(fieldName);
    if (!n || !Data().UserData) return;
    Data().UserData->UpdateItemCount(static_cast<ItemType>(itemType), *n, true, true, 0);
}

// Empties an item by adding the negative of what is held: with 120 gold the update is -120. It
// uses the same update call as AddItems, so clearing and adding take one path.
void DebugUIPanel::ClearItems(int itemType) {
    UserData* user = Data().UserData.get();
    if (!user) return;
    const ItemType type = static_cast<ItemType>(itemType);
    user->UpdateItemCount(type, -user->GetItemCount(type), true, true, 0);
}

void DebugUIPanel::OnGold() {
    AddItems(static_cast<int>(ItemType::Gold), "_goldInputField");
}
void DebugUIPanel::OnGoldClear() {
    ClearItems(static_cast<int>(ItemType::Gold));
}
void DebugUIPanel::OnHint() {
    AddItems(static_cast<int>(ItemType::Hint), "_hintInputField");
}
void DebugUIPanel::OnHintClear() {
    ClearItems(static_cast<int>(ItemType::Hint));
}
void DebugUIPanel::OnMonoType() {
    AddItems(static_cast<int>(ItemType::MonoType), "_monoTypeInputField");
}
void DebugUIPanel::OnMonoTypeClear() {
    ClearItems(static_cast<int>(ItemType::MonoType));
}
// What these buttons should change is still open; they read their field and stop.
void DebugUIPanel::OnParseOnly() {}
void DebugUIPanel::OnArea() {
    AddItems(static_cast<int>(ItemType::Area), "_areaInputField");
}
void DebugUIPanel::OnAreaClear() {
    ClearItems(static_cast<int>(ItemType::Area));
}

// Without a readable number the panel stays open. With one it closes even if the area could not be
// chosen, for instance outside a level or while the area is locked.
void DebugUIPanel::OnAreaSelect() {
    auto n = Number("_areaSelectInputField");
    if (!n) return;
    LevelGameData* level = CurrentLevelGameData();
    // Boards of Ten pieces and larger have areas; a locked area keeps its choice.
    if (level && level->LevelDifficultyData.ID > 1 && level->AreaData && !level->AreaData->LockArea())
        Services().level().SelectLockArea(*level, *n);
    Close();
}

// ---- Developer flags ------------------------------------------------------------------------------

void DebugUIPanel::ToggleBaseFlag(bool& flag) {
    // `flag` refers to a member of BaseData, so the flip changes the record itself. It has to come
    // before the save, and the state texts are read again from the same record afterwards.
    flag = !flag;
    Data().SaveCommonData();
    RefreshStates();
}

// BaseData is tested before a reference to its member is formed, because ToggleBaseFlag writes
// through it at once. The other four flag handlers do the same.
void DebugUIPanel::OnChangeRussia() {
    if (Data().BaseData) ToggleBaseFlag(Data().BaseData->Debug_Russia);
}
void DebugUIPanel::OnChangeRussiaYandex() {
    if (Data().BaseData) ToggleBaseFlag(Data().BaseData->Debug_Russia_UseYandex);
}
void DebugUIPanel::OnChangeRussiaBigo() {
    if (Data().BaseData) ToggleBaseFlag(Data().BaseData->Debug_Russia_UseBigo);
}
void DebugUIPanel::OnChangeRussiaMyTarget() {
    if (Data().BaseData) ToggleBaseFlag(Data().BaseData->Debug_Russia_UseMyTarget);
}
void DebugUIPanel::OnChangeRvJumpOver() {
    if (Data().BaseData) ToggleBaseFlag(Data().BaseData->RvJumpOver);
}

// ---- The test picture -----------------------------------------------------------------------------

void DebugUIPanel::OnLevel() {
    // Starts the download of a test picture for the typed level id. The steps are ordered: check
    // the input, remove the old picture, remember address and level, fill the task, mark it
    // pending, then queue it. The outcome arrives later in one of the two event handlers.
    auto id = Number("_levelInputField");
    if (!id) return;
    // The address is checked before anything is deleted, so a typing mistake loses no picture.
    std::string address = Text("_downloadIpInputField");
    if (address.empty()) {
        Tip("请输入一个IP地址");
        return;
    }
    if (!IsAcceptedTestHost(address)) {
        Tip("请输入一个有效的IP地址（主机名或IP，可带端口）");
        return;
    }
    const std::string path = FileConfig::GetLevelImagePersistentPath(*id, false);
    // With the old picture removed, a file found at this path later was written after this press.
    if (FileUtility::FileExisted(path)) FileUtility::RemoveFile(path);
    // Start fills the address field from this the next time a panel opens.
    Keep().DownloadTestIp = address;
    const std::string link = FileConfig::GetTempLevelImageDownloadLink("http://" + address, *id);
    // Set before the picture has arrived, so each way the download can go wrong must put it back
    // to -1: the failure handler, a picture that turns out unusable, and OnDisable while the
    // download is pending.
    Keep().TestLevelId = *id;
    std::shared_ptr<DownloadImageTask> task = DownloadTaskPools::GetFreeDownloadImageTask();
    task->Data.Link = link;
    task->Data.SaveFilePath = path;
    task->Data.SuccessNotifyName = kDownloadSuccess;
    task->Data.FailedNotifyName = kDownloadFailed;
    task->Data.Retry = true;
    // Marked before the task is queued. If the end were reported from within AddTask, setting this
    // afterwards would overwrite the handler's false and leave the download pending.
    downloadPending_ = true;
    DownloadSimpleManager::Instance().AddTask(task);
}

// Decides whether the downloaded picture is kept. A file that cannot be read, has no recognisable
// image header or exceeds the decoder's limits counts as not usable and gives up the test level.
void DebugUIPanel::OnTestImageDownloadSuccess(const DownloadTaskData& data) {
    // Cleared whatever the file turns out to be, since the download itself is over and OnDisable
    // has nothing left to undo.
    downloadPending_ = false;
    const std::string path = data.SaveFilePath.empty()
                                 ? FileConfig::GetLevelImagePersistentPath(Keep().TestLevelId, false)
                                 : data.SaveFilePath;
    // Only a picture the engine will decode may stand in for the levels' own.
    bool usable = false;
    if (auto bytes = FileUtility::ReadBytesFromFile(path)) {
        const engine::DecodeLimits limits;
        auto info = engine::ImageCodec::ReadInfo(*bytes);
        // The header's size is checked without decoding the pixels. The product is taken in 64
        // bits because sides that fit an int can multiply past it: 50000 by 50000 is 2500000000,
        // above 2147483647.
        usable = info && info->width > 0 && info->height > 0 && info->width <= limits.maxWidth &&
                 info->height <= limits.maxHeight &&
                 static_cast<uint64_t>(info->width) * static_cast<uint64_t>(info->height) <= limits.maxPixels;
        // An unusable file is not left under the level's picture path.
        if (!usable) FileUtility::RemoveFile(path);
    }
    if (usable) {
        Tip("下载成功");
    } else {
        Keep().TestLevelId = -1;
        Tip("图片保存失败，请重试");
    }
}

void DebugUIPanel::OnTestImageDownloadFailed(const DownloadTaskData&) {
    downloadPending_ = false;
    Keep().TestLevelId = -1;
    Tip("下载失败");
}

// Drops the choice and empties the field, but leaves the downloaded file on disk. A download still
// running goes on, and its success handler does not choose the level again.
void DebugUIPanel::OnLevelClear() {
    Keep().TestLevelId = -1;
    if (engine::InputField* f = field("_levelInputField")) f->SetText("");
}

// ---- Level play switches --------------------------------------------------------------------------

void DebugUIPanel::OnCueTimes() {
    auto n = Number("_cueTimesInputField");
    if (!n) return;
    // Values below 1 fall back to 5, the number OnCueTimesClear also sets: 3 stays 3, while 0 and
    // -2 become 5.
    Keep().CueTimes = *n < 1 ? 5 : *n;
    // Fired after the value is stored, since the event carries no number and a listener has to
    // read it from the kept data.
    EventManager::Instance().FireNameEvent("UpdateCueTimes");
}

void DebugUIPanel::OnCueTimesClear() {
    Keep().CueTimes = 5;
    EventManager::Instance().FireNameEvent("UpdateCueTimes");
}

// Works one way: no handler here turns the flag off again.
void DebugUIPanel::OnCueFirst() {
    AppConst::CueBorderFirst = true;
}

// Written as typed into a game-wide value and not saved here, so the change lasts as long as the
// running game.
void DebugUIPanel::OnMagnetHintCount() {
    if (auto n = Number("_magnetHintCountInputField")) AppConst::ItemMagnetHintCount = *n;
}

void DebugUIPanel::OnMagnetCutDown() {
    if (auto n = Number("_magnetCutDownInputField")) AppConst::MagnetCutDownTime = *n;
}

// ---- Decoration -----------------------------------------------------------------------------------

void DebugUIPanel::OnDecorationPiece() {
    // The stars held and the stars shown are separate counts, and both move by the typed amount.
    // If 8 are shown and 5 is typed, 13 are shown. The event goes out last, once both are changed.
    auto n = Number("_decorationPieceInputField");
    if (!n) return;
    Data().AddStarCount(*n, false);
    Data().SetShowStarCount(Data().ShowStarCount() + *n);
    EventManager::Instance().PostNameEvent("Star_ShowChange");
}

void DebugUIPanel::OnDecorationPieceClear() {
    Data().SetStarCount(0);
    Data().SetShowStarCount(0);
    EventManager::Instance().PostNameEvent("Star_ShowChange");
}

// Moves the decoration story to scene 1..59; any other number is ignored. It edits a copy of the
// present record, hands the whole back and saves it.
void DebugUIPanel::OnDecorationJump() {
    auto n = Number("_decorationJumpInputField");
    if (!n || *n < 1 || *n > kLastDecorationScene) return;
    const tessavel::HelpGameData* current = Data().HelpGameData();
    if (!current) return;
    tessavel::HelpGameData data = *current;
    data.mHasShowGuideFinger = false;
    data.mHadDecoratedIdList.emplace();
    // The scenes before the chosen one count as finished: 5 gives a last finished scene of 4 and a
    // current scene of 5, and 1 gives 0 and 1.
    data.mMaxFinishHelpSceneId = *n - 1;
    data.mCurrentHelpSceneId = *n;
    Data().SetHelpGameData(data);
    Data().SaveHelpGameData(false);
    // No event is fired for the new scene, so the tip asks the developer to enter the story page
    // again.
    Tip("请重新进入剧情页面");
}

void DebugUIPanel::OnCompleteLevelCount() {
    auto n = Number("_completeLevelCountInputField");
    if (!n || *n < 1) return;
    Data().SaveUserData(false);
    Tip("请重新进入游戏");
}

void DebugUIPanel::OnChangeLanguage() {
    Close();
    UIManager::Instance().ShowPanelAsync(LanguageUIPanel::kPanelName, {}, true);
}

void DebugUIPanel::OnAutoCompleteArea() {
    // Event names are matched by their text, so this spelling has to stay the same as the one
    // listeners register.
    EventManager::Instance().PostNameEvent("AutoComplateGameArea");
    Close();
}

void DebugUIPanel::OnAutoComplete() {
    EventManager::Instance().PostNameEvent("AutoComplateGame");
    Close();
}

void DebugUIPanel::OnShowDebugCombo() {
    Keep().ShowDebugCombo = true;
    EventManager::Instance().PostNameEvent("ShowDebugCombo");
}

void DebugUIPanel::OnShowRankRefreshTime() {
    Keep().ShowRankRefreshTime = true;
}

// ---- Leaderboard ----------------------------------------------------------------------------------

void DebugUIPanel::OnModifyCombo() {
    if (auto n = Number("_comboInputField")) Services().rank().SetComboCount(*n);
}

// Closes the panel when there was a leaderboard to end. The neutral service answers false, so with
// it the panel stays open.
void DebugUIPanel::OnFinishRank() {
    if (Services().rank().ForceRankEnd()) Close();
}

// Common end of the rank buttons. Unlike OnFinishRank it closes the debug panel whatever came of
// the call, and it also removes the leaderboard panel, so one opened earlier is not left standing
// over the ended round.
void DebugUIPanel::EndRank(int rankType) {
    Services().rank().EndWithRankType(rankType);
    Close();
    UIManager::Instance().RemovePanel(kRankPanel, {}, false);
}

// Marks the unlock animations as already shown and the photos as unlocked. The daily bonus flag is
// a plain field written directly, and the one save at the end takes it in with the rest.
void DebugUIPanel::OnJumpOverGuide() {
    FragmentData* fragments = Data().FragmentData.get();
    if (!fragments) return;
    fragments->SetHaveShowMyPuzzleIconUnlockAnim(true, true);
    fragments->SetHaveShowCollectionsIconUnlockAnim(true, true);
    fragments->SetHaveShowDailyIconUnlockAnim(true, true);
    fragments->SetPhotosHaveUnlock(true, true);
    fragments->HaveShowDailyBonusIconUnlockAnim = true;
    Data().SaveFragmentData();
}

// ---- Daily levels and tasks -----------------------------------------------------------------------

void DebugUIPanel::OnDaily() {
    if (auto date = ParseDebugDate(Text("_dailyInputField")))
        Data().DebugSetDailyLevelComplete(date->year, date->month, date->day);
}

void DebugUIPanel::OnDailyCompleteDayCount() {
    if (auto n = Number("_dailyCompleteDayCountInputField"))
        EventManager::Instance().FireValueEvent<int>("DailySetCurMonthCompleteDayCount", *n);
}

// Needs a level in play. The panel passes itself as the host that runs the template load, and it
// does not close itself here as many other handlers do.
void DebugUIPanel::OnDiffusePattern() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) {
        Tip("请进入一个关卡", kTipLong);
        return;
    }
    Services().level().CompleteBoard(*level, *this);
}

// Makes a new set of tasks, saves it, then has the function button's red point updated. The order
// matters, as the red point should reflect the new tasks.
void DebugUIPanel::OnRecreateAllTasks() {
    IDailyTaskDebugActions& tasks = Services().dailyTasks();
    tasks.CreateTask(false);
    tasks.SaveTaskData(false);
    EventManager& events = EventManager::Instance();
    events.FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, kDailyTaskFunction);
    // If the task panel is open it is taken down, and the red point is updated a second time 0.1
    // seconds later. The delayed call captures nothing, so it can run after this panel has closed.
    if (UIManager::Instance().CheckPanelIsShow(kDailyTaskPanel)) {
        UIManager::Instance().RemovePanel(kDailyTaskPanel, {}, false);
        DelayTaskManager::Instance().DelayToDo(0.1f, [] {
            EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint,
                                                                  kDailyTaskFunction);
        });
    }
    Close();
}

// Completes the tasks whose award has not been received; those already received are left as they
// are. Days count from 1, tasks within a day from 0. One save after the loop covers all changes.
void DebugUIPanel::OnCompleteAllTasks() {
    IDailyTaskDebugActions& tasks = Services().dailyTasks();
    for (int day = 1; day <= kTaskDays; ++day)
        for (int i = 0; i < tasks.TaskCount(day); ++i)
            if (!tasks.HaveReceiveAward(day, i)) tasks.CompleteTask(day, i);
    tasks.SaveTaskData(false);
    EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint,
                                                          kDailyTaskFunction);
    if (UIManager::Instance().CheckPanelIsShow(kDailyTaskPanel))
        UIManager::Instance().RemovePanel(kDailyTaskPanel, {}, false);
    Close();
}

// Reads a day in 1..7, with one tip for a missing number and another for one out of range. `day`
// is written on success alone, so a caller must stop when this returns false.
bool DebugUIPanel::ReadTaskDay(std::string_view fieldName, int& day) {
    auto n = Number(fieldName);
    if (!n) {
        Tip("请输入第几天的任务");
        return false;
    }
    if (*n < 1 || *n > kTaskDays) {
        Tip("请输入一个有效的天数");
        return false;
    }
    day = *n;
    return true;
}

// Common end of the two single-day handlers: save, update the red point, close, then announce the
// changed day, counted from 1. Unlike the all-task handlers it does not remove an open task panel
// but fires RefreshDayTask for that day.
void DebugUIPanel::FinishTaskChange(int day) {
    Services().dailyTasks().SaveTaskData(false);
    EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint,
                                                          kDailyTaskFunction);
    Close();
    EventManager::Instance().FireValueEvent<int>("RefreshDayTask", day);
}

void DebugUIPanel::OnSingleDayTask() {
    int day = 0;
    if (!ReadTaskDay("_singleDayInputField", day)) return;
    auto task = Number("_singleTaskInputField");
    if (!task) {
        Tip("请输入第几个任务");
        return;
    }
    if (*task < 1 || *task > kTasksPerDay) {
        Tip("请输入一个有效的任务索引");
        return;
    }
    IDailyTaskDebugActions& tasks = Services().dailyTasks();
    // Typed task numbers count from 1, the service's from 0: task 3 is index 2.
    const int index = *task - 1;
    // The day may hold fewer tasks than the typed limit allows, so TaskCount is asked first. A
    // missing or already received task is left alone, yet the steps of FinishTaskChange still run.
    if (index < tasks.TaskCount(day) && !tasks.HaveReceiveAward(day, index)) tasks.CompleteTask(day, index);
    FinishTaskChange(day);
}

void DebugUIPanel::OnSingleDayAllTask() {
    int day = 0;
    if (!ReadTaskDay("_singleDayAllTaskInputField", day)) return;
    IDailyTaskDebugActions& tasks = Services().dailyTasks();
    for (int i = 0; i < tasks.TaskCount(day); ++i)
        if (!tasks.HaveReceiveAward(day, i)) tasks.CompleteTask(day, i);
    FinishTaskChange(day);
}

// ---- Merge boards, stage mode, developer tools ----------------------------------------------------

void DebugUIPanel::OnMergeAddItem() {
    auto n = Number("_mergeAddItemInputField");
    if (!n || *n < 1 || *n > kMaxMergeItem) return;
    EventManager::Instance().FireValueEvent<int>(EventName::ForceAddItem, *n);
}

// The stage changes while the mode is being played and is otherwise ignored. The neutral service
// reports no play until SetInGamePlay(true) is called on it. The loop index below follows the same
// rule.
void DebugUIPanel::OnCompAllLevelCurrStage() {
    auto n = Number("_compAlLLevelCurrStageInputField");
    if (n && Services().stageMode().InGamePlay()) Services().stageMode().SetCurrStage(*n);
}

void DebugUIPanel::OnCompAllLevelLoopIndex() {
    auto n = Number("_compAlLLevelLoopIndexInputField");
    if (n && Services().stageMode().InGamePlay()) Services().stageMode().SetLoopIndex(*n);
}

// The flag is written before the event, which carries no value, so a listener reading the flag
// gets the new state.
void DebugUIPanel::OnHideDebugIcon() {
    Keep().ShowDebugBtn = false;
    EventManager::Instance().FireNameEvent("UpdateDebugBtnVisiblae");
    Close();
}

// Current() gives null when no store has installed its developer actions; the tip then says so.
// Otherwise the tip shows the number of payments the call returned.
void DebugUIPanel::OnStoreSettlePending() {
    platform::IStoreDeveloperActions* store = platform::StoreDeveloperActions::Current();
    if (!store) return Tip("no store installed", 1);
    Tip("pending payments settled: " + std::to_string(store->SettlePendingPayments()), 1);
}

// Shows the reward panel for one item, either as a grant or as a preview. Gallery pictures go by
// level id and are looked up first; heads and head frames go as a type and id pair. Other types, a
// missing number or an id below 1 bring up the usage tip.
void DebugUIPanel::OnRewardShow(bool grant) {
    const auto type = Number(grant ? "_rewardGrantTypeInputField" : "_rewardPreviewTypeInputField");
    const auto id = Number(grant ? "_rewardGrantIdInputField" : "_rewardPreviewIdInputField");
    constexpr const char* kUsage = "类型: 10 头像, 11 头像框, 13 画廊; ID 大于 0";
    if (!type || !id || *id <= 0) return Tip(kUsage);
    const auto item = static_cast<ItemType>(*type);
    if (item == ItemType::Gallery) {
        if (!Data().GetLevelInfoData(LevelType::Others, *id)) return Tip("没有这张画廊图片：" + std::to_string(*id));
        const int picture = *id;
        const std::string_view event = grant ? EventName::GalleryLevelId : EventName::ShowGalleryLevelId;
        // The panel is shown asynchronously and learns its picture from an event, so the event is
        // fired from the callback that receives the panel; fired right away, it could come before
        // the panel listens. Picture and event name are captured by value because this function
        // may have returned by then. The name is a view, so its text must outlive the call.
        UIManager::Instance().ShowPanelAsync(grant ? "GetGalleryUIPanel" : "ShowGalleryUIPanel", {}, true, {}, {},
                                             [picture, event](UIPanel*) {
                                                 EventManager::Instance().FireValueEvent(event, picture);
                                             });
        return;
    }
    if (item != ItemType::Head && item != ItemType::HeadFrame) return Tip(kUsage);
    // Filled before the request and copied into the callback, for the same reason as the gallery
    // picture above.
    GetHeadAndFrameData data;
    data.itemType = item;
    data.Id = *id;
    const std::string_view event = grant ? EventName::UpdateGetHeadAndFrameData : EventName::ShowHeadAndFrameId;
    UIManager::Instance().ShowPanelAsync(grant ? "GetHeadAndFrameUIPanel" : "ShowHeadAndFrameUIPanel", {}, true, {},
                                         {}, [data, event](UIPanel*) {
                                             EventManager::Instance().FireValueEvent(event, data);
                                         });
}

void DebugUIPanel::OnDeveloperCloseReleaseEvent() {
    AppConst::SendEvent = false;
    Tip("发送日志已关闭");
}

void DebugUIPanel::OnDeveloperPrintEvent() {
    // The earlier run is stopped first, so pressing again starts the print over instead of running
    // two at once.
    StopCoroutine(printRoutine_);
    printRoutine_ = StartCoroutine(DebugDiagnostics::PrintEventLog());
}

void DebugUIPanel::OnDeveloperCheckEvent() {
    DebugDiagnostics::CheckHaveSendEvent(_eventCheckNameMap);
}

void DebugUIPanel::OnDeveloperTestTime() {
    Keep().SetUseTestTime(true);
}

void DebugUIPanel::OnDeveloperTestMainLevel() {
    // Restarts in the same way, but with its own handle, so the level test and the event print can
    // run side by side.
    StopCoroutine(testRoutine_);
    testRoutine_ = StartCoroutine(DebugDiagnostics::TestMainLevel());
}

// ---- Board-game, level pass, main path, dig and merge events --------------------------------------

void DebugUIPanel::OnMonopolyAddDice() {
    auto n = Number("_monopolyAddDiceInputField");
    if (!n) return;
    IBoardGameDebugActions& board = Services().boardGame();
    // Added in 64 bits, then held to 0..INT32_MAX. 10 dice and -25 give 0; 2147483000 and 1000
    // would pass the int range and give 2147483647.
    const long long sum = static_cast<long long>(board.Count()) + *n;
    board.SetCount(sum < 0 ? 0 : static_cast<int>(std::min<long long>(sum, INT32_MAX)));
    // Read back from the board instead of reusing the sum, so the shown count follows whatever the
    // board kept.
    board.SetShowCount(board.Count());
}

void DebugUIPanel::OnMonopolyClearDice() {
    IBoardGameDebugActions& board = Services().boardGame();
    board.SetCount(0);
    board.SetShowCount(board.Count());
}

void DebugUIPanel::OnMonopolyAddMoney() {
    auto n = Number("_monopolyAddMoneyInputField");
    if (!n) return;
    Services().boardGame().AddMonoPolyMoney(*n);
    Close();
    EventManager::Instance().PostNameEvent("ForceRefreshProgress");
}

// Accepts the faces 1..6. The number is stored before the event is posted, because the event does
// not carry it.
void DebugUIPanel::OnMonopolyDiceNum() {
    auto n = Number("_monopolyDiceNumInputField");
    if (!n || *n < 1 || *n > 6) return;
    Keep().MonopolyNextDiceNum = *n;
    Close();
    EventManager::Instance().PostNameEvent("ForceClickDice");
}

void DebugUIPanel::OnMonopolyEvent(MonoPolyEventType type) {
    EventManager::Instance().FireValueEvent<MonoPolyEventType>("DebugMonopolyEvent", type);
    Close();
}

void DebugUIPanel::OnMonopolyGame(MonoPolyGameType type) {
    EventManager::Instance().FireValueEvent<MonoPolyGameType>("DebugMonopolyGame", type);
    Close();
}

// Adds to the round's total instead of replacing it: 12 completed and 3 typed give 15. Numbers
// below 1 are refused, so this cannot lower the total.
void DebugUIPanel::OnLevelPromotionCompleteLevelCount() {
    auto n = Number("_levelPromotionCompleteLevelCountInputField");
    if (!n || *n < 1) return;
    ILevelPassDebugActions& pass = Services().levelPass();
    pass.SetTotalCompleteLevelCount(pass.TotalCompleteLevelCount() + *n);
    Close();
}

void DebugUIPanel::OnLevelPromotionTestOrder() {
    Services().levelPass().GrantTestOrder();
    Close();
}

void DebugUIPanel::OnActivityJumpIndex() {
    auto n = Number("_activityJumpIndexInputField");
    if (!n || *n < 1) return;
    // The path's length: its descriptors are numbered from 0 without gaps.
    if (!GameDataServices::Instance().mainLevelPath().GetLevelInfo(*n - 1)) return;
    // The typed position counts from 1, the path from 0: 1 goes to index 0. On a path of 50
    // levels, 50 is index 49 and is accepted, while 51 asks for index 50, which has no level info,
    // and stops above.
    Services().level().SetMainPathIndex(*n - 1);
}

void DebugUIPanel::OnAddMagicWand() {
    auto n = Number("_magicWandInputField");
    if (!n) return;
    ICountedItem& wands = Services().magicWands();
    wands.SetCount(wands.Count() + *n);
    // The shown copy is a separate count, so it is set after each change and takes its value from
    // the service.
    wands.SetShowCount(wands.Count());
}

void DebugUIPanel::OnClearMagicWand() {
    ICountedItem& wands = Services().magicWands();
    wands.SetCount(0);
    wands.SetShowCount(wands.Count());
}

void DebugUIPanel::OnFindCurStepAllTieZhi() {
    EventManager::Instance().PostNameEvent("FindCurStepAllTieZhi");
    Close();
}

// The merge seam has no neutral implementation, so these merge handlers count on the merge event
// having installed its own. The typed number is added to the box count, and the shown copy then
// follows it.
void DebugUIPanel::OnNewMergeBoxCount() {
    auto n = Number("_newMergeBoxCountInputField");
    if (!n) return;
    IMergeDebugActions& merge = Services().merge();
    merge.SetCount(merge.Count() + *n);
    merge.SetShowCount(merge.Count());
    Close();
}

void DebugUIPanel::OnNewMergeBoxCountClear() {
    IMergeDebugActions& merge = Services().merge();
    merge.SetCount(0);
    merge.SetShowCount(merge.Count());
    Close();
}

// The item event is fired for an id that the merge table knows; another id brings up a tip that
// names it. The panel closes in both cases.
void DebugUIPanel::OnNewMergeAddItem() {
    auto n = Number("_newMergeAddItemInputField");
    if (!n) return;
    if (Services().merge().CheckHaveId(*n))
        EventManager::Instance().FireValueEvent<int>(EventName::ForceAddItem, *n);
    else
        Tip("没有找到物品ID：" + std::to_string(*n));
    Close();
}

// Removes the saved merge data on disk. What the running game holds is not touched here, which is
// why the tip asks for a restart.
void DebugUIPanel::OnResetNewMerge() {
    FileUtility::RemoveFile(FileConfig::GetNewMergeSaveDataPath(true));
    Tip("请重新启动游戏");
}

// In the order the panel binds them.
std::span<const DebugUIPanel::Binding> DebugUIPanel::Bindings() {
    // Pairs a control's registered name with its handler. The names must match those given to
    // AddControl letter for letter: Start skips a name it cannot find, so a misspelt row leaves
    // its button without a click and reports nothing. The order of the rows becomes the order of
    // boundOrder_. The table is static because the returned span refers to it after the call ends.
    static const Binding table[] = {
        {"_btnBack", &DebugUIPanel::OnBack},
        {"_goldBtn", &DebugUIPanel::OnGold},
        {"_goldClearBtn", &DebugUIPanel::OnGoldClear},
        {"_hintBtn", &DebugUIPanel::OnHint},
        {"_hintClearBtn", &DebugUIPanel::OnHintClear},
        {"_monoTypeBtn", &DebugUIPanel::OnMonoType},
        {"_monoTypeClearBtn", &DebugUIPanel::OnMonoTypeClear},
        {"_monoTypeUnlimitBtn", &DebugUIPanel::OnParseOnly},
        {"_monoTypeUnlimitClearBtn", &DebugUIPanel::OnNothing},
        {"_areaBtn", &DebugUIPanel::OnArea},
        {"_areaClearBtn", &DebugUIPanel::OnAreaClear},
        {"_areaUnlimitBtn", &DebugUIPanel::OnParseOnly},
        {"_areaUnlimitClearBtn", &DebugUIPanel::OnNothing},
        {"_areaSelectBtn", &DebugUIPanel::OnAreaSelect},
        {"_changeRussiaStateBtn", &DebugUIPanel::OnChangeRussia},
        {"_changeRussiaYandexStateBtn", &DebugUIPanel::OnChangeRussiaYandex},
        {"_changeRussiaBigoStateBtn", &DebugUIPanel::OnChangeRussiaBigo},
        {"_changeRussiaMyTargetStateBtn", &DebugUIPanel::OnChangeRussiaMyTarget},
        {"_changeRvJumpOverStateBtn", &DebugUIPanel::OnChangeRvJumpOver},
        {"_levelBtn", &DebugUIPanel::OnLevel},
        {"_levelClearBtn", &DebugUIPanel::OnLevelClear},
        {"_cueTimesBtn", &DebugUIPanel::OnCueTimes},
        {"_cueTimesClearBtn", &DebugUIPanel::OnCueTimesClear},
        {"_cueFirstBtn", &DebugUIPanel::OnCueFirst},
        {"_magnetHintCountBtn", &DebugUIPanel::OnMagnetHintCount},
        {"_magnetCutDownBtn", &DebugUIPanel::OnMagnetCutDown},
        {"_decorationPieceBtn", &DebugUIPanel::OnDecorationPiece},
        {"_decorationPieceClearBtn", &DebugUIPanel::OnDecorationPieceClear},
        {"_decorationJumpBtn", &DebugUIPanel::OnDecorationJump},
        {"_completeLevelCountBtn", &DebugUIPanel::OnCompleteLevelCount},
        {"_changeLanguageBtn", &DebugUIPanel::OnChangeLanguage},
        {"_autoComplateAreaBtn", &DebugUIPanel::OnAutoCompleteArea},
        {"_autoComplateBtn", &DebugUIPanel::OnAutoComplete},
        {"_showDebugComboBtn", &DebugUIPanel::OnShowDebugCombo},
        {"_showRankRefreshTimeBtn", &DebugUIPanel::OnShowRankRefreshTime},
        {"_modifyComboBtn", &DebugUIPanel::OnModifyCombo},
        {"_finishRankBtn", &DebugUIPanel::OnFinishRank},
        {"_rankBronzeBtn", &DebugUIPanel::OnRankBronze},
        {"_rankSilverBtn", &DebugUIPanel::OnRankSilver},
        {"_rankGoldBtn", &DebugUIPanel::OnRankGold},
        {"_rankSupremeBtn", &DebugUIPanel::OnRankSupreme},
        {"_jumpOverGuideBtn", &DebugUIPanel::OnJumpOverGuide},
        {"_dailyBtn", &DebugUIPanel::OnDaily},
        {"_dailyCompleteDayCountBtn", &DebugUIPanel::OnDailyCompleteDayCount},
        {"_dailySignAddOneDayBtn", &DebugUIPanel::OnNothing},
        {"_dailySignAddFiveDaysBtn", &DebugUIPanel::OnNothing},
        {"_dailySignAddTenDaysBtn", &DebugUIPanel::OnNothing},
        {"_dailySignClearBtn", &DebugUIPanel::OnNothing},
        {"_diffusePatternBtn", &DebugUIPanel::OnDiffusePattern},
        {"_recreateAllTasksBtn", &DebugUIPanel::OnRecreateAllTasks},
        {"_completeAllTasksBtn", &DebugUIPanel::OnCompleteAllTasks},
        {"_singleDayTaskBtn", &DebugUIPanel::OnSingleDayTask},
        {"_singleDayAllTaskBtn", &DebugUIPanel::OnSingleDayAllTask},
        {"_addStarAchievementBtn", &DebugUIPanel::OnNothing},
        {"_clearAllAchievementBtn", &DebugUIPanel::OnNothing},
        {"_mergeBoxCountBtn", &DebugUIPanel::OnParseOnly},
        {"_mergeBoxCountClearBtn", &DebugUIPanel::OnNothing},
        {"_mergeAddItemBtn", &DebugUIPanel::OnMergeAddItem},
        {"_compAlLLevelCurrStageBtn", &DebugUIPanel::OnCompAllLevelCurrStage},
        {"_compAlLLevelLoopIndexBtn", &DebugUIPanel::OnCompAllLevelLoopIndex},
        {"_hideDebugIcon", &DebugUIPanel::OnHideDebugIcon},
        {"_developerCloseReleaseEvent", &DebugUIPanel::OnDeveloperCloseReleaseEvent},
        {"_developerPrintEvent", &DebugUIPanel::OnDeveloperPrintEvent},
        {"_developerCheckEvent", &DebugUIPanel::OnDeveloperCheckEvent},
        {"_developerTestTime", &DebugUIPanel::OnDeveloperTestTime},
        {"_developerTestMainLevel", &DebugUIPanel::OnDeveloperTestMainLevel},
        {"_clockBtn", &DebugUIPanel::OnClock},
        {"_clockClearBtn", &DebugUIPanel::OnClockClear},
        {"_monopolyAddDiceBtn", &DebugUIPanel::OnMonopolyAddDice},
        {"_monopolyClearDiceBtn", &DebugUIPanel::OnMonopolyClearDice},
        {"_monopolyAddMoneyBtn", &DebugUIPanel::OnMonopolyAddMoney},
        {"_monopolyDiceNumBtn", &DebugUIPanel::OnMonopolyDiceNum},
        {"_monopolyEventMoney40", &DebugUIPanel::OnMonopolyEventMoney40},
        {"_monopolyEventMoney30", &DebugUIPanel::OnMonopolyEventMoney30},
        {"_monopolyEventMoney20", &DebugUIPanel::OnMonopolyEventMoney20},
        {"_monopolyEventGetDice", &DebugUIPanel::OnMonopolyEventGetDice},
        {"_monopolyEventBack", &DebugUIPanel::OnMonopolyEventBack},
        {"_monopolyGameShoot", &DebugUIPanel::OnMonopolyGameShoot},
        {"_monopolyGameCard", &DebugUIPanel::OnMonopolyGameCard},
        {"_monopolyLevelBtn", &DebugUIPanel::OnParseOnly},
        {"_levelPromotionCompleteLevelCountBtn", &DebugUIPanel::OnLevelPromotionCompleteLevelCount},
        {"_levelPromotionTestOrderBtn", &DebugUIPanel::OnLevelPromotionTestOrder},
        {"_activityJumpIndexBtn", &DebugUIPanel::OnActivityJumpIndex},
        {"_addMagicWandBtn", &DebugUIPanel::OnAddMagicWand},
        {"_clearMagicWandBtn", &DebugUIPanel::OnClearMagicWand},
        {"_findCurStepAllTieZhiBtn", &DebugUIPanel::OnFindCurStepAllTieZhi},
        {"_newMergeBoxCountBtn", &DebugUIPanel::OnNewMergeBoxCount},
        {"_newMergeBoxCountClearBtn", &DebugUIPanel::OnNewMergeBoxCountClear},
        {"_newMergeAddItemBtn", &DebugUIPanel::OnNewMergeAddItem},
        {"_resetNewMergeBtn", &DebugUIPanel::OnResetNewMerge},
    };
    return table;
}

}  // namespace tessavel
