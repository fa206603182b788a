/*
 * Loads the decoration and chapter rows into two singletons that own them, then derives lookup
 * indexes from those rows. The indexes are keyed by developer scene id while most callers pass a
 * chapter id, so lookups translate through the chapter table first. The scene index holds plain
 * pointers into the task table, which makes the order matter: both tables must be loaded before
 * ReloadConfig, and the indexes rebuilt if the rows are replaced.
 */
#include "gamedata/home/DecorationConfig.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/LogUtility.h"
#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

namespace {

// Rows join the table in list order; a repeated key is a table error, so the first row stays.
template <class Vo, class KeyOf>
void AddRows(const char* table, std::vector<Vo>& rows, std::unordered_map<int, std::unique_ptr<Vo>>& items,
             std::vector<const Vo*>& ordered, KeyOf keyOf) {
    for (auto& row : rows) {
        const int key = keyOf(row);
        if (items.contains(key)) {
            LogUtility::LogWarning("{0}: duplicate id {1}, the first row is kept", table, key);
            continue;
        }
        // Each row gets its own heap allocation, so its address survives a rehash of the map and
        // the raw pointer in `ordered` stays good.
        auto owned = std::make_unique<Vo>(std::move(row));
        // The pointer has to be taken before `owned` is moved into the map and becomes null.
        ordered.push_back(owned.get());
        items.emplace(key, std::move(owned));
    }
    rows.clear();
}

// Buyable decorations only: talk points and the second kind of decoration are not for sale.
constexpr int kMaxSceneListType = static_cast<int>(HelpGameDecorateType::Besom);

}  // namespace

// Duplicates are recognised by address, not by id, which is enough because the task table holds
// one object per id.
void HelpGameDecorationConfig::AddDecorationConfigVo(const DecorationTaskVo* vo) {
    if (!vo) return;
    if (std::find(helpGameDecorationVoList.begin(), helpGameDecorationVoList.end(), vo) !=
        helpGameDecorationVoList.end())
        return;
    helpGameDecorationVoList.push_back(vo);
}

// ---- Task table --------------------------------------------------------------------------------

void DecorationTaskCFG::LoadConfig(std::function<void()> callback) {
    ConfigTableLoader::Load<DecorationTaskVo>(
        TableKey,
        [this, callback = std::move(callback)](std::unique_ptr<std::vector<DecorationTaskVo>> rows) {
            // Null rows leave the table as it was; the callback below still runs, so a start-up
            // sequence waiting on it goes on.
            if (rows)
                AddRows(TableKey, *rows, _items, _ordered,
                        [](const DecorationTaskVo& vo) { return vo.DecorateId; });
            if (callback) callback();
        });
}

const DecorationTaskVo* DecorationTaskCFG::GetVo(int decorateId) const {
    auto it = _items.find(decorateId);
    return it == _items.end() ? nullptr : it->second.get();
}

const std::vector<const DecorationTaskVo*>& DecorationTaskCFG::GetItems() const {
    return _ordered;
}

void DecorationTaskCFG::ResetForTests() {
    // This frees the rows, so pointers obtained earlier, including those in HelpGameConfig's scene
    // index, must not be used afterwards.
    _ordered.clear();
    _items.clear();
}

// ---- Chapter table -----------------------------------------------------------------------------

void DecorationChapterCFG::LoadConfig(std::function<void()> callback) {
    ConfigTableLoader::Load<DecorationChapterVo>(
        TableKey,
        [this, callback = std::move(callback)](std::unique_ptr<std::vector<DecorationChapterVo>> rows) {
            if (rows)
                AddRows(TableKey, *rows, _items, _ordered,
                        [](const DecorationChapterVo& vo) { return vo.Id; });
            if (callback) callback();
        });
}

const DecorationChapterVo* DecorationChapterCFG::GetVo(int chapterId) const {
    auto it = _items.find(chapterId);
    return it == _items.end() ? nullptr : it->second.get();
}

const std::vector<const DecorationChapterVo*>& DecorationChapterCFG::GetItems() const {
    return _ordered;
}

void DecorationChapterCFG::ResetForTests() {
    _ordered.clear();
    _items.clear();
}

// ---- Derived indexes ---------------------------------------------------------------------------

void HelpGameConfig::ReloadConfig(std::function<void()> callback) {
    // The scene and reward indexes are rebuilt at once from whatever rows are loaded now; only the
    // level table arrives later through its callback.
    helpGameSceneDecoratrionConfigDic.clear();
    for (const DecorationTaskVo* vo : DecorationTaskCFG::items()) {
        if (vo->DecoorateType > kMaxSceneListType) continue;
        // Integer division drops the decoration's own number: 12034 / 1000 gives scene 12.
        const int sceneId = vo->DecorateId / 1000;
        // The first argument is the key and the second goes to the constructor. Later decorations
        // of the same scene find the existing entry and are appended to it.
        helpGameSceneDecoratrionConfigDic.try_emplace(sceneId, sceneId)
            .first->second.AddDecorationConfigVo(vo);
    }
    helpGameRewardConfigsetDic.clear();
    // If two chapters name the same scene, the later row's reward replaces the earlier one, unlike
    // the tables themselves, where the first row stays.
    for (const DecorationChapterVo* vo : DecorationChapterCFG::items())
        helpGameRewardConfigsetDic.insert_or_assign(vo->SceneId, RewardConfigSet::ParseStr(vo->Reward));
    ConfigTableLoader::LoadMap<int, LevelDecorationData>(
        LevelTableKey, [this, callback = std::move(callback)](
                           std::unique_ptr<std::unordered_map<int, LevelDecorationData>> levels) {
            // Replaces any map from an earlier load. A failed load still sets an empty map, and
            // lookups then give {0, 0}.
            helpGameLevelDecorationDataDic.emplace(levels ? std::move(*levels)
                                                          : std::unordered_map<int, LevelDecorationData>{});
            if (callback) callback();
        });
}

int HelpGameConfig::GetDeveloperSceneIdByIndexSceneId(int chapterId) const {
    const DecorationChapterVo* vo = DecorationChapterCFG::getVo(chapterId);
    return vo ? vo->SceneId : 1;
}

// The reverse of the lookup above, by a scan in table order, so the first chapter naming the scene
// wins.
int HelpGameConfig::GetIndexSceneIdByDeveloperSceneId(int developerSceneId) const {
    for (const DecorationChapterVo* vo : DecorationChapterCFG::items())
        if (vo->SceneId == developerSceneId) return vo->Id;
    return 1;
}

const HelpGameDecorationConfig* HelpGameConfig::getScencefCfgBySceneId(int chapterId) const {
    // With a chapter 3 whose row has SceneId 12, the key searched is 12. The returned pointer is
    // valid until ReloadConfig next clears the index.
    auto it = helpGameSceneDecoratrionConfigDic.find(GetDeveloperSceneIdByIndexSceneId(chapterId));
    return it == helpGameSceneDecoratrionConfigDic.end() ? nullptr : &it->second;
}

const RewardConfigSet* HelpGameConfig::getHelpGameRewardConfigset(int chapterId) const {
    auto it = helpGameRewardConfigsetDic.find(GetDeveloperSceneIdByIndexSceneId(chapterId));
    return it == helpGameRewardConfigsetDic.end() ? nullptr : &it->second;
}

LevelDecorationData HelpGameConfig::GetLevelDecorationData(int chapterId) const {
    if (!helpGameLevelDecorationDataDic) return {};
    // Unlike the two lookups above, this map is searched by chapter id directly, with no
    // translation to a developer scene.
    auto it = helpGameLevelDecorationDataDic->find(chapterId);
    return it == helpGameLevelDecorationDataDic->end() ? LevelDecorationData{} : it->second;
}

}  // namespace tessavel
