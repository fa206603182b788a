/*
 * Opens the one-time hand guide for the kind of the level in play and holds back the caller's next
 * steps until it is gone. ShowThen either runs its callback at once or queues it in the shared
 * Waiting state, records the kind as shown in PlayerPrefs and opens the panel. RunWaiting empties
 * that state; it is reached through the panel's close callback, through the Watch poll, or through
 * a later ShowThen that finds the guide gone. The text key decides whether a kind has a guide, and
 * the kind decides which event feeds the panel.
 */
#include "board/standin/LevelEntryGuides.h"

#include <utility>
#include <vector>

#include "board/core/LevelGameData.h"
#include "engine/assets/AssetStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {
namespace LevelEntryGuides {

namespace {
constexpr int kAreaGuideText = 2000039;
constexpr float kWatchSeconds = 0.1f;

bool PlainKind(const LevelGameData& level) {
    return level.ActivityLevelType == ActivityLevelType::Normal;
}

engine::Vector3 PointOf(const engine::Ref<engine::RectTransform>& rect, engine::Vector3 otherwise) {
    return rect ? rect->position() : otherwise;
}
}  // namespace

// A key of 0 makes ShowThen skip the guide, so a new kind stays silent until it gets a case here.
// CompAllLevelGamePlayBlank and CompAllLevelGamePlayRing take the default and have no guide,
// although MarkEveryKindShownForTests writes a preference for them too.
int TextKey(const LevelGameData& level) {
    switch (level.ActivityLevelType) {
        case ActivityLevelType::Normal: return kAreaGuideText;
        case ActivityLevelType::Canju: return 2000020;
        case ActivityLevelType::Block:
        case ActivityLevelType::CanjuBlock: return 2000022;
        case ActivityLevelType::Tukuai: return 2000024;
        case ActivityLevelType::Blank: return 2000026;
        case ActivityLevelType::Ring: return 2000037;
        default: return 0;
    }
}

namespace {
// The enum's number is part of the stored name, so renumbering ActivityLevelType would tie old
// preferences to other kinds.
std::string ShownKeyOf(ActivityLevelType type) {
    return "LevelEntryGuideShown_" + std::to_string(int(type));
}
}  // namespace

std::string ShownKey(const LevelGameData& level) {
    return ShownKeyOf(level.ActivityLevelType);
}

void MarkEveryKindShownForTests() {
    for (ActivityLevelType type : {ActivityLevelType::Normal, ActivityLevelType::Canju, ActivityLevelType::Tukuai,
                                   ActivityLevelType::Block, ActivityLevelType::Blank, ActivityLevelType::CanjuBlock,
                                   ActivityLevelType::Ring, ActivityLevelType::CompAllLevelGamePlayBlank,
                                   ActivityLevelType::CompAllLevelGamePlayRing})
        engine::PlayerPrefs::SetInt(ShownKeyOf(type), 1);
}

namespace {
// What waits for the guide on the screen: the entry's next steps, in the order they asked.
struct Waiting {
    bool open = false;
    std::vector<std::function<void()>> next;
};
Waiting& State() {
    static Waiting waiting;
    return waiting;
}

// The list is moved out and the state reset before anything runs, so a callback may call ShowThen
// again and start a fresh wait. A second call, say from the close callback after Watch, finds an
// empty list and does nothing.
void RunWaiting() {
    std::vector<std::function<void()>> next = std::move(State().next);
    State() = {};
    for (auto& fn : next)
        if (fn) fn();
}

// A panel still loading counts as on the screen, so a ShowThen made right after the opening one
// queues up instead of running ahead.
bool GuideOnScreen() {
    UIManager& ui = UIManager::Instance();
    return ui.CheckPanelIsShow(guides::kSingleHandPanelName) || ui.IsLoading(guides::kSingleHandPanelName);
}

// The entry must not hang on the guide: one that could not open, or went without its close
// callback, lets what waits go on the next frame.
void Watch() {
    if (!State().open) return;
    // A panel still loading after the first watch will not come.
    if (!UIManager::Instance().CheckPanelIsShow(guides::kSingleHandPanelName)) {
        RunWaiting();
        return;
    }
    DelayTaskManager::Instance().DelayToDo(kWatchSeconds, Watch);
}
}  // namespace

void ShowThen(std::function<void()> then) {
    Waiting& waiting = State();
    if (waiting.open && !GuideOnScreen()) RunWaiting();
    if (waiting.open) {
        waiting.next.push_back(std::move(then));
        return;
    }
    const LevelGameData* level = CurrentLevelGameData();
    const int key = level ? TextKey(*level) : 0;
    const std::string panelKey = std::string(UIManager::kTemplatePrefix) + guides::kSingleHandPanelName;
    if (!level || key == 0 || engine::PlayerPrefs::GetInt(ShownKey(*level), 0) != 0 ||
        !engine::AssetStore::Instance().Exists(panelKey)) {
        if (then) then();
        return;
    }
    // Recorded before the panel has opened, so a guide that fails to appear is not tried again at
    // the next entry.
    engine::PlayerPrefs::SetInt(ShownKey(*level), 1);
    engine::PlayerPrefs::Save();
    waiting.open = true;
    waiting.next.push_back(std::move(then));
    // The board's centre for the area guide, its lowest piece row for a kind's guide.
    const engine::Vector3 centre = PointOf(level->GameViewTransform, {0, 0, 0});
    const bool area = PlainKind(*level);
    const engine::Vector3 at = area ? centre : PointOf(level->PieceMinY, centre);
    // The area flag, the point and the key are captured by value, since the panel may finish
    // loading after this call has returned.
    UIManager::Instance().ShowPanelAsync(guides::kSingleHandPanelName, {}, true, {}, RunWaiting, [area, at, key](UIPanel*) {
        if (area) {
            OtherGuideData data;
            data.WolrdPosition = at;
            data.Tip = LocalizationManager::Instance().GetLocalizationString(key);
            EventManager::Instance().FireValueEvent(EventName::AreaGuide, data);
        } else {
            LevelTypeGuideData data;
            data.WolrdPosition = at;
            data.Key = key;
            EventManager::Instance().FireValueEvent(EventName::ShowLevelTypGuide, data);
        }
    });
    DelayTaskManager::Instance().DelayToDo(kWatchSeconds, Watch);
}

void ResetForTests() {
    State() = {};
}

}  // namespace LevelEntryGuides
}  // namespace tessavel
