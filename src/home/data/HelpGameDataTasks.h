#pragma once
// The decoration save's load and save tasks, on the records' generic tasks.
#include <memory>
#include <utility>

#include "home/data/HelpGameSaveData.h"
#include "persistence/FileConfig.h"
#include "persistence/records/RecordTasks.h"

namespace tessavel {

// A save copy's parts go back in the order they were lent: the lists first, the record last. The
// progress record is held inline and goes back with the root.
void ReturnToPools(std::unique_ptr<HelpGameSaveData> data);

// A missing, empty or unreadable file gives a new record.
class LoadHelpGameTask : public records::RecordLoadTask<HelpGameSaveData, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};

using SaveHelpGameDataTask =
    records::RecordFileSaveTask<HelpGameSaveData, &FileConfig::GetHelpGameSaveDataFilePersistentPath>;

}  // namespace tessavel
