/*
 * Holds the record's own list handling: bought decorations are counted, and downloaded scenes and
 * map pictures are added, removed and looked up through shared helpers. CheckData runs after a
 * load and fills what is absent, while the queries also cope with lists that do not exist. Nothing
 * here saves; changes report by their bool whether the caller should.
 */
#include "gamedata/home/HelpGameSaveData.h"

#include <algorithm>

#include "gamedata/home/DecorationConfig.h"

namespace tessavel {

namespace {

bool Contains(const std::optional<std::vector<std::int32_t>>& list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Outside seeding the answer is true even when the id was already present, so the caller arms a
// save anyway.
bool AddId(std::optional<std::vector<std::int32_t>>& list, int id, bool isInit) {
    if (!list) list.emplace();
    if (!Contains(list, id)) list->push_back(id);
    if (isInit) return false;
    // Adding 3 to 1, 2, 5 first gives 1, 2, 5, 3, and the sort restores 1, 2, 3, 5.
    std::sort(list->begin(), list->end());
    return true;
}

bool RemoveId(std::optional<std::vector<std::int32_t>>& list, int id) {
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), id);
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

// The two chapters whose scenes and story-map pictures ship with the game.
bool SeedShippedChapters(std::optional<std::vector<std::int32_t>>& list) {
    if (!list) list.emplace();
    // A list with any entry is left alone, even if it lacks 1 or 2.
    if (!list->empty()) return false;
    AddId(list, 1, true);
    AddId(list, 2, true);
    std::sort(list->begin(), list->end());
    return true;
}

}  // namespace

int HelpGameData::GetScenceTotalDecorationCount(int id, const HelpGameConfig& config) const {
    // Only a negative id means the current chapter; 0 is looked up as it is.
    if (id < 0) id = mCurrentHelpSceneId;
    const HelpGameDecorationConfig* scene = config.getScencefCfgBySceneId(id);
    return scene ? static_cast<int>(scene->helpGameDecorationVoList.size()) : 0;
}

int HelpGameData::GetHadDecoratedCount() const {
    return mHadDecoratedIdList ? static_cast<int>(mHadDecoratedIdList->size()) : 0;
}

bool HelpGameSaveData::CheckData() {
    if (!HelpGameData) HelpGameData.emplace();
    if (!HelpGameData->mHadDecoratedIdList) HelpGameData->mHadDecoratedIdList.emplace();
    // Both lists are seeded before the results are joined; calling the helper inside the || would
    // skip the second list whenever the first was seeded.
    const bool scenesSeeded = SeedShippedChapters(HadDownloadedSceneList);
    const bool mapsSeeded = SeedShippedChapters(HadDownloadScrollMapImageList);
    return scenesSeeded || mapsSeeded;
}

bool HelpGameSaveData::SetDownloadScene(int id, bool isInit) {
    return AddId(HadDownloadedSceneList, id, isInit);
}

bool HelpGameSaveData::RemoveDownloadScene(int id) {
    return RemoveId(HadDownloadedSceneList, id);
}

bool HelpGameSaveData::SetDownloadScrollMapImage(int id, bool isInit) {
    return AddId(HadDownloadScrollMapImageList, id, isInit);
}

bool HelpGameSaveData::RemoveDownloadScrollMapImage(int id) {
    return RemoveId(HadDownloadScrollMapImageList, id);
}

bool HelpGameSaveData::IsSceneDownloaded(int id) const {
    return Contains(HadDownloadedSceneList, id);
}

bool HelpGameSaveData::IsScrollMapImageDownload(int id) const {
    return Contains(HadDownloadScrollMapImageList, id);
}

bool HelpGameSaveData::IsAllSceneDownloaded(int count) const {
    // Compares the number of entries, not which chapters they are. The cast keeps the comparison
    // signed, so a negative count is met by any existing list.
    return HadDownloadedSceneList && static_cast<int>(HadDownloadedSceneList->size()) >= count;
}

// With 1, 2 and 5 downloaded, id 5 gives 5 and id 4 gives 2. When nothing at or below the id is
// downloaded, the id itself comes back, so the answer is not proof of a download.
int HelpGameSaveData::GetShowSceneId(int id) const {
    if (id < 1) id = CurrentHelpSceneId();
    if (IsSceneDownloaded(id)) return id;
    // The highest downloaded chapter up to it. The list is kept ascending, but additions made
    // while seeding are not sorted, so the order is not relied on.
    int best = 0;
    if (HadDownloadedSceneList)
        for (int downloaded : *HadDownloadedSceneList)
            if (downloaded <= id && downloaded > best) best = downloaded;
    return best > 0 ? best : id;
}

int HelpGameSaveData::CurrentHelpSceneId() const {
    return HelpGameData ? HelpGameData->mCurrentHelpSceneId : 1;
}

}  // namespace tessavel
