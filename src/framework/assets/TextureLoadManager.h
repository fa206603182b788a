#pragma once
// The one place through which screens get level pictures as textures. A picture is answered from
// memory, from a raw ".qv" file (little images on high-quality devices), from its JPEG on disk
// (little images decoded in the per-frame update, one per frame; big ones read and decoded on a
// worker thread, taken up by the first update after, in the tests' lock step by the same update)
// or downloaded first. Callers that
// get null wait for the object event "TextureLoadSuccess" whose payload is the picture's JPEG path,
// then ask again; they give textures back with UnloadTexture.
//
// The manager owns every texture it hands out; callers hold Refs, which read as null once the
// cache has destroyed the texture. Released textures are parked for ImageCacheTime so a screen that
// asks again at once gets the same texture without decoding.
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "framework/assets/DownloadTaskData.h"

namespace tessavel {

struct TextureLoadData {
    std::string FilePath;
    bool LittleImage = false;
    int LevelId = 0;
};

struct TextureWillRecycleData {
    std::unique_ptr<engine::Texture2D> Texture;
    // Steady-clock milliseconds when the texture was parked: the wall clock may jump with the zone.
    int64_t Time = 0;
};

class TextureLoadManager : public Singleton<TextureLoadManager> {
public:
    using TextureRef = engine::Ref<engine::Texture2D>;

    static constexpr int LoadMaxCount = 6;
    static constexpr int64_t ImageCacheTime = 1000;
    static constexpr int ImageCacheCount = 10;
    static constexpr int MaxCount = 40;

    // A texture with one more reference, or null while the picture is not ready.
    TextureRef LoadCommonTexture(int levelId, bool little);
    // True when the picture is in memory or on disk; otherwise starts a silent download.
    bool CheckDownloadTexture(int levelId, bool little);
    void UnloadTexture(const TextureRef& texture, bool destroyNow = false) { RemoveRef(texture, destroyNow); }
    void RemoveRef(const TextureRef& texture, bool destroyNow = false);
    void AddRef(const TextureRef& texture);
    void DownloadImage(const std::string& filePath, int levelId, bool little, bool canReceive);
    // True while the picture is queued, decoding or having its raw file written: a request then
    // waits for the same load's event.
    bool IsAlreadyInQueue(const std::string& filePath) const;

    void LockLoadLevelId(int levelId) { _lockLoadLevelId = levelId; }
    void ClearLockLoadLevelId() { _lockLoadLevelId = -1; }
    bool CheckCanDoLoadLogic(int levelId) const {
        return _lockLoadLevelId == -1 || _lockLoadLevelId == levelId;
    }

    void Clear();

    void OnEnable();
    void OnDisable();
    void Update();
    void OnShutdown() { Clear(); }
    // Puts Update in its slot of the ManagerFrameDriver and enables the manager.
    static void AddFrameStep();

    void OnTextureDownloadSuccess(const DownloadTaskData& data);

    // The app's high-quality-tier switch for raw little images, asked at each decode (the tier is
    // known only once the settings have loaded); off while unset.
    void SetRawDataTextureQuery(std::function<bool()> query) { rawDataTexture_ = std::move(query); }
    void SetUseRawDataTexture(bool on) {
        SetRawDataTextureQuery([on] { return on; });
    }
    bool UseRawDataTexture() const { return rawDataTexture_ && rawDataTexture_(); }
    // The run-time record's test-level id (negative: none); -1 while unset.
    void SetTestLevelIdQuery(std::function<int()> query) { testLevelId_ = std::move(query); }

    // Inspection, for tests and the developer panel.
    int RefCount(const TextureRef& texture) const;
    bool IsParked(const std::string& path) const { return _willRecycleMap.count(path) > 0; }
    size_t ParkedCount() const { return _willRecycleMap.size(); }
    size_t HeldCount() const { return _textureMap.size(); }
    int currLoadCount() const { return _currLoadCount; }
    size_t queuedCount() const { return _loadQueue.size() + _loadLittleImageQueue.size(); }
    void ResetForTests();

private:
    friend class Singleton<TextureLoadManager>;
    TextureLoadManager() = default;

    void AddWaitLoad(const TextureQueueData& data);
    // A big picture's read, decode and pixel work, on a worker: 2048 x 2048 is tens of milliseconds.
    void StartDecode(const TextureQueueData& data);
    // Makes the textures of the decodes that have ended (all of them in the lock step).
    void TakeDecoded();
    void LoadTexture();
    // After a damaged file was deleted: asks for the picture again on behalf of its holder.
    void RetryAfterDamage(const std::string& filePath, int levelId, bool little);
    void LoadSuccess(const TextureLoadData& data);
    bool LockedOut(int levelId) const { return !CheckCanDoLoadLogic(levelId); }
    int TestLevelId() const { return testLevelId_ ? testLevelId_() : -1; }
    // A held or parked texture under `path` handed out with one more reference; `stale` is set
    // when the entry was empty and has been dropped.
    TextureRef Claim(const std::string& path, bool& stale);
    void Park(const std::string& path, std::unique_ptr<engine::Texture2D> texture);
    bool UsesRaw(int levelId, bool little) const {
        return little && UseRawDataTexture() && rawWriteFailed_.count(levelId) == 0;
    }

    std::unordered_map<std::string, std::unique_ptr<engine::Texture2D>> _textureMap;
    std::unordered_map<const engine::Texture2D*, int> _refMap;
    std::map<std::string, TextureWillRecycleData> _willRecycleMap;
    std::vector<std::string> _willRecycleList;
    std::deque<TextureQueueData> _loadQueue;
    std::deque<TextureLoadData> _loadLittleImageQueue;
    // Big pictures being decoded, each counted in _currLoadCount until taken up. One dropped by
    // Clear still ends on its worker and is then thrown away. The worker leaves the pixels as the
    // texture holds them, so taking one up only wraps them.
    struct Decoded {
        engine::PreparedImage pixels;
        std::string error;  // empty on success
    };
    struct Decoding {
        TextureQueueData data;
        std::future<Decoded> work;
        bool dropped = false;
    };
    std::vector<Decoding> decoding_;
    int _currLoadCount = 0;
    int _lockLoadLevelId = -1;
    bool enabled_ = false;
    std::function<bool()> rawDataTexture_;
    // Levels whose raw file could not be written: their little image stays a JPEG this run.
    std::set<int> rawWriteFailed_;
    // JPEG paths of little images whose raw file the worker is writing. A second decode in that
    // window would delete the new file or take a reference nobody holds. Kept through Clear: the
    // write still ends and posts the picture's event.
    std::set<std::string> writingRaw_;
    std::function<int()> testLevelId_;
    SeamName rawDataTextureSeam_{"TextureLoadManager.rawDataTexture",
                                 [this] { return bool(rawDataTexture_); }};
    SeamName testLevelIdSeam_{"TextureLoadManager.testLevelId", [this] { return bool(testLevelId_); }};
};

}  // namespace tessavel
