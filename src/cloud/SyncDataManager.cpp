#include "cloud/SyncDataManager.h"

#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

std::optional<std::string> PathFor(std::string_view userId, const char* name) {
    if (!SyncDataManager::IsValidUserId(userId)) {
        LogUtility::LogError("数据同步 用户id无效，不访问云端文档 (" + std::to_string(userId.size()) + " 个字符)");
        return std::nullopt;
    }
    return "AllUsers/" + std::string(userId) + "/Data/" + name;
}

constexpr ServiceModelSlot Slot(size_t index) { return static_cast<ServiceModelSlot>(index); }

}  // namespace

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
    return AllModelDocumentPath(AccountLoginManager::Instance().UserId);
}

std::optional<std::string> SyncDataManager::DeviceDocumentPath() const {
    return DeviceDocumentPath(AccountLoginManager::Instance().UserId);
}

void SyncDataManager::InitData() {
    if (initialised_) return;
    initialised_ = true;
    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    cloud.RegisterServiceModel(ServiceModelSlot::UserData, &userData_);
    cloud.RegisterServiceModel(ServiceModelSlot::FragmentData, &fragmentData_);
}

void SyncDataManager::DeleteServiceDataInOneDoc(std::function<void(bool)> finish) {
    LogUtility::LogWarning("数据同步 云端同步尚未开放，不删除账号数据");
    if (finish) finish(false);
}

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

void SyncDataManager::RecycleDocument(Document& document) {
    DictionaryCache::RecycleDictionary(std::move(document.fields));
    for (auto& [model, part] : document.parts) model->RecycleData(std::move(part));
    document.parts.clear();
}

void SyncDataManager::RestoreDocument(const std::unordered_map<std::string, nlohmann::json>& fields) const {
    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    for (size_t i = 0; i < size_t(ServiceModelSlot::Count); ++i) {
        if (!InDocument(Slot(i))) continue;
        if (IServiceModel* model = cloud.ServiceModelIn(Slot(i))) model->SaveServiceDataToLocalAllModelVersion(fields);
    }
}

void SyncDataManager::ResetForTests() {
    if (initialised_) {
        ICloudSave& cloud = GameDataServices::Instance().cloudSave();
        if (cloud.ServiceModelIn(ServiceModelSlot::UserData) == &userData_)
            cloud.RegisterServiceModel(ServiceModelSlot::UserData, nullptr);
        if (cloud.ServiceModelIn(ServiceModelSlot::FragmentData) == &fragmentData_)
            cloud.RegisterServiceModel(ServiceModelSlot::FragmentData, nullptr);
    }
    initialised_ = false;
}

}  // namespace tessavel
