#pragma once
// The board event's small animation templates: the burst where a flight lands, the "+N" pop of the
// bubble game, the point and die flights from a slot to their counters; the per-type object pool
// that reuses bursts, pops and bubbles (three parked at most, parked under the object tagged
// "PoolRootTag"), and the constants the pools and the item columns read.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResourceManager.h"

namespace tessavel {

struct MonopolyConstData {
    static constexpr const char* kSectionPoolRootTag = "SectionPoolRootTag";
    static constexpr const char* kPoolRootTag = "PoolRootTag";
    static constexpr float kTipInterval = 3.0f;
    static constexpr int kGuideDrag2BagTimesOneDay = 3;
    static constexpr int kAttrMaxID = 100;
    static constexpr std::array<int, 6> kNoDetailView{102101, 102102, 102103, 102301, 102302, 102303};
};

// A display object the pool hands out again: AddListener each time it is handed out.
class IRecycleItem {
public:
    virtual ~IRecycleItem() = default;
    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;
    virtual void Recycle(const std::function<void()>& callback) = 0;
};

class UITpl : public AssetBehaviour, public IRecycleItem {
public:
    virtual void Init() {}
    // The size of its rectangle; zero without one.
    engine::Vector2 GetSize() const;
    void AddListener() override;
    void RemoveListener() override {}
    void Recycle(const std::function<void()>& callback) override;

protected:
    void Awake() override { Init(); }
    void OnDestroy() override;
};

class AnimTpl : public UITpl {
public:
    void AddListener() override { UITpl::AddListener(); }
    void RemoveListener() override {}
};

// A skeletal burst ("active" once) that returns itself to its pool when it completes.
class BombAnimTpl : public AnimTpl {
public:
    static constexpr const char* kKey = "Assets/Monopoly/AddressableAsset/RewardItems/Prefabs/BombAnimTpl";
    static constexpr const char* kActive = "active";

    void DoAnim(engine::Vector3 worldPosition);
    void Recycle(const std::function<void()>& callback) override;
};

// "+N" that rises by `offsetMove` while it fades in, fades out and returns itself at 0.7 s.
class NumAnimTpl : public AnimTpl {
public:
    static constexpr const char* kKey = "Assets/Monopoly/AddressableAsset/RewardItems/Prefabs/NumAnimTpl";

    engine::Ref<engine::CanvasGroup> mCG;
    engine::Ref<engine::Text> mNumTxt;
    engine::Vector3 OriginalPos{0, -80, 0};
    engine::Vector3 offsetMove{0, 160, 0};
    engine::Color ExpColor{1, 1, 1, 1};
    engine::Color GoldColor{1, 1, 1, 1};

    void AddListener() override;
    void SetNum(int num);
    void DoAnim();
    void Recycle(const std::function<void()>& callback) override;

protected:
    void OnDestroy() override;

private:
    engine::Sequence seq_;
};

// The flight of one board point from a slot to the progress bar; only the flight marked `isFirst`
// runs the callback. Positions are in `parentContent`'s space.
class MonoployMoneyAnimTpl : public AssetBehaviour {
public:
    void DoMonoployMoneyAnim(engine::Vector3 startPos, float interval, engine::Vector3 endPos,
                             engine::Transform* parentContent, const void* mainUI, bool isFirst,
                             std::function<void()> callback);

protected:
    void OnDestroy() override;

private:
    engine::Routine Fly(engine::Vector3 startPos, float interval, engine::Vector3 endPos, bool isFirst,
                        std::function<void()> callback);
    engine::RoutineHandle routine_;
    engine::Sequence first_, second_;
    engine::Ref<engine::Transform> parent_;
};

// The die's flight to the dice counter: as the point's, scaled to 1, with its own sound.
class MonoployDiceFlyAnim : public engine::Behaviour {
public:
    void DoMonoployDiceAnim(engine::Vector3 startPos, float interval, engine::Vector3 endPos,
                            engine::Transform* parentContent, const void* mainUI, bool isFirst,
                            std::function<void()> callback);

protected:
    void OnDestroy() override;

private:
    engine::Routine Fly(engine::Vector3 startPos, float interval, engine::Vector3 endPos, bool isFirst,
                        std::function<void()> callback);
    engine::RoutineHandle routine_;
    engine::Sequence first_, second_;
    engine::Ref<engine::Transform> parent_;
};

namespace monopolypool {
// The parking parent: the object tagged "PoolRootTag", if any.
engine::Transform* FindPoolRoot();
// Loads a template (counted) by key; null, logged, when it is missing.
std::shared_ptr<engine::Template> LoadTemplate(const std::string& key);
void UnloadTemplate(const std::string& key);
// The quadratic curve's ten points after its start (t = i/10, i = 1..10).
std::vector<engine::Vector3> FlightPath(engine::Vector3 start, engine::Vector3 end);
}  // namespace monopolypool

// One pool per template type (T has a static kKey): at most three objects parked, inactive under
// the pool root; a release with a delayed clear drops the whole pool 3 s later unless a Get comes.
template <class T>
class MonopolyObjectPool {
public:
    static constexpr int kMaxParked = 3;
    static constexpr float kClearDelay = 3.0f;

    static MonopolyObjectPool& Inst() {
        auto& slot = Slot();
        if (!slot) slot.reset(new MonopolyObjectPool());
        return *slot;
    }
    static void Init() { Inst(); }
    static bool Exists() { return static_cast<bool>(Slot()); }

    T* Get(engine::Transform* parent) {
        DelayTaskManager::Instance().CancelAll(&Slot());
        T* obj = nullptr;
        while (!mObjects.empty() && !obj) {
            obj = mObjects.back().get();
            mObjects.pop_back();
        }
        if (obj) {
            if (parent) obj->transform()->SetParent(parent, false);
        } else {
            if (!template_) return nullptr;
            engine::GameObject* go = template_->Instantiate(parent, false);
            obj = go ? go->GetComponent<T>() : nullptr;
            if (!obj) {
                if (go) engine::DestroyImmediate(go);
                LogUtility::LogError(std::string("the pooled template has no part of its kind: ") + T::kKey);
                return nullptr;
            }
        }
        obj->gameObject()->SetActive(true);
        obj->transform()->SetLocalScale({1, 1, 1});
        if (auto* item = dynamic_cast<IRecycleItem*>(obj)) item->AddListener();
        return obj;
    }

    void Release(T* obj) {
        if (!obj) return;
        for (const auto& parked : mObjects)
            if (parked.get() == obj) {
                LogUtility::LogError(std::string("released twice: ") + obj->gameObject()->name());
                return;
            }
        if (static_cast<int>(mObjects.size()) >= kMaxParked) {
            engine::Destroy(obj->gameObject());
            return;
        }
        if (PoolRoot) obj->transform()->SetParent(PoolRoot.get(), false);
        obj->transform()->SetLocalPosition({0, 0, 0});
        obj->gameObject()->SetActive(false);
        mObjects.emplace_back(obj);
    }

    void ReleaseAndDelayClear(T* obj) {
        Release(obj);
        DelayTaskManager& delays = DelayTaskManager::Instance();
        delays.CancelAll(&Slot());
        delays.DelayToDo(kClearDelay, [] { ClearPool(); }, &Slot());
    }

    static void ClearPool() {
        auto& slot = Slot();
        DelayTaskManager::Instance().CancelAll(&slot);
        if (!slot) return;
        for (auto& parked : slot->mObjects)
            if (parked) engine::Destroy(parked->gameObject());
        slot->mObjects.clear();
        if (slot->template_) monopolypool::UnloadTemplate(T::kKey);
        slot.reset();
    }
    static void DebugAddPool() {}

    size_t parkedCount() const { return mObjects.size(); }
    bool hasTemplate() const { return static_cast<bool>(template_); }
    engine::Transform* poolRoot() const { return PoolRoot.get(); }

private:
    MonopolyObjectPool() {
        template_ = monopolypool::LoadTemplate(T::kKey);
        PoolRoot = monopolypool::FindPoolRoot();
    }
    static std::unique_ptr<MonopolyObjectPool>& Slot() {
        static std::unique_ptr<MonopolyObjectPool> inst;
        return inst;
    }

    std::shared_ptr<engine::Template> template_;
    engine::Ref<engine::Transform> PoolRoot;
    std::vector<engine::Ref<T>> mObjects;
};

}  // namespace tessavel
