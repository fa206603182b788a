// The built-in path levels' files come out of the app package into the persistent folder, where a
// download would put them.
#include <string>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "board/core/LevelFlow.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/net/HttpClient.h"
#include "framework/LogUtility.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "progression/ActivityManager.h"

namespace tessavel::GameTools {

engine::Routine CopyAssetFromStreamingAssets(int levelIndex, std::function<void()> callback) {
    const LevelInfoActivityData* row = ActivityManager::Instance().GetLevelInfo(levelIndex);
    std::vector<std::string> missing;
    if (row) {
        const int id = row->ID;
        const std::string name = std::to_string(id) + ".jpg";
        if (!LevelLittleImageExisted(id)) missing.push_back("DownLoad/LittleImage/" + name);
        if (!FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false)))
            missing.push_back("DownLoad/NormalImage/" + name);
        if (!FileUtility::FileExisted(FileConfig::GetActivityLevelConfigPersistentPath(id)))
            missing.push_back("DownLoad/Activities/Level_" + std::to_string(id) + ".txt");
    } else {
        LogUtility::LogWarning("拷贝内置关卡：没有第 {0} 行", levelIndex);
    }
    // Waits a frame even when nothing is missing, so the callback does not run in the same frame
    // as the start.
    co_await engine::Wait::NextFrame();

    const std::string package = engine::Application::Instance().streamingAssetsPath();
    // Without a package folder the list is emptied, which skips the loop but still reaches the
    // callback.
    if (package.empty() && !missing.empty()) {
        LogUtility::LogWarning("拷贝内置关卡：没有安装包目录");
        missing.clear();
    }
    for (const std::string& relative : missing) {
        const std::string source = engine::FileUrl(package + "/" + relative);
        // The same relative path serves both ends, so the copy must land exactly where the checks
        // above look for it.
        const std::string destination = FileConfig::GetCommonDataRootPersistentPath() + "/" + relative;
        engine::HttpRequestPtr request = engine::HttpClient::Instance().Get(source);
        // `request` keeps the object alive across the wait; the lambda only borrows it.
        engine::HttpRequest* reading = request.get();
        co_await engine::Wait::Until([reading] { return reading->isDone(); });
        // Only a whole, non-empty read replaces the destination; otherwise the file stays as it
        // was, and the level's files are downloaded instead.
        if (!request->succeeded() || request->body().empty()) {
            LogUtility::LogWarning("拷贝文件失败：{0} ({1})", source,
                                   request->error().empty() ? std::string("empty") : request->error());
            // One failed file does not stop the others.
            continue;
        }
        std::string error;
        if (!engine::File::WriteAtomic(destination, std::span<const uint8_t>(request->body()), &error)) {
            LogUtility::LogWarning("拷贝文件失败：{0} => {1}: {2}", source, destination, error);
            continue;
        }
        if (AppConst::LogOpen) LogUtility::Log("拷贝文件：{0} => {1}", source, destination);
    }
    // An empty std::function would throw when called, so callers may pass none.
    if (callback) callback();
}

}  // namespace tessavel::GameTools
