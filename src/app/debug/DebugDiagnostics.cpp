#include "app/debug/DebugDiagnostics.h"

#include <charconv>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "app/debug/DebugServices.h"
#include "engine/net/HttpClient.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilder.h"
#include "framework/StringBuilderCache.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

using ParameterRecord = std::unordered_map<std::string, std::string>;

// One file of a level: its link, where it is written, and the error suffix of an oversized one.
struct LevelFile {
    std::string link;
    std::string path;
    const char* tooLarge;
    bool isConfiguration;
};

}  // namespace

std::string DebugDiagnostics::SizeInMb(size_t bytes) {
    const float mb = static_cast<float>(bytes) / static_cast<float>(kSizeLimitBytes);
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, mb);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

engine::Routine DebugDiagnostics::PrintEventLog() {
    std::unique_ptr<StringBuilder> builder = StringBuilderCache::GetFreeStringBuilder();
    // A copy: events sent while the printer waits between frames must not move the entries under it.
    std::vector<std::pair<std::string, std::vector<ParameterRecord>>> events;
    if (const auto& record = GameDataManager::Instance().KeepGameData.DevelopEventData)
        events.assign(record->begin(), record->end());
    for (size_t e = 0; e < events.size(); ++e) {
        if (AppConst::LogOpen)
            LogUtility::Log("事件 => " + events[e].first + " 总数：" +
                            std::to_string(events[e].second.size()));
        for (size_t r = 0; r < events[e].second.size(); ++r) {
            builder->Clear();
            for (const auto& [key, value] : events[e].second[r])
                builder->Append(key).Append(":").Append(value).Append(" ");
            LogUtility::Log(builder.get());
            co_await engine::Wait::NextFrame();
        }
    }
    StringBuilderCache::RecycleStringBuilder(std::move(builder));
}

void DebugDiagnostics::CheckHaveSendEvent(const EventCheckTable& table) {
    std::unique_ptr<StringBuilder> builder = StringBuilderCache::GetFreeStringBuilder();
    builder->Append("\n");
    const auto& record = GameDataManager::Instance().KeepGameData.DevelopEventData;
    for (const auto& [group, names] : table) {
        builder->Append("<color='#ffff00'>[").Append(group).Append("]</color> => ");
        for (const std::string& name : names) {
            const bool sent = record && record->count(name) != 0;
            builder->Append(sent ? "<color='#00ff00'>[" : "<color='#ff0000'>[")
                .Append(name)
                .Append("]</color> ");
        }
        builder->Append("\n");
    }
    LogUtility::Log(builder.get());
    StringBuilderCache::RecycleStringBuilder(std::move(builder));
}

namespace {

// The level's three files, its old files removed first.
std::vector<LevelFile> PrepareLevel(const std::string& root, int id) {
    const std::string idText = std::to_string(id);
    const std::string little = root + "/LittleImage/" + idText + ".jpg";
    const std::string normal = root + "/NormalImage/" + idText + ".jpg";
    const std::string config = root + "/Activities/Level_" + idText + ".txt";
    for (const std::string& file : {little, root + "/LittleImage/" + idText + ".qv", normal, config})
        if (FileUtility::FileExisted(file)) FileUtility::RemoveFile(file);
    return {
        {FileConfig::GetLevelImageDownloadLink(id, true), little, "  小图尺寸太大", false},
        {FileConfig::GetLevelImageDownloadLink(id, false), normal, "  大图尺寸太大", false},
        {FileConfig::GetActivitiesConfigDownloadLink(id), config, "  配置尺寸太大", true},
    };
}

// Writes and reports one finished download; true when it is a configuration to read next.
bool ReportDownload(const LevelFile& file, const engine::HttpRequest& request, int id) {
    if (!request.succeeded()) {
        LogUtility::LogError(file.path + " 下载失败：" + request.error());
        return false;
    }
    const std::vector<uint8_t>& body = request.body();
    if (!FileUtility::WriteBytesToFile(std::span<const uint8_t>(body.data(), body.size()), file.path)) {
        LogUtility::LogError(file.path + " 下载失败：write failed");
        return false;
    }
    LogUtility::Log(file.path + " 下载完成 长度：" + DebugDiagnostics::SizeInMb(body.size()) + "mb");
    if (static_cast<float>(body.size()) / static_cast<float>(DebugDiagnostics::kSizeLimitBytes) > 1.0f)
        LogUtility::LogError(std::to_string(id) + file.tooLarge);
    return file.isConfiguration;
}

}  // namespace

// Every local the routine keeps across its waits is declared at its top, and the waits sit in
// plain loops: the compiler's coroutine frames are kept simple.
engine::Routine DebugDiagnostics::TestMainLevel(engine::HttpClient* client) {
    engine::HttpClient& http = client ? *client : engine::HttpClient::Instance();
    IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
    const std::string root = FileConfig::GetCommonDownloadRootPersistentPath();
    std::vector<LevelFile> files;
    engine::HttpRequestPtr request;
    std::shared_ptr<bool> done;
    const engine::HttpRequest* pending = nullptr;
    const bool* flag = nullptr;
    for (int index = kFirstTestedIndex; path.GetLevelInfo(index); ++index) {
        LogUtility::Log("检测关卡索引：" + std::to_string(index));
        const int id = path.GetLevelInfo(index)->ID;
        files = PrepareLevel(root, id);
        for (size_t f = 0; f < files.size(); ++f) {
            request = http.Get(files[f].link);
            // Plain pointers into the frame's own locals: owning copies inside the awaited
            // expression are released twice by this compiler.
            pending = request.get();
            co_await engine::Wait::Until([pending] { return pending->isDone(); });
            const bool readConfiguration = ReportDownload(files[f], *request, id);
            request.reset();
            if (readConfiguration) {
                // An unreadable configuration is reported and the test goes on with the next level.
                done = std::make_shared<bool>(false);
                GameDataManager::Instance().LoadActivitySaveData(
                    id, [d = done, id](std::unique_ptr<LevelGameSaveData> board) {
                        if (!board) LogUtility::LogError("关卡配置解析失败：" + std::to_string(id));
                        *d = true;
                    });
                flag = done.get();
                co_await engine::Wait::Until([flag] { return *flag; });
            }
        }
    }
    DebugServices::Instance().tips().ShowTip("逐项关卡检测完毕", 1);
}

}  // namespace tessavel
