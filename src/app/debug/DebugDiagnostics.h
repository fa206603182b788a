#pragma once
// The developer panel's diagnostics. They only write to the log and to the download folder.
//
// - PrintEventLog: every analytics event recorded this run (KeepGameData.DevelopEventData), one
//   parameter record per frame, each entry headed by its count when LogOpen is set.
// - CheckHaveSendEvent: one log line marking, per group, which expected events were sent.
// - TestMainLevel: from index kFirstTestedIndex of the main level path on, downloads each level's
//   little and normal pictures and its configuration, one request at a time polled per frame,
//   logging each file's size in MB and an error for any file over 1 MB, a failed download or a
//   configuration that does not read as a board record; then the closing tip.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {
class HttpClient;
}

namespace tessavel {

using EventCheckTable = std::map<std::string, std::vector<std::string>>;

struct DebugDiagnostics {
    static constexpr int kFirstTestedIndex = 3040;
    static constexpr int kSizeLimitBytes = 1024 * 1024;

    static engine::Routine PrintEventLog();
    static void CheckHaveSendEvent(const EventCheckTable& table);
    // `client` defaults to the engine's.
    static engine::Routine TestMainLevel(engine::HttpClient* client = nullptr);

    // The size of `bytes` in MB as the log shows it ("1.5").
    static std::string SizeInMb(size_t bytes);
};

}  // namespace tessavel
