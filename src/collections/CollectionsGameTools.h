#pragma once
// The collections' game tools: the level order inside a group, the cover pre-fetch the home runs
// on high-quality devices (one small picture a frame), and the tap on a group that opens its detail
// panel; with the home's seam over the pre-fetch.
#include "gamedata/game/LevelInfoData.h"
#include "home/HomePanelServices.h"

namespace tessavel {

namespace GameTools {
// Orders the group's levels in place (in progress, unlocked, unplayed, completed).
void SortCollectionData(LevelInfoCollectionsGroupData& group);
// After a frame, asks for every listed group's cover pictures in order, one a frame (a download
// starts for a picture neither on the device nor queued).
void CheckDownloadCollectionFace();
}  // namespace GameTools

namespace collections {
// Sorts the listed group's levels and, two frames later, opens "CollectionsSubUIPanel" with the
// group posted as "SelectCollection" and "ShowBlack5Anim" 0.4 s later. From the collections panel
// (`fromPanel`) a locked group sends "collection_preview" and the panel hides behind the detail
// panel once it is open.
void OpenGroupDetail(int collectionType, bool fromPanel);
}  // namespace collections

class CollectionsHomeAnswer final : public IHomeCollections {
public:
    void CheckDownloadCollectionFace() override { GameTools::CheckDownloadCollectionFace(); }
};

}  // namespace tessavel
