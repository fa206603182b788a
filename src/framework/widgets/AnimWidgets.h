#pragma once
// Small animated pieces: the padlock over locked buttons, an idle animation every 5 seconds, an
// endless breathing scale, a timer that hides or removes its object, the display base of merge-board
// items built from sections, and the settings of an effect that nothing loads yet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "framework/assets/ResourceManager.h"
#include "framework/ui/UISection.h"

namespace tessavel {

class LockAnim : public engine::Behaviour {
public:
    static constexpr float kUnlockSeconds = 0.667f;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _unlockParticle;

    // Back to locked: particles off, clicks shake again, a pending unlock end is dropped.
    void Init(const std::function<void()>& callback = {});
    void PlayClickAnim();
    void PlayUnlockAnim(std::function<void()> callback);
    void UnlockAnimEnd();
    bool canPlayClick() const { return _canPlayClick; }

protected:
    void Awake() override;

private:
    bool _canPlayClick = true;
    std::function<void()> _unlockCallback;
};

class HangleIdle : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;
    void PlayAnim();

protected:
    void Awake() override;
    void Start() override;
};

class AnimationScale : public engine::Behaviour {
public:
    float scale = 1.2f;
    float speed = 0.5f;  // seconds per half cycle
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
};

class MergeShowTime : public engine::Behaviour {
public:
    float showTIme = 0.0f;
    bool destroy = false;

    void ReStart();
    void SetCallback(std::function<void()> callback);
    void ForceHide();
    void WiatDoTask();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Schedule();
    std::function<void()> _callback;
};

// Lists lent out and given back, standing in for the board-game event's shared list pool until it
// lands. Lists come back empty.
template <class T>
class MonopolyListPool {
public:
    static std::unique_ptr<std::vector<T>> Get() {
        auto& free = FreeLists();
        ++Lent();
        if (free.empty()) return std::make_unique<std::vector<T>>();
        auto list = std::move(free.back());
        free.pop_back();
        return list;
    }
    static void Release(std::unique_ptr<std::vector<T>> list) {
        if (!list) return;
        --Lent();
        list->clear();
        FreeLists().push_back(std::move(list));
    }
    static int& Lent() {
        static int lent = 0;
        return lent;
    }
    static size_t FreeCount() { return FreeLists().size(); }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& FreeLists() {
        static std::vector<std::unique_ptr<std::vector<T>>> free;
        return free;
    }
};

class AssembleItem : public AssetBehaviour {
public:
    using SectionList = std::vector<std::unique_ptr<UISection>>;

    bool IsRecycled = false;
    std::unique_ptr<SectionList> mSections;

    virtual void AddListener();
    // Sections recycled last to first, the list given back; the base does not call `callback`.
    virtual void Recycle(const std::function<void()>& callback);
    virtual void CanMergeLoopEff() {}
    virtual void FadeOutEff() {}
    virtual void HideSections();
    virtual void ShowSections();
    virtual void ShowTip(engine::Vector2 /*dir*/) {}
    virtual void StopTipping() {}
    virtual void RemoveListener() { StopTipping(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReturnSections();
};

class BindParticle : public engine::Behaviour {
public:
    enum class FolderType { MainSceneUI = 0, HelpSceneUI = 1, LevelSceneUI = 2 };
    enum class AppearType { None = 0, Scale = 1, CanvasGroupAlpha = 2 };

    FolderType folder = FolderType::MainSceneUI;
    std::string prefabName;
    AppearType appear = AppearType::None;
    std::string path;

    void OnLoaded(const std::string& path, engine::GameObject* res);
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace tessavel
