#pragma once
// The decoration save's load task, on the records' generic task; its saves go through the
// SavedRecord of HelpGameDataMgr.
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

// A missing, empty or unreadable file gives a new record.
class LoadHelpGameTask : public records::RecordLoadTask<HelpGameSaveData, records::Fallback::NewRecord> {
    using RecordLoadTask::RecordLoadTask;
};

}  // namespace tessavel
