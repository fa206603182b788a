#pragma once
// Opens panels by name, keeps one open instance per name, puts the newest on top, plays their
// effects and removes them; keeps the back-key stack.
//
//   UIManager::Instance().ShowPanel("SettingsUIPanel", onShown, true);
//   UIManager::Instance().ShowPanelAsync("ShopUIPanel", onShown, true, data, onClosed,
//                                        [](UIPanel* p) { ... });
//   UIManager::Instance().RemovePanel("SettingsUIPanel", onGone, true);
//
// The panel name is the key of the open panels, the name of its scene object and the end of its
// template key "Main/" + name. Panels are drawn in the order they were created, newest on top.
//
// Beyond the plain rules: a failed template load is logged and lets the next request through; a
// synchronous open while an asynchronous one of the same name is pending makes one instance, to
// which the asynchronous request's createComplete is given; a template handle is kept while any
// instance of its name lives; a panel destroyed other than by RemovePanel leaves the open panels
// and the back-key stack.
#include <any>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "framework/Singleton.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

class UIManager : public Singleton<UIManager> {
public:
    using Action = UIPanel::Action;
    using BoolAction = UIPanel::BoolAction;
    using PanelCallback = std::function<void(UIPanel*)>;
    using HandleCallback = std::function<void(const TemplateHandle&)>;

    static constexpr std::string_view kTemplatePrefix = "Main/";

    UIPanel* ShowPanel(const std::string& panelType, Action onComplete = {}, bool withAnim = true,
                       const std::any& data = {}, Action closeCallback = {});
    // The open panel, else a new one from a blocking template load; null (logged) on failure.
    UIPanel* GetPanel(const std::string& panelType);
    // createComplete gets the panel after it has been entered; onFailed runs, after the logged error,
    // when the template cannot be loaded or does not make a panel. A second
    // request for a name still being opened is dropped without any callback: the first one opens it.
    void ShowPanelAsync(const std::string& panelType, Action onComplete = {}, bool withAnim = true,
                        const std::any& data = {}, Action closeCallback = {},
                        PanelCallback createComplete = {}, BoolAction boolCloseCallback = {},
                        Action onFailed = {});
    // On failure (logged) the callback is not called.
    void GetPanelAsync(const std::string& panelType, PanelCallback callback);
    UIPanel* CreatePanel(const std::string& panelType, const engine::Template& panelTemplate);
    void LoadPanelAysnc(const std::string& path, HandleCallback callback);
    // callback runs when the panel is gone, or at once when no such panel is open.
    void RemovePanel(const std::string& panelType, Action callback = {}, bool withAnim = true);
    void RemoveAllPsnelExcept(const std::string& name);
    void RemoveAllPsnelExcept(const std::vector<std::string>& names);

    bool CheckPanelIsShow(const std::string& panelType) const { return _panelDict.count(panelType) != 0; }
    bool InRootPanel() const { return _panelDict.size() == 1; }
    // Only the home panel is open (or it and `ignoreLayerName`).
    bool CheckIsMainSinglePanel(const std::string& ignoreLayerName = {}) const;
    // Only a level panel is open (or it and `ignoreLayerName`).
    bool CheckIsGameSinglePanel(const std::string& ignoreLayerName = {}) const;
    // The open panel of that name, or null; never loads.
    UIPanel* FindPanel(const std::string& panelType) const;
    size_t openPanelCount() const { return _panelDict.size(); }
    // The names of the open panels, in no particular order.
    std::vector<std::string> openPanelNames() const {
        std::vector<std::string> names;
        for (const auto& entry : _panelDict) names.push_back(entry.first);
        return names;
    }
    bool IsLoading(const std::string& panelType) const;

    // The last registered receiver gets the back key. A receiver that is an engine object is
    // dropped from the stack once destroyed; any other must unregister itself.
    void RegisterOnKeyBack(IEscKeyBack* receiver);
    void UnRegisterOnKeyBack(IEscKeyBack* receiver);
    void MoveKeyBackToLast(IEscKeyBack* receiver);
    void MoveKeyBackToFirst(IEscKeyBack* receiver);
    size_t keyBackCount(IEscKeyBack* receiver) const;
    IEscKeyBack* keyBackTop() const;

    void SetRootCanvas(engine::RectTransform* canvas) { _canvasTransform = canvas; }
    bool InitOver() const { return static_cast<bool>(_canvasTransform); }
    engine::RectTransform* rootCanvas() const { return _canvasTransform.get(); }

    // Run once when the main scene's canvas starts (the game's start logic); set by the game.
    void SetCanvasStartLogic(std::function<void()> fn) { _canvasStartLogic = std::move(fn); }
    void RunCanvasStartLogic();

    // The back key, once per frame from the managers' frame driver. It goes to the top receiver
    // with the milliseconds since the last handled press, timed by the device's steady clock; a
    // press in the same millisecond as the last is ignored.
    void Update();
    void Destroy() {}

    // Called by a panel's destroy clean-up.
    void OnPanelDestroyed(UIPanel* panel, const std::string& panelType);
    // Test support: forgets panels, handles (released), the stack and the start logic.
    void ResetForTests();

private:
    friend class Singleton<UIManager>;
    UIManager();

    struct KeyBackEntry {
        IEscKeyBack* receiver;
        engine::Ref<engine::Object> object;  // set when the receiver is an engine object
        bool engineObject;
    };

    static std::string TemplateKey(std::string_view panelType);
    void RequestPanel(const std::string& panelType, PanelCallback callback, Action onFailed);
    void LoadPanel(const std::string& key, HandleCallback callback, Action onFailed);
    UIPanel* CreateFromHandle(const std::string& panelType, const TemplateHandle& handle);
    void FinishRemoval(const std::string& panelType, engine::Ref<UIPanel> panel, Action callback);
    void ReleaseHandleIfUnused(const std::string& panelType);
    bool IsLive(const KeyBackEntry& e) const { return !e.engineObject || static_cast<bool>(e.object); }
    void PruneKeyBackStack();
    bool CheckSingle(std::initializer_list<std::string_view> mains, const std::string& ignoreLayerName) const;

    std::vector<KeyBackEntry> _escKeyBackStack;
    std::optional<int64_t> _lastPressEscTime;  // steady milliseconds
    engine::Ref<engine::RectTransform> _canvasTransform;
    std::unordered_map<std::string, engine::Ref<UIPanel>> _panelDict;
    std::unordered_map<std::string, TemplateHandle> _panelLoaderHandle;
    std::list<std::string> _inLoadingList;
    // Live instances per name, open or closing; a template handle is kept while this is above 0.
    std::unordered_map<std::string, int> _liveInstances;
    // Names removed through RemovePanel whose template waits for the last instance to go.
    std::unordered_set<std::string> _releasePending;
    std::function<void()> _canvasStartLogic;
    SeamName canvasStartLogicSeam_{"UIManager.canvasStartLogic", [this] { return bool(_canvasStartLogic); }};
};

// The behaviour on the main scene's root canvas: registers the canvas panels go under, and runs
// the game's start logic when it starts.
class UIManagerCanvas : public engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::RectTransform> _canvasTransform;
};

}  // namespace tessavel
