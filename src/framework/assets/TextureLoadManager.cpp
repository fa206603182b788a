/*
 * Caches level pictures by file path and brings missing ones in without making the caller wait for
 * a download or a large decode. LoadCommonTexture answers with a counted reference or with null;
 * after null, a request it took on goes through download, _loadQueue and decode, and ends in a
 * TextureLoadSuccess event, upon which the holder asks again. Update drives this each frame.
 * Textures in _textureMap have at least one reference; those in _willRecycleMap have none and wait
 * to be claimed again or swept. _currLoadCount counts the load slots taken, and each path a load
 * can take must give its slot back once.
 */
#include "framework/assets/TextureLoadManager.h"

#include <chrono>

#include "base/const/AppConst.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/TimeUtility.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel {

namespace {
const SeamOwner kTextureLoadManagerSeams([] { TextureLoadManager::Instance(); });
}  // namespace

namespace {

template <class... A>
void Verbose(std::string_view format, const A&... args) {
    if (AppConst::LogOpen) LogUtility::Log(format, args...);
}

}  // namespace

// Both halves are needed: the frame step drains the queues, and OnEnable subscribes to the
// finished downloads that fill them.
void TextureLoadManager::AddFrameStep() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TextureLoadManager,
                                           [] { TextureLoadManager::Instance().Update(); });
    Instance().OnEnable();
}

void TextureLoadManager::OnEnable() {
    // Keeps a second call from registering the handler twice, which could queue work for each
    // download twice.
    if (enabled_) return;
    enabled_ = true;
    EventManager::Instance().RegisterEvent(EventName::TextureDownloadSuccess, this,
                                           &TextureLoadManager::OnTextureDownloadSuccess);
}

void TextureLoadManager::OnDisable() {
    if (!enabled_) return;
    enabled_ = false;
    EventManager::Instance().UnRegisterEvent(EventName::TextureDownloadSuccess, this,
                                             &TextureLoadManager::OnTextureDownloadSuccess);
}

// Takes a texture already in memory and counts a reference for the caller. Null has two meanings:
// with `stale` true an entry without a texture was found and erased, so the caller should look
// again; with `stale` false the path is simply not in memory.
TextureLoadManager::TextureRef TextureLoadManager::Claim(const std::string& path, bool& stale) {
    stale = false;
    if (auto it = _textureMap.find(path); it != _textureMap.end()) {
        if (!it->second) {
            _textureMap.erase(it);
            stale = true;
            return nullptr;
        }
        TextureRef ref(it->second.get());
        AddRef(ref);
        return ref;
    }
    if (auto it = _willRecycleMap.find(path); it != _willRecycleMap.end()) {
        if (!it->second.Texture) {
            _willRecycleMap.erase(it);
            stale = true;
            return nullptr;
        }
        // Moving the owner between the maps leaves the texture at the same address, so the
        // reference made from it and its key in _refMap stay valid.
        auto texture = std::move(it->second.Texture);
        _willRecycleMap.erase(it);
        TextureRef ref(texture.get());
        _textureMap[path] = std::move(texture);
        AddRef(ref);
        return ref;
    }
    return nullptr;
}

// Holds a texture nobody references, stamped with the time the sweep in Update measures its age
// from. An entry already under this path would be replaced and its texture destroyed, so callers
// check for one first.
void TextureLoadManager::Park(const std::string& path, std::unique_ptr<engine::Texture2D> texture) {
    _willRecycleMap[path] =
        TextureWillRecycleData{std::move(texture), DeviceClock::Instance().SteadyMilliseconds()};
}

// Looks in memory first, then on disk, then downloads. For a level that uses raw data the little
// picture is cached under its raw file's path, and the encoded picture is only the source that
// file is made from. A non-null answer carries one reference, which the caller gives back with
// RemoveRef.
TextureLoadManager::TextureRef TextureLoadManager::LoadCommonTexture(int levelId, bool little) {
    // Each pass either answers or drops one damaged entry or file, so this ends.
    for (;;) {
        std::string path;
        bool stale = false;
        if (UsesRaw(levelId, little)) {
            const std::string raw = FileConfig::GetLevelImagePersistentRawDataFilePath(levelId, true);
            if (TextureRef t = Claim(raw, stale)) return t;
            if (stale) continue;
            path = FileConfig::GetLevelImagePersistentPath(levelId, true);
            // Being written: the write's event answers this request too.
            if (writingRaw_.count(path)) return nullptr;
            if (FileUtility::FileExisted(raw)) {
                auto texture = FileUtility::CreateTextureWithRawDataFile(raw, true, true);
                if (!texture) {
                    // With the damaged raw file gone, the next pass falls through to the encoded
                    // picture and makes the raw data anew.
                    FileUtility::RemoveFile(raw);
                    continue;
                }
                TextureRef ref(texture.get());
                _textureMap[raw] = std::move(texture);
                AddRef(ref);
                return ref;
            }
        } else {
            path = FileConfig::GetLevelImagePersistentPath(levelId, little);
            if (TextureRef t = Claim(path, stale)) return t;
            if (stale) continue;
        }

        const bool exists = FileUtility::FileExisted(path);
        const bool queued = IsAlreadyInQueue(path);
        if (!exists) {
            if (!queued) DownloadImage(path, levelId, little, true);
            return nullptr;
        }
        // The load already under way posts the event for this path, so a second entry would only
        // repeat the decode.
        if (queued) return nullptr;
        // -1 means no level holds the lock. With level 12 locked and no test level, a request for
        // 15 stops here with nothing queued, so no event follows from it and the holder has to ask
        // again later; a request for 12 goes on.
        if (_lockLoadLevelId != -1 && _lockLoadLevelId != levelId && TestLevelId() < 0) {
            Verbose("{0}暂时不可以放到加载队列", levelId);
            return nullptr;
        }
        _loadQueue.push_back({path, little, levelId});
        return nullptr;
    }
}

// Only makes sure the picture is at hand, in memory or on disk: it takes no reference and queues
// no decode. The download it starts carries no event names, so the file just waits on disk for a
// later LoadCommonTexture.
bool TextureLoadManager::CheckDownloadTexture(int levelId, bool little) {
    std::string path = FileConfig::GetLevelImagePersistentPath(levelId, little);
    if (UsesRaw(levelId, little)) {
        const std::string raw = FileConfig::GetLevelImagePersistentRawDataFilePath(levelId, true);
        if (_textureMap.count(raw) || _willRecycleMap.count(raw) || FileUtility::FileExisted(raw))
            return true;
    } else if (_textureMap.count(path) || _willRecycleMap.count(path)) {
        return true;
    }
    if (FileUtility::FileExisted(path)) return true;
    if (!IsAlreadyInQueue(path)) DownloadImage(path, levelId, little, false);
    return false;
}

void TextureLoadManager::AddRef(const TextureRef& texture) {
    if (!texture) return;
    ++_refMap[texture.get()];
}

int TextureLoadManager::RefCount(const TextureRef& texture) const {
    if (!texture) return 0;
    auto it = _refMap.find(texture.get());
    return it == _refMap.end() ? 0 : it->second;
}

// Gives one reference back. When the last goes, the texture is parked for reuse, or destroyed at
// once if `destroyNow` is set or the path already has a parked picture.
void TextureLoadManager::RemoveRef(const TextureRef& texture, bool destroyNow) {
    engine::Texture2D* t = texture.get();
    if (!t) return;
    auto counted = _refMap.find(t);
    if (counted == _refMap.end()) {
        // Only textures this cache made are destroyed by it; a parked one waits for the sweep.
        return;
    }
    if (--counted->second > 0) return;
    _refMap.erase(counted);
    // _refMap knows the texture only by address while the map is keyed by path, hence the search.
    for (auto it = _textureMap.begin(); it != _textureMap.end(); ++it) {
        if (it->second.get() != t) continue;
        std::string path = it->first;
        auto owned = std::move(it->second);
        _textureMap.erase(it);
        // If it is not parked, `owned` destroys the texture on the way out.
        if (!destroyNow && !_willRecycleMap.count(path)) Park(path, std::move(owned));
        return;
    }
}

void TextureLoadManager::DownloadImage(const std::string& filePath, int levelId, bool little,
                                       bool canReceive) {
    auto task = DownloadTaskPools::GetFreeDownloadImageTask();
    DownloadTaskData& d = task->Data;
    d.Link = FileConfig::GetLevelImageDownloadLink(levelId, little);
    d.SaveFilePath = filePath;
    // The task comes from a pool, so its fields are set or cleared outright instead of being left
    // as found.
    d.MD5.clear();
    d.SuccessNotifyName = canReceive ? std::string(EventName::TextureDownloadSuccess) : std::string();
    d.FailedNotifyName = canReceive ? std::string(EventName::TextureDownloadFailed) : std::string();
    d.Retry = true;
    // Comes back in the success event, where OnTextureDownloadSuccess puts it on _loadQueue as it
    // is.
    d.NotifyValue = {filePath, little, levelId};
    d.SendFailedEveryTime = false;
    DownloadSimpleManager::Instance().InsertTask(std::move(task));
}

// True while a load of this file is anywhere between _loadQueue and the end of its raw write.
bool TextureLoadManager::IsAlreadyInQueue(const std::string& filePath) const {
    for (const auto& d : _loadQueue) {
        if (d.FilePath == filePath) return true;
    }
    for (const auto& d : _loadLittleImageQueue) {
        if (d.FilePath == filePath) return true;
    }
    for (const auto& d : decoding_) {
        // A dropped decode will have its picture thrown away, so it must not hold back a new
        // request for the same file.
        if (!d.dropped && d.data.FilePath == filePath) return true;
    }
    return writingRaw_.count(filePath) > 0;
}

void TextureLoadManager::OnTextureDownloadSuccess(const DownloadTaskData& data) {
    if (IsAlreadyInQueue(data.SaveFilePath)) return;
    const int levelId = data.NotifyValue.LevelId;
    if (_lockLoadLevelId == -1 || _lockLoadLevelId == levelId || TestLevelId() > 0) {
        _loadQueue.push_back(data.NotifyValue);
    } else {
        // The file stays on disk, so a request made after the lock is lifted finds it without
        // another download.
        Verbose("{0}的图片下载完成了，暂时不可以放到加载队列", levelId);
    }
}

void TextureLoadManager::Update() {
    const bool lockstep = engine::Application::Instance().lockstep();
    // Slots outlast the frame. Six little pictures queued together take all six slots; LoadTexture
    // frees one at the end of this frame, so a seventh gets in on the next. An entry that may not
    // load now is removed from the queue, not put back.
    while (!_loadQueue.empty() && _currLoadCount < LoadMaxCount) {
        TextureQueueData data = std::move(_loadQueue.front());
        _loadQueue.pop_front();
        if (CheckCanDoLoadLogic(data.LevelId)) {
            ++_currLoadCount;
            AddWaitLoad(data);
            // In the lock step a decode ends before the next one starts, as if it were made here.
            if (lockstep) TakeDecoded();
        } else {
            Verbose("{0}暂时不可以加载", data.LevelId);
        }
    }
    // Pictures decoded since the last frame are parked before the sweep, like those made above.
    TakeDecoded();

    const int64_t now = DeviceClock::Instance().SteadyMilliseconds();
    _willRecycleList.clear();
    const size_t total = _willRecycleMap.size();
    for (const auto& [path, parked] : _willRecycleMap) {
        // The difference counts the parked pictures still to be kept, this one included. With a
        // limit of 3 and 5 parked, none too old, the first two visited go (5 and 4 reach 4) and
        // the third stays (3 does not). Which ones go follows the map's order, not their age.
        if (now - parked.Time > ImageCacheTime ||
            total - _willRecycleList.size() >= static_cast<size_t>(ImageCacheCount + 1)) {
            _willRecycleList.push_back(path);
        }
    }
    // Erased in a second pass, since erasing inside the loop above would invalidate its iterator.
    for (const auto& path : _willRecycleList) _willRecycleMap.erase(path);
    _willRecycleList.clear();

    // Runs after the sweep, so a little picture parked here stays at least until the next frame's
    // sweep and its holder has time to claim it.
    LoadTexture();
}

// Update has already taken a slot for this picture. A little one gives it back in LoadTexture, a
// decode in TakeDecoded, and a picture already in memory right here.
void TextureLoadManager::AddWaitLoad(const TextureQueueData& data) {
    if (data.LittleImage) {
        _loadLittleImageQueue.push_back({data.FilePath, data.LittleImage, data.LevelId});
        return;
    }
    Verbose("准备加载大图：{0}", data.FilePath);
    if (!_textureMap.count(data.FilePath) && !_willRecycleMap.count(data.FilePath)) {
        StartDecode(data);
        return;
    }
    LoadSuccess({data.FilePath, data.LittleImage, data.LevelId});
    --_currLoadCount;
}

// Reads and decodes a large picture on its own thread. The worker has its own copy of the path and
// touches no member, so it needs no lock; what it made reaches the cache only through the future
// that TakeDecoded reads.
void TextureLoadManager::StartDecode(const TextureQueueData& data) {
    std::string path = data.FilePath;
    Decoding decoding{
        data, std::async(std::launch::async, [path] {
            Decoded result;
            std::string error;
            auto bytes = engine::File::ReadAllBytes(path, &error);
            if (!bytes) {
                // TakeDecoded recognises a failure by a non-empty error, so a read that gives no
                // reason gets one here.
                result.error = error.empty() ? "cannot read the file" : error;
                return result;
            }
            engine::DecodeResult decoded =
                engine::ImageCodec::Decode(std::span<const uint8_t>(bytes->data(), bytes->size()));
            // Frees the encoded bytes before the pixels are converted, so the two are not held in
            // memory together.
            bytes.reset();
            if (!decoded.ok()) {
                result.error = std::move(decoded.error);
                return result;
            }
            result.pixels = engine::Texture2D::PrepareImage(std::move(decoded.image), engine::TextureFormat::RGB24);
            return result;
        })};
    decoding_.push_back(std::move(decoding));
}

void TextureLoadManager::TakeDecoded() {
    const bool lockstep = engine::Application::Instance().lockstep();
    // Taken out first: a retry below may start another decode.
    std::vector<Decoding> ended;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        // Waiting makes the result land in the same frame on every run, however fast the worker
        // is.
        if (lockstep) it->work.wait();
        // A zero wait only asks whether the decode has ended, so an unfinished one does not hold
        // up the frame.
        if (it->work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        ended.push_back(std::move(*it));
        it = decoding_.erase(it);
    }
    for (Decoding& d : ended) {
        // The slot goes back for a dropped decode too, and before any retry.
        --_currLoadCount;
        if (_currLoadCount < 0) _currLoadCount = 0;
        Decoded decoded = d.work.get();
        if (d.dropped) continue;
        const TextureQueueData& data = d.data;
        // The picture may have reached memory by another way while this decoded. That copy may be
        // in use, so the new one is discarded and only the event is posted.
        if (_textureMap.count(data.FilePath) || _willRecycleMap.count(data.FilePath)) {
            LoadSuccess({data.FilePath, data.LittleImage, data.LevelId});
            continue;
        }
        if (!decoded.error.empty()) {
            LogUtility::LogError("CreateTextureWithData " + decoded.error);
            // The file must go before the retry, which would otherwise find it and decode the same
            // damaged bytes again. The retry asks with `little` false because AddWaitLoad sends
            // only large pictures to a decode.
            FileUtility::RemoveFile(data.FilePath);
            RetryAfterDamage(data.FilePath, data.LevelId, false);
            continue;
        }
        auto texture = engine::Texture2D::FromPrepared(std::move(decoded.pixels));
        texture->SetFilterMode(engine::FilterMode::Bilinear);
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
        texture->Apply(false, true);
        // Parked without a reference, as nobody holds it yet. This comes before the event, so a
        // holder who asks in answer to it finds the picture.
        Park(data.FilePath, std::move(texture));
        LoadSuccess({data.FilePath, data.LittleImage, data.LevelId});
    }
}

// Loads at most one little picture per call, on the calling thread, which spreads a screenful of
// them over several frames.
void TextureLoadManager::LoadTexture() {
    if (_loadLittleImageQueue.empty()) return;
    TextureLoadData data = std::move(_loadLittleImageQueue.front());
    _loadLittleImageQueue.pop_front();
    // Counted down first: the retry below may queue the same picture again.
    --_currLoadCount;
    if (LockedOut(data.LevelId)) return;
    if (_textureMap.count(data.FilePath) || _willRecycleMap.count(data.FilePath)) {
        LoadSuccess(data);
        return;
    }
    auto texture = FileUtility::CreateTextureWithFile(data.FilePath, true);
    if (!texture) {
        FileUtility::RemoveFile(data.FilePath);
        RetryAfterDamage(data.FilePath, data.LevelId, data.LittleImage);
        return;
    }
    // The first load of such a picture only converts it: its pixels go to the raw file and no
    // texture is cached. The event then makes the holder ask again, and LoadCommonTexture reads
    // the raw file.
    if (data.LittleImage && UsesRaw(data.LevelId, true)) {
        const std::string raw = FileConfig::GetLevelImagePersistentRawDataFilePath(data.LevelId, true);
        std::vector<uint8_t> bytes = texture->GetRawTextureData();
        const int width = texture->width();
        const int height = texture->height();
        const auto format = static_cast<int32_t>(texture->format());
        texture.reset();
        if (FileUtility::FileExisted(raw)) FileUtility::RemoveFile(raw);
        // Marked before the write starts, because `done` clears the mark and may run as early as
        // the call below. Until then LoadCommonTexture keeps away from the unfinished raw file.
        writingRaw_.insert(data.FilePath);
        // `data` is captured by value, as the callback may run after this method has returned.
        auto done = [this, data](bool written) {
            writingRaw_.erase(data.FilePath);
            if (written) {
                FileUtility::RemoveFile(data.FilePath);
            } else {
                // The JPEG stays and this level's little image is served from it from now on.
                LogUtility::LogError("小图原始数据写入失败，保留图片 " + data.FilePath);
                rawWriteFailed_.insert(data.LevelId);
            }
            LoadSuccess(data);
        };
        // A write that is refused outright is finished by hand; otherwise the path would stay in
        // writingRaw_ and each later request would wait for an event that never comes.
        if (!FileUtility::WriteRawDataToFile(raw, std::move(bytes), width, height, format, done)) done(false);
        return;
    }
    texture->Apply(false, true);
    Park(data.FilePath, std::move(texture));
    LoadSuccess(data);
}

void TextureLoadManager::RetryAfterDamage(const std::string& filePath, int levelId, bool little) {
    // The request starts over (a download, or another copy of the picture). A copy at hand is
    // nobody's yet: give back the reference the retry took, and tell the waiting holder, who asks
    // again and takes its own.
    if (TextureRef t = LoadCommonTexture(levelId, little)) {
        // Parks the texture rather than destroying it when this was the only reference, so the
        // holder's next request finds it in memory.
        RemoveRef(t, false);
        LoadSuccess({filePath, little, levelId});
    }
}

// Announces a path, not a texture: the listener takes its own reference through LoadCommonTexture.
// For raw data the path is still that of the encoded picture, not the raw file.
void TextureLoadManager::LoadSuccess(const TextureLoadData& data) {
    EventManager::Instance().PostObjectEvent(EventName::TextureLoadSuccess, data.FilePath);
}

// Destroys the cached textures whatever their reference counts. Decodes are only marked, because
// destroying a future from std::async blocks until its worker ends. Raw writes still finish
// through their callback, so writingRaw_ is left alone.
void TextureLoadManager::Clear() {
    // Little images still waiting were counted when they started; without this the six load
    // slots would stay taken for good.
    _currLoadCount -= static_cast<int>(_loadLittleImageQueue.size());
    if (_currLoadCount < 0) _currLoadCount = 0;
    // Decodes under way keep their slots until they end: their pictures are thrown away then.
    for (Decoding& d : decoding_) d.dropped = true;
    _loadQueue.clear();
    _loadLittleImageQueue.clear();
    _textureMap.clear();
    _willRecycleMap.clear();
    _willRecycleList.clear();
    _refMap.clear();
}

void TextureLoadManager::ResetForTests() {
    OnDisable();
    Clear();
    decoding_.clear();  // waits for the workers
    // Set after the decodes are discarded, since those never reach TakeDecoded to give their slots
    // back.
    _currLoadCount = 0;
    _lockLoadLevelId = -1;
    rawDataTexture_ = nullptr;
    rawWriteFailed_.clear();
    writingRaw_.clear();
    testLevelId_ = nullptr;
}

}  // namespace tessavel
