/*
 * Keeps a user's progress in two cloud documents: AllModel with the merged fields of the
 * registered models, and Device with the id of the device that claimed the account. A change sets
 * a dirty mark and a countdown; when Update has run it down, the device is checked and the
 * document sent, under a lock held until the answer. A fetch turns the read fields into queued
 * restore actions and a summary, and the caller decides whether they run. Requests remember run_,
 * so an answer arriving after ResetForTests is dropped along with its callback.
 */
#include "cloud/SyncDataManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/Seam.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"
#include "platform/GameServices.h"

namespace tessavel {

namespace {

using platform::DocumentCommit;
using platform::DocumentFields;
using platform::DocumentRead;
using platform::DocumentWrite;

// The id becomes a path segment, so it is checked first: "abc123" with "Device" gives
// "AllUsers/abc123/Data/Device". For a rejected id the log gets its length and not its text.
std::optional<std::string> PathFor(std::string_view userId, const char* name) {
    if (!SyncDataManager::IsValidUserId(userId)) {
        LogUtility::LogError("数据同步 用户id无效，不访问云端文档 (" + std::to_string(userId.size()) + " 个字符)");
        return std::nullopt;
    }
    return "AllUsers/" + std::string(userId) + "/Data/" + name;
}

constexpr ServiceModelSlot Slot(size_t index) { return static_cast<ServiceModelSlot>(index); }

platform::ICloudDocumentStore& Store() {
    return platform::CloudDocumentStore::Current();
}

void Call(const ICloudSave::Answer& answer, bool value) {
    if (answer) answer(value);
}

// The stored value's decimal or boolean text; none for a value of another kind.
std::optional<std::string> ValueText(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // is_number_integer covers signed and unsigned values. The inner test keeps numbers above the
    // signed 64-bit maximum from printing as negative.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
        return std::to_string(value.get<std::int64_t>());
    }
    // The fraction is dropped: 3.9 becomes "3".
    if (value.is_number_float()) return std::to_string(static_cast<std::int64_t>(value.get<double>()));
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// Ignores case, because the texts it meets are both "True" from ValueText and the "true" that
// Summarise uses as its default. Other text gives the fallback. The lambda takes an unsigned char
// since tolower is undefined for negative values.
bool ParseBool(std::string text, bool fallback) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

}  // namespace

// The restore actions a successful read queued, one per model in slot order, over the document's
// own copy of the fields; and the summary handed out with them, back to its pool once decided.
struct SyncDataManager::Fetched {
    // Each action holds a raw model pointer, so the models have to outlive the queue;
    // ResetForTests drops it.
    std::vector<std::function<void()>> actions;
    DictionaryCache::Map<std::string, std::string> summary;
};

// Tests ASCII ranges, so the locale has no say. "a/b" fails: a slash would add a segment to the
// document path.
bool SyncDataManager::IsValidUserId(std::string_view userId) {
    if (userId.empty() || userId.size() > kMaxUserIdLength) return false;
    for (char c : userId)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::optional<std::string> SyncDataManager::AllModelDocumentPath(std::string_view userId) {
    return PathFor(userId, "AllModel");
}

std::optional<std::string> SyncDataManager::DeviceDocumentPath(std::string_view userId) {
    return PathFor(userId, "Device");
}

std::optional<std::string> SyncDataManager::AllModelDocumentPath() const {
    return AllModelDocumentPath(UserId());
}

std::optional<std::string> SyncDataManager::DeviceDocumentPath() const {
    return DeviceDocumentPath(UserId());
}

bool SyncDataManager::Reachable() {
    return platform::GameServices::Reachable();
}

bool SyncDataManager::InLogin() {
    return AccountLoginManager::Instance().InLogin();
}

const std::string& SyncDataManager::UserId() {
    return AccountLoginManager::Instance().UserId;
}

UserData* SyncDataManager::Player() {
    return GameDataManager::Instance().UserData.get();
}

// ---- Models ----------------------------------------------------------------------------------------

void SyncDataManager::RegisterServiceModel(ServiceModelSlot slot, IServiceModel* model) {
    // A negative slot turns into a huge index and fails the range check as well. A null model is
    // accepted and empties the slot.
    const auto index = size_t(slot);
    if (index >= _needSyncModelList.size()) {
        LogUtility::LogError("Cloud model slot " + std::to_string(int(slot)) + " is out of range");
        return;
    }
    _needSyncModelList[index] = model;
}

IServiceModel* SyncDataManager::ServiceModelIn(ServiceModelSlot slot) const {
    const auto index = size_t(slot);
    return index < _needSyncModelList.size() ? _needSyncModelList[index] : nullptr;
}

void SyncDataManager::TakeOverModels(const ICloudSave& from) {
    if (&from == this) return;
    // Slots empty in `from` keep what this manager already has there.
    for (size_t i = 0; i < _needSyncModelList.size(); ++i)
        if (IServiceModel* model = from.ServiceModelIn(Slot(i))) _needSyncModelList[i] = model;
}

void SyncDataManager::InitData() {
    if (initialised_) return;
    initialised_ = true;
    // Registers through the installed cloud save and not straight into this object's list, because
    // AssembleDocument, RestoreDocument and the fetch look the models up there too.
    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    cloud.RegisterServiceModel(ServiceModelSlot::UserData, &userData_);
    cloud.RegisterServiceModel(ServiceModelSlot::FragmentData, &fragmentData_);
}

// Merges the models' maps in slot order. try_emplace lets the lower slot win when two models write
// the same key, while the time stamp is assigned last and replaces any value under its key. Each
// model's own map is kept in `parts`, even a null one, so that RecycleDocument can hand it back to
// the model that made it.
SyncDataManager::Document SyncDataManager::AssembleDocument(std::int64_t timeStamp) const {
    Document document;
    document.fields = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(kDocumentCapacity);
    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    for (size_t i = 0; i < size_t(ServiceModelSlot::Count); ++i) {
        if (!InDocument(Slot(i))) continue;
        IServiceModel* model = cloud.ServiceModelIn(Slot(i));
        if (!model) continue;
        ServiceModelMap part = model->GetNeedSaveToServiceDictAllModelVersion();
        if (part)
            for (const auto& [key, value] : *part) document.fields->try_emplace(key, value);
        document.parts.emplace_back(model, std::move(part));
    }
    (*document.fields)[kTimeStamp] = timeStamp;
    return document;
}

std::int64_t SyncDataManager::UploadTimeStamp() {
    return NetClock::Instance().Now().Milliseconds();
}

// Has to run once per assembled document, while the models are still alive. The merged fields are
// copies, so the order of the two steps does not matter.
void SyncDataManager::RecycleDocument(Document& document) {
    DictionaryCache::RecycleDictionary(std::move(document.fields));
    for (auto& [model, part] : document.parts) model->RecycleData(std::move(part));
    document.parts.clear();
}

void SyncDataManager::RestoreDocument(const std::unordered_map<std::string, nlohmann::json>& fields) const {
    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    for (size_t i = 0; i < size_t(ServiceModelSlot::Count); ++i) {
        if (!InDocument(Slot(i))) continue;
        // Each model receives the entire field map and picks its own keys.
        if (IServiceModel* model = cloud.ServiceModelIn(Slot(i))) model->SaveServiceDataToLocalAllModelVersion(fields);
    }
}

// ---- Upload timing ---------------------------------------------------------------------------------

void SyncDataManager::SetDirty() {
    _dayDirty = true;
    // A countdown already running is kept, so a stream of changes cannot keep pushing the upload
    // back.
    if (_syncLeftTime <= 0) _syncLeftTime = SYNC_MAX_TIME;
}

void SyncDataManager::SetDirtyAndSyncNow() {
    // The mark is needed as well as the short time: without it SendDataToServer finds nothing to
    // send and starts the long wait again.
    _dayDirty = true;
    _syncLeftTime = kSyncNowTime;
}

void SyncDataManager::Update(float deltaTime) {
    // The countdown stands still while syncing is off or an upload is under way; changes marked
    // meanwhile are kept for later.
    if (!_canSyncData || _lockSync) return;
    // Zero or below means idle. The upload starts on the one frame that takes the time from above
    // zero to zero or less.
    if (_syncLeftTime > 0) {
        _syncLeftTime -= deltaTime;
        if (_syncLeftTime <= 0) SendDataToServer();
    }
}

void SyncDataManager::SendDataToServer() {
    if (!_dayDirty) {
        _syncLeftTime = SYNC_MAX_TIME;
        return;
    }
    // Held through both the device check and the upload, so Update cannot start a second one.
    // UploadAnswered releases it on either path.
    _lockSync = true;
    const int run = run_;
    CheckServerDevice(
        [this, run](bool allowed) {
            if (run == run_) UploadAnswered(allowed);
        },
        true);
}

void SyncDataManager::UploadAnswered(bool allowed) {
    // A refusal leaves the dirty mark set, so the changes are tried again after the next full
    // wait, provided syncing is still on.
    if (!allowed) {
        _lockSync = false;
        _syncLeftTime = SYNC_MAX_TIME;
        return;
    }
    const int run = run_;
    SaveToServiceInOneDoc([this, run](bool) {
        // Success and failure both unlock and start a full wait. The result itself shows in the
        // dirty mark, which SaveToServiceInOneDoc sets again on failure.
        if (run != run_) return;
        _lockSync = false;
        _syncLeftTime = SYNC_MAX_TIME;
    });
}

// ---- Upload ----------------------------------------------------------------------------------------

void SyncDataManager::SaveToServiceInOneDoc(Answer finish) {
    if (!Reachable() || !InLogin() || UserId().empty()) return Call(finish, false);
    // A copy, since UserId() refers to the live account and could name another user by the time
    // the answer comes.
    const std::string userId = UserId();
    const std::optional<std::string> path = AllModelDocumentPath(userId);
    if (!path) return Call(finish, false);
    // Shared with the callback below, which keeps the models' maps alive until the store answers
    // and then recycles them.
    auto document = std::make_shared<Document>(AssembleDocument(UploadTimeStamp()));
    // What changes from here on goes with the next upload; a failed one marks the save again.
    _dayDirty = false;
    std::vector<DocumentWrite> writes;
    // The write gets its own copy of the fields, so the pooled map stays intact for
    // RecycleDocument.
    writes.push_back(DocumentWrite::Set(*path, DocumentFields(document->fields->begin(), document->fields->end())));
    LogUtility::Log("数据同步 开始向服务器同步本地数据:" + userId);
    const int run = run_;
    Store().Commit(std::move(writes), [this, run, userId, document, finish](const DocumentCommit& commit) {
        // A reset manager's models may be gone: their maps are only dropped then.
        if (run != run_) return;
        RecycleDocument(*document);
        if (commit.outcome == DocumentCommit::Outcome::Succeeded) {
            LogUtility::Log("数据同步 向服务器同步本地数据成功:" + userId);
            return Call(finish, true);
        }
        LogUtility::LogError("数据同步 向服务器同步本地数据失败:" + userId + ":" + commit.message);
        _dayDirty = true;
        Call(finish, false);
    });
}

// ---- Device check and claim ------------------------------------------------------------------------

void SyncDataManager::CheckServerDevice(Answer allowed, bool canForbidSyncData) {
    // Asks whether this device may upload. It may when the Device document holds no id or this
    // device's own. With another device's id the answer is false, and `canForbidSyncData` decides
    // whether syncing is switched off too. A failed read also answers false but leaves
    // _canSyncData as it was.
    if (!Reachable() || !InLogin() || UserId().empty()) return Call(allowed, false);
    const std::string userId = UserId();
    const std::optional<std::string> path = DeviceDocumentPath(userId);
    if (!path) return Call(allowed, false);
    const int run = run_;
    Store().Read(*path, [this, run, userId, path = *path, allowed, canForbidSyncData](const DocumentRead& read) {
        if (run != run_) return;
        auto fields = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(kDocumentCapacity);
        // A missing document is a valid answer: no device has claimed the account yet.
        const bool ok = read.outcome == DocumentRead::Outcome::Found || read.outcome == DocumentRead::Outcome::Missing;
        const std::string message = read.outcome == DocumentRead::Outcome::Cancelled ? "cancelled" : read.message;
        if (ok) {
            for (const auto& [key, value] : read.fields) fields->try_emplace(key, value);
        } else {
            LogUtility::LogError("数据同步 检测设备id执行失败:" + userId + ":" + path + "|||" + message);
        }
        bool answer = false;
        if (ok) {
            LogUtility::Log("数据同步 检测设备id成功:" + userId);
            std::string stored;
            // Goes through ValueText, so an id stored as the number 42 compares as "42". A value
            // of a kind without text counts as no id.
            if (auto it = fields->find(kDeviceId); it != fields->end())
                stored = ValueText(it->second).value_or(std::string());
            UserData* player = Player();
            const std::string own = player ? player->GetDeviceId() : std::string();
            if (stored.empty()) {
                LogUtility::Log("数据同步 服务器没有设备id数据");
                _canSyncData = true;
                answer = true;
            } else if (stored == own) {
                LogUtility::Log("数据同步 设备相同");
                _canSyncData = true;
                answer = true;
            } else if (canForbidSyncData) {
                // Stops the countdown in Update until a later check or SetCanSyncData allows
                // syncing again.
                _canSyncData = false;
                LogUtility::Log("数据同步 设备不同，当前设备不会再同步数据了");
            } else {
                // Syncing stays on although this answer is false: the caller only wanted to know
                // whether the devices differ.
                _canSyncData = true;
                LogUtility::Log("数据同步 设备不同");
            }
        } else {
            LogUtility::LogError("数据同步 检测设备id失败:" + userId + ":" + message);
        }
        // Returned before the answer goes out, so a callback that starts another request can
        // already reuse the map.
        DictionaryCache::RecycleDictionary(std::move(fields));
        Call(allowed, answer);
    });
    LogUtility::Log("数据同步 开始检测设备id!:" + userId);
}

void SyncDataManager::SendDeviceIdToServer(Answer finish) {
    // Claims the account for this device by writing its id to the Device document. Unlike
    // CheckServerDevice it does not look at the stored id first, so an earlier claim is
    // overwritten.
    if (!Reachable() || !InLogin() || UserId().empty()) return Call(finish, false);
    const std::string userId = UserId();
    const std::optional<std::string> path = DeviceDocumentPath(userId);
    UserData* player = Player();
    if (!path || !player) return Call(finish, false);
    auto map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(kDocumentCapacity);
    (*map)[kDeviceId] = player->GetDeviceId();
    std::vector<DocumentWrite> writes;
    writes.push_back(DocumentWrite::Set(*path, DocumentFields(map->begin(), map->end())));
    LogUtility::Log("数据同步 开始向服务器上传设备Id:" + userId);
    auto held = std::make_shared<DictionaryCache::Map<std::string, nlohmann::json>>(std::move(map));
    const int run = run_;
    Store().Commit(std::move(writes), [run, userId, held, finish, this](const DocumentCommit& commit) {
        // Recycled ahead of the run check, unlike the upload's document: this map belongs to no
        // model, so a reset cannot make its return unsafe.
        DictionaryCache::RecycleDictionary(std::move(*held));
        if (run != run_) return;
        if (commit.outcome == DocumentCommit::Outcome::Succeeded) {
            LogUtility::Log("数据同步 向服务器上传设备id成功:" + userId);
            return Call(finish, true);
        }
        LogUtility::LogError("数据同步 向服务器上传设备id失败:" + userId + ":" + commit.message);
        Call(finish, false);
    });
}

// ---- Deletion --------------------------------------------------------------------------------------

void SyncDataManager::DeleteDeviceId(Answer finish) {
    if (!Reachable() || !InLogin()) return Call(finish, false);
    if (UserId().empty()) return;
    const std::string userId = UserId();
    const std::optional<std::string> path = DeviceDocumentPath(userId);
    if (!path) return Call(finish, false);
    std::vector<DocumentWrite> writes;
    writes.push_back(DocumentWrite::Delete(*path));
    LogUtility::Log("数据同步 开始删除设备id:" + userId);
    const int run = run_;
    Store().Commit(std::move(writes), [this, run, userId, finish](const DocumentCommit& commit) {
        if (run != run_) return;
        if (commit.outcome == DocumentCommit::Outcome::Succeeded) {
            LogUtility::Log("数据同步 删除设备id成功:" + userId);
            return Call(finish, true);
        }
        LogUtility::LogError("数据同步 删除设备id失败:" + userId + ":" + commit.message);
        Call(finish, false);
    });
}

void SyncDataManager::DeleteServiceDataInOneDoc(std::function<void(bool)> finish) {
    // Deletes in two commits, AllModel first and Device after it. `finish` hears true only when
    // both succeeded.
    if (!InLogin() || UserId().empty()) return Call(finish, false);
    const std::string userId = UserId();
    const std::optional<std::string> path = AllModelDocumentPath(userId);
    if (!path) return Call(finish, false);
    std::vector<DocumentWrite> writes;
    writes.push_back(DocumentWrite::Delete(*path));
    LogUtility::Log("数据同步 开始删除账号数据:" + userId);
    const int run = run_;
    Store().Commit(std::move(writes), [this, run, userId, finish](const DocumentCommit& commit) {
        if (run != run_) return;
        // The Device document has not been touched at this point, so a repeated attempt starts
        // from the beginning.
        if (commit.outcome != DocumentCommit::Outcome::Succeeded) {
            LogUtility::LogError("数据同步 删除账号数据失败:" + userId + ":" + commit.message);
            return Call(finish, false);
        }
        LogUtility::Log("数据同步 删除账号数据成功:" + userId);
        // The account is gone only with its Device document: a delete that did not go answers
        // false, so the player is never told of an account that still has a document.
        bool answered = false;
        DeleteDeviceId([finish, answered](bool deviceGone) mutable {
            if (answered) return;
            answered = true;
            Call(finish, deviceGone);
        });
    });
}

// ---- Fetch -----------------------------------------------------------------------------------------

std::string SyncDataManager::GetDataByDictinary(const std::unordered_map<std::string, std::string>& map,
                                                const std::string& key, const std::string& defaultValue) {
    auto it = map.find(key);
    return it != map.end() ? it->second : defaultValue;
}

void SyncDataManager::Summarise(const DocumentFields& fields, Summary& summary) {
    // Holds the fields as text so that the lookups below share one form: a Gold of 250 reads
    // "250", and an absent field reads "-1". Fields without a text form, such as arrays, count as
    // absent.
    auto text = DictionaryCache::GetFreeDictionary<std::string, std::string>(kSummaryCapacity);
    for (const auto& [key, value] : fields)
        if (auto t = ValueText(value)) (*text)[key] = *t;
    summary["Gold"] = GetDataByDictinary(*text, "UserData.Gold", "-1");
    summary["Level"] = GetDataByDictinary(*text, "ActivityManager.CurrIndex", "-1");
    summary["StarCount"] = GetDataByDictinary(*text, "HelpGame.StarCount", "-1");
    summary["CurrentHelpSceneId"] = GetDataByDictinary(*text, "HelpGame.CurrentHelpSceneId", "-1");
    summary["TimeStamp"] = GetDataByDictinary(*text, kTimeStamp, "-1");
    // Read from the raw field and not from the text map: only a real boolean is believed. The
    // string "False" or a number gives the default "true", so ads are not removed on a value of
    // the wrong type.
    auto showAd = fields.find("UserData.ShowAd");
    summary["ShowAd"] = showAd != fields.end() && showAd->second.is_boolean()
                            ? (showAd->second.get<bool>() ? "True" : "False")
                            : "true";
    DictionaryCache::RecycleDictionary(std::move(text));
}

void SyncDataManager::GetDataFromServiceInOneDoc(FetchSuccess success, FetchFailure failure) {
    // Shared by the early exits and the read callback, and does nothing when no failure handler
    // was given.
    auto fail = [failure](int code, const std::string& message) {
        if (failure) failure(code, message);
    };
    if (!InLogin()) return fail(kNotSignedIn, {});
    if (UserId().empty()) return fail(kNoUserId, {});
    const std::string userId = UserId();
    const std::optional<std::string> path = AllModelDocumentPath(userId);
    if (!path) return fail(kReadFailed, "the user id names no document");
    // A new fetch: what the previous one queued is dropped.
    _syncDataList.reset();
    const int run = run_;
    Store().Read(*path, [this, run, userId, path = *path, success, fail](const DocumentRead& read) {
        if (run != run_) return;
        // A missing document is a success as well. With no fields the summary's TimeStamp is "-1",
        // which is how CheckSyncAccountData recognises an account without cloud data.
        const bool ok = read.outcome == DocumentRead::Outcome::Found || read.outcome == DocumentRead::Outcome::Missing;
        if (!ok) {
            _syncDataList.reset();
            const bool cancelled = read.outcome == DocumentRead::Outcome::Cancelled;
            LogUtility::LogError("数据同步 从服务器拉取数据任务执行失败:" + userId + ":" + path + "|||" +
                                 (cancelled ? std::string("cancelled") : read.message));
            return cancelled ? fail(kReadCancelled, {}) : fail(kReadFailed, read.message);
        }
        LogUtility::Log("数据同步 从服务器拉取数据任务执行成功:" + userId + ":" + path);
        auto pooled = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(kDocumentCapacity);
        for (const auto& [key, value] : read.fields) pooled->try_emplace(key, value);
        // The actions keep their own copy: the pooled one goes back below.
        auto document = std::make_shared<const DocumentFields>(pooled->begin(), pooled->end());
        auto fetched = std::make_shared<Fetched>();
        ICloudSave& cloud = GameDataServices::Instance().cloudSave();
        for (size_t i = 0; i < size_t(ServiceModelSlot::Count); ++i) {
            if (!InDocument(Slot(i))) continue;
            if (IServiceModel* model = cloud.ServiceModelIn(Slot(i)))
                fetched->actions.push_back([model, document] { model->SaveServiceDataToLocalAllModelVersion(*document); });
        }
        // The only lasting owner: the decision below holds a weak pointer, so replacing or
        // clearing this member is enough to cancel the decision.
        _syncDataList = fetched;
        LogUtility::Log("数据同步 从服务器拉取数据成功:" + userId);
        fetched->summary = DictionaryCache::GetFreeDictionary<std::string, std::string>(kSummaryCapacity);
        Summarise(*document, *fetched->summary);
        DictionaryCache::RecycleDictionary(std::move(pooled));
        std::weak_ptr<Fetched> weak = fetched;
        Decision decide = [this, run, weak](bool useData) {
            std::shared_ptr<Fetched> f = weak.lock();
            if (!f || run != run_ || f != _syncDataList) return;  // decided, or a later fetch came
            // Cleared before the actions run, which makes the decision work once: a second call,
            // even from inside an action, finds nothing. `f` keeps the queue alive for the loop.
            _syncDataList.reset();
            if (useData)
                for (const auto& action : f->actions) action();
            // Also reached when the data is declined, so the summary returns to its pool either
            // way.
            DictionaryCache::RecycleDictionary(std::move(f->summary));
        };
        // The summary is lent only until the decision is taken, which recycles its map. A handler
        // has to read it first and must not keep the reference.
        if (success) success(*fetched->summary, decide);
    });
    LogUtility::Log("数据同步 开始从服务器拉取数据!:" + userId);
}

// ---- Start-up check --------------------------------------------------------------------------------

void SyncDataManager::CheckSyncAccountData(std::function<void()> callback) {
    // Called at once when offline or signed out; otherwise after the fetch has answered, whether
    // with data or with a failure.
    auto done = [callback] {
        if (callback) callback();
    };
    if (!Reachable()) {
        LogUtility::Log("检测数据同步 当前没有网络");
        return done();
    }
    LogUtility::Log(std::string("当前登录状态为=>") + (InLogin() ? "True" : "False"));
    if (!InLogin()) {
        LogUtility::Log("检测数据同步 当前账号还没有登录");
        return done();
    }
    LogUtility::Log("检测服务器数据");
    const int run = run_;
    // The common end of both fetch outcomes: sends this device's information and carries on
    // without waiting for it. Syncing is allowed only when that request calls back, so no timed
    // upload starts before then.
    auto claim = [this, run, done] {
        if (run != run_) return;
        GameDataManager::Instance().SendDeviceInfoToServer([this, run] {
            if (run == run_) SetCanSyncData(true);
        });
        done();
    };
    GetDataFromServiceInOneDoc(
        [claim](const Summary& summary, Decision decision) {
            // "-1" is the summary's default, so any other value means an uploaded document exists.
            if (GetDataByDictinary(summary, "TimeStamp", "-1") != "-1") {
                const bool showAd = ParseBool(GetDataByDictinary(summary, "ShowAd", "true"), true);
                LogUtility::Log(std::string("服务器当前去状态为 =>") + (showAd ? "True" : "False"));
                // Works in one direction: a cloud value of false removes the ads here, while true
                // leaves the local setting alone.
                if (!showAd) {
                    LogUtility::Log("本地可以移除广澳");
                    if (UserData* player = Player()) {
                        // Read before the setter changes it, so that the ads are torn down only if
                        // they were on until now.
                        const bool wasShown = player->ShowAd;
                        player->SetShowAd(false, false);
                        if (wasShown) AppServices::Instance().ads().DestroyBannerAndInt();
                    }
                }
            } else {
                LogUtility::Log("检测数据同步 服务器没有数据直接使用本地数据");
            }
            // Declines the restore: at start-up only the ad state is taken from the cloud. It
            // comes after the last use of `summary`, whose map this call recycles.
            decision(false);
            claim();
        },
        [claim](int, const std::string&) {
            LogUtility::Log("检测数据同步 从服务器拉取数据失败，使用本地数据");
            claim();
        });
}

void SyncDataManager::ResetForTests() {
    if (initialised_) {
        ICloudSave& cloud = GameDataServices::Instance().cloudSave();
        // Removes a model only if the slot still holds this manager's own; one registered there by
        // someone else stays.
        if (cloud.ServiceModelIn(ServiceModelSlot::UserData) == &userData_)
            cloud.RegisterServiceModel(ServiceModelSlot::UserData, nullptr);
        if (cloud.ServiceModelIn(ServiceModelSlot::FragmentData) == &fragmentData_)
            cloud.RegisterServiceModel(ServiceModelSlot::FragmentData, nullptr);
    }
    initialised_ = false;
    // Outdates the answers still under way: they compare their remembered number with this one and
    // return.
    ++run_;
    _needSyncModelList = {};
    // The summary goes back to its pool here, because an undecided fetch can no longer do it once
    // the queue is cleared.
    if (_syncDataList && _syncDataList->summary) DictionaryCache::RecycleDictionary(std::move(_syncDataList->summary));
    _syncDataList.reset();
    _syncLeftTime = 0;
    _lockSync = _dayDirty = _canSyncData = false;
}

}  // namespace tessavel
