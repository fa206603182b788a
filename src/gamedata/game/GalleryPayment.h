#pragma once
// The player's gallery list as one part of a payment (Payment.h): a picture granted with what paid
// for it is written in the same unit, not a second later by the list's own save.
//
//     payment.mark = [&](PaidRecords& paid) {
//         data.AddLevelToGalleryList(id);
//         paid.Add(GalleryListPart(data));
//     };
#include <memory>
#include <vector>

#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordTasks.h"
#include "persistence/FileConfig.h"

namespace tessavel {

// The list as it stands; an empty part (left out of the payment) before it has loaded. The list's
// own countdown, if one runs, later writes the same list again.
inline JournalPart GalleryListPart(const GameDataManager& data) {
    if (!data.otherLevelDataMgr()) return {};
    return records::SnapshotPart(std::make_unique<std::vector<int>>(data.GetGalleryList()),
                                 FileConfig::GetGalleryLevelListFilePersistentPath(true),
                                 FileConfig::GetGalleryLevelListFilePersistentPath(false));
}

}  // namespace tessavel
