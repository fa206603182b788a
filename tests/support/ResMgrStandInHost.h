/*
 * Serves the downloader's queries from two public id lists and a few plain fields, and writes its
 * marks back into the same lists. A test sets the fields, runs the downloader and then reads the
 * lists and counters again. Scenes and scroll map images are tracked apart, but both go through
 * the same three helpers for lookup, insertion and removal.
 */
#pragma once
// An in-memory host for the decoration downloader in tests: chapters 1..59 whose scene id is the
// chapter id, the two shipped chapters marked downloaded, the network and ads as set.
#include <algorithm>
#include <optional>
#include <vector>

#include "framework/assets/ResMgr.h"

namespace tessavel {

class ResMgrStandInHost : public IResMgrHost {
public:
    std::optional<DecorationChapterRow> GetChapterVo(int id) const override;
    int CurrentHelpSceneId() const override { return mCurrentHelpSceneId; }
    int GetShowSceneId(int id) const override;
    bool IsSceneDownloaded(int id) const override;
    // Compares counts, not ids: the starting list {1, 2} satisfies a maxCount of 2, and so would
    // {1, 9}.
    bool IsAllSceneDownloaded(int maxCount) const override {
        return static_cast<int>(HadDownloadedSceneList.size()) >= maxCount;
    }
    bool IsScrollMapImageDownload(int id) const override;
    void SetDownloadScene(int id, bool isInit) override;
    void SetDownloadScrollMapImage(int id, bool isInit) override;
    void RemoveDownloadScene(int id) override;
    void RemoveDownloadScrollMapImage(int id) override;
    bool HasNetwork() const override { return Network; }
    bool AdIsLoading() const override { return AdLoading; }
    void ShowNetworkTip() override { ++NetworkTipCount; }
    void ClearShowHelpGameEntranceLoading() override { ShowHelpGameEntranceLoading = false; }

    int mCurrentHelpSceneId = 1;
    std::vector<int> HadDownloadedSceneList{1, 2};
    std::vector<int> HadDownloadScrollMapImageList;
    int ChapterCount = 59;
    bool Network = true;
    bool AdLoading = false;
    bool ShowHelpGameEntranceLoading = true;
    int NetworkTipCount = 0;
};

namespace resmgrstandin {
inline bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
// A known id leaves the list as it is. With isInit the new id stays at the end; otherwise the
// whole list is sorted, so {1, 2, 9} given 5 becomes {1, 2, 5, 9}.
inline void AddSorted(std::vector<int>& list, int id, bool isInit) {
    if (Contains(list, id)) return;
    list.push_back(id);
    if (!isInit) std::sort(list.begin(), list.end());
}
inline void Remove(std::vector<int>& list, int id) {
    // std::remove only moves the kept ids forward, so erase has to cut off the tail; an absent id
    // changes nothing.
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}
}  // namespace resmgrstandin

inline std::optional<DecorationChapterRow> ResMgrStandInHost::GetChapterVo(int id) const {
    if (id < 1 || id > ChapterCount) return std::nullopt;
    return DecorationChapterRow{id};
}

// Picks the nearest downloaded scene below a missing one: with {1, 2} downloaded, 7 gives 2. An id
// below 1 is first replaced by the current scene. If no lower scene is downloaded the id itself
// comes back, so callers can't take the result as downloaded.
inline int ResMgrStandInHost::GetShowSceneId(int id) const {
    if (id < 1) id = mCurrentHelpSceneId;
    if (IsSceneDownloaded(id)) return id;
    int best = -1;
    for (int downloaded : HadDownloadedSceneList) {
        if (downloaded < id && downloaded > best) best = downloaded;
    }
    return best > 0 ? best : id;
}

inline bool ResMgrStandInHost::IsSceneDownloaded(int id) const {
    return resmgrstandin::Contains(HadDownloadedSceneList, id);
}
inline bool ResMgrStandInHost::IsScrollMapImageDownload(int id) const {
    return resmgrstandin::Contains(HadDownloadScrollMapImageList, id);
}
inline void ResMgrStandInHost::SetDownloadScene(int id, bool isInit) {
    resmgrstandin::AddSorted(HadDownloadedSceneList, id, isInit);
}
inline void ResMgrStandInHost::SetDownloadScrollMapImage(int id, bool isInit) {
    resmgrstandin::AddSorted(HadDownloadScrollMapImageList, id, isInit);
}
inline void ResMgrStandInHost::RemoveDownloadScene(int id) {
    resmgrstandin::Remove(HadDownloadedSceneList, id);
}
inline void ResMgrStandInHost::RemoveDownloadScrollMapImage(int id) {
    resmgrstandin::Remove(HadDownloadScrollMapImageList, id);
}

}  // namespace tessavel
