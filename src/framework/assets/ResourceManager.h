#pragma once
// The counted keyed loader: each blocking Load of a key takes one reference, each UnLoad gives one
// back, and the asset is released at the last. Keys the store does not hold are tried in the
// built-in folder. Asynchronous loads are not tabled: each returns its own record to release.
//
// Entries are kept by key and asset type, so one key loaded as a sprite and as a texture keeps
// two counts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "framework/assets/AssetTypeOf.h"

namespace tessavel {

enum class AssetDataEnum { Resource = 0, Addressable = 1 };

class IAssetData {
public:
    virtual ~IAssetData() = default;
    virtual int ReferenceCount() const = 0;
    virtual void SetReferenceCount(int count) = 0;
    virtual AssetDataEnum Type() const = 0;
    // True when the asset was given back.
    virtual bool Release() = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool HasResult() const = 0;
    virtual bool IsLoading() const = 0;
};

// An asset from the built-in folder.
template <class T>
class ResourceData final : public IAssetData {
public:
    explicit ResourceData(std::shared_ptr<T> o) : obj(std::move(o)) {}
    int ReferenceCount() const override { return referenceCount_; }
    void SetReferenceCount(int c) override { referenceCount_ = c; }
    AssetDataEnum Type() const override { return AssetDataEnum::Resource; }
    bool Release() override {
        if (--referenceCount_ > 0) return false;
        if (obj) engine::AssetStore::Instance().Release(obj);
        obj = nullptr;
        return true;
    }
    bool IsValid() const override { return true; }
    bool IsDone() const override { return true; }
    bool HasResult() const override { return obj != nullptr; }
    bool IsLoading() const override { return false; }
    const std::shared_ptr<T>& Result() const { return obj; }

    std::shared_ptr<T> obj;

private:
    int referenceCount_ = 1;
};

// A blocking load through the store, counted by the table.
template <class T>
class AddressableData final : public IAssetData {
public:
    explicit AddressableData(engine::AssetHandle<engine::Asset> h) : handle(std::move(h)) {}
    int ReferenceCount() const override { return referenceCount_; }
    void SetReferenceCount(int c) override { referenceCount_ = c; }
    AssetDataEnum Type() const override { return AssetDataEnum::Addressable; }
    bool Release() override {
        if (--referenceCount_ >= 1) return false;
        if (handle.IsValid()) handle.Release();
        return true;
    }
    bool IsValid() const override { return true; }
    bool IsDone() const override { return true; }
    bool HasResult() const override { return handle.Result() != nullptr; }
    bool IsLoading() const override { return false; }
    std::shared_ptr<T> Result() const { return engine::AssetCast<T>(handle.Result()); }

    engine::AssetHandle<engine::Asset> handle;
    std::function<void(std::shared_ptr<T>)> successCallback;
    std::function<void()> failCallback;

private:
    int referenceCount_ = 1;
};

// One asynchronous load; its owner releases it.
template <class T>
class AddressableAnsycData final : public IAssetData {
public:
    int ReferenceCount() const override { return 0; }
    void SetReferenceCount(int) override {}
    AssetDataEnum Type() const override { return AssetDataEnum::Addressable; }
    bool Release() override {
        if (handle.IsValid()) {
            if (completeCallback) *completeCallback = false;
            handle.Release();
        }
        completeCallback = nullptr;
        return true;
    }
    bool IsValid() const override { return handle.IsValid(); }
    bool IsDone() const override { return handle.IsDone(); }
    bool HasResult() const override { return handle.Result() != nullptr; }
    bool IsLoading() const override { return IsValid() && !IsDone(); }
    std::shared_ptr<T> Result() const { return engine::AssetCast<T>(handle.Result()); }

    engine::AssetHandle<engine::Asset> handle;
    // Whether the completion may still call back; cleared when the record is released.
    std::shared_ptr<bool> completeCallback;
};

class ResourceManager {
public:
    static ResourceManager& Inst();

    template <class T>
    bool Load(std::string_view path, std::shared_ptr<T>& obj);

    template <class T>
    std::shared_ptr<AddressableAnsycData<T>> LoadAsync(
        std::string_view path, std::function<void(std::shared_ptr<T>)> successCallback,
        std::function<void()> failCallback = {});

    // Gives back one reference on the key's entry of that type; with Any, on the one loaded last.
    void UnLoad(std::string_view path, engine::AssetType type = engine::AssetType::Any);
    template <class T>
    void UnLoad(std::string_view path) {
        UnLoad(path, AssetTypeOf<T>::type);
    }
    void UnLoad(const std::shared_ptr<IAssetData>& data) {
        if (data) data->Release();
    }

    // Reads a bundle from "<persistentDataPath>/Android/<file>" when such a copy exists.
    static std::string InternalIdTransformFunc(const engine::BundleInfo& bundle, const std::string& url);

    // References the table holds on the key's entry of that type (0 when absent).
    int ReferenceCount(std::string_view path, engine::AssetType type) const;
    const IAssetData* Entry(std::string_view path, engine::AssetType type) const;
    void ResetForTests();

private:
    ResourceManager();
    using Id = std::pair<std::string, engine::AssetType>;
    struct Slot {
        std::shared_ptr<IAssetData> data;
        uint64_t lastLoad = 0;
    };
    template <class T>
    bool FromTable(const Id& id, std::shared_ptr<T>& obj);
    bool FoundOnlyInBuiltin(std::string_view path, engine::AssetType type, bool& known) const;

    std::map<Id, Slot> assetDic;
    uint64_t loads_ = 0;
};

template <class T>
bool ResourceManager::FromTable(const Id& id, std::shared_ptr<T>& obj) {
    auto it = assetDic.find(id);
    if (it == assetDic.end() || !it->second.data) return false;
    auto& data = it->second.data;
    if (data->Type() == AssetDataEnum::Addressable)
        obj = static_cast<AddressableData<T>*>(data.get())->Result();
    else
        obj = static_cast<ResourceData<T>*>(data.get())->Result();
    data->SetReferenceCount(data->ReferenceCount() + 1);
    it->second.lastLoad = ++loads_;
    return true;
}

template <class T>
bool ResourceManager::Load(std::string_view path, std::shared_ptr<T>& obj) {
    constexpr engine::AssetType type = AssetTypeOf<T>::type;
    Id id{std::string(path), type};
    obj = nullptr;
    if (FromTable(id, obj)) return true;
    auto& store = engine::AssetStore::Instance();
    bool known = false;
    bool builtinOnly = FoundOnlyInBuiltin(path, type, known);
    if (!known) return false;
    if (!builtinOnly) {
        auto handle = store.LoadAsync(path, type);
        handle.WaitForCompletion();
        if (handle.IsValid() && handle.Succeeded() && engine::AssetCast<T>(handle.Result())) {
            obj = engine::AssetCast<T>(handle.Result());
            assetDic[id] = Slot{std::make_shared<AddressableData<T>>(handle), ++loads_};
            return true;
        }
        handle.Release();
    }
    if (auto builtin = engine::AssetCast<T>(store.LoadBuiltin(path, type))) {
        obj = builtin;
        assetDic[id] = Slot{std::make_shared<ResourceData<T>>(builtin), ++loads_};
        return true;
    }
    return false;
}

template <class T>
std::shared_ptr<AddressableAnsycData<T>> ResourceManager::LoadAsync(
    std::string_view path, std::function<void(std::shared_ptr<T>)> successCallback,
    std::function<void()> failCallback) {
    auto record = std::make_shared<AddressableAnsycData<T>>();
    record->handle = engine::AssetStore::Instance().LoadAsync(path, AssetTypeOf<T>::type);
    record->completeCallback = std::make_shared<bool>(true);
    std::shared_ptr<bool> attached = record->completeCallback;
    record->handle.Completed(
        [attached, successCallback = std::move(successCallback),
         failCallback = std::move(failCallback)](engine::AssetHandle<engine::Asset> done) {
            if (!*attached) return;
            if (done.IsValid() && done.Succeeded()) {
                if (auto result = engine::AssetCast<T>(done.Result()); result && successCallback)
                    successCallback(result);
                return;
            }
            if (failCallback) failCallback();
            done.Release();
        });
    return record;
}

// A behaviour that owns what it loads: every key and record it takes is given back by UnLoadAll,
// at the latest when it is destroyed.
class AssetBehaviour : public engine::Behaviour {
public:
    template <class T>
    bool Load(std::string_view path, std::shared_ptr<T>& obj) {
        if (!ResourceManager::Inst().Load(path, obj)) return false;
        LoadedAssetKey.emplace_back(std::string(path), AssetTypeOf<T>::type);
        return true;
    }
    template <class T>
    std::shared_ptr<AddressableAnsycData<T>> LoadAnsyc(
        std::string_view path, std::function<void(std::shared_ptr<T>)> successCallback,
        std::function<void()> failCallback = {}, bool AutoSave = true) {
        auto record =
            ResourceManager::Inst().LoadAsync<T>(path, std::move(successCallback), std::move(failCallback));
        if (AutoSave) LoadedHandle.push_back(record);
        return record;
    }

    virtual void UnLoad(std::string_view path, engine::AssetType type = engine::AssetType::Any);
    virtual void UnLoadAll();
    virtual void UnLoadHandle(const std::shared_ptr<IAssetData>& assetData);

    std::vector<std::pair<std::string, engine::AssetType>> LoadedAssetKey;
    std::vector<std::shared_ptr<IAssetData>> LoadedHandle;
    std::map<std::string, std::shared_ptr<IAssetData>> atlasHandleDic;

protected:
    void OnDestroy() override { UnLoadAll(); }
};

}  // namespace tessavel
