/*
 * Opens, tracks and closes panels made from templates, and passes the Escape key to the topmost
 * registered receiver. An open request first looks in _panelDict, then for a template handle in
 * _panelLoaderHandle, and loads the template only when both fail, either blocking or with a
 * callback. Closing drops the panel from _panelDict at once, runs its exit and then destroys it.
 * OnPanelDestroyed counts the instances down, and once none is left the template is released a
 * frame later. UIManagerCanvas supplies the transform under which panels are created.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/Input.h"
#include "framework/DelayTaskManager.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

namespace {
const SeamOwner kUIManagerSeams([] { UIManager::Instance(); });
}  // namespace

namespace {
// The single-panel checks compare these with the type names used as keys of _panelDict, so a
// renamed panel type has to be changed here as well.
constexpr std::string_view kHomePanel = "HelpGameUIPanel";
constexpr std::string_view kGamePanel = "GameUIPanel";
constexpr std::string_view kRoundGamePanel = "GameForRoundUIPanel";
}  // namespace

UIManager::UIManager() {
    _escKeyBackStack.reserve(16);
    _panelDict.reserve(16);
    _panelLoaderHandle.reserve(16);
}

std::string UIManager::TemplateKey(std::string_view panelType) {
    std::string key(kTemplatePrefix);
    key += panelType;
    return key;
}

// Null covers two cases: no entry, and an entry whose panel has since been destroyed. That is why
// callers erase the key before they create a new panel.
UIPanel* UIManager::FindPanel(const std::string& panelType) const {
    auto it = _panelDict.find(panelType);
    return it == _panelDict.end() ? nullptr : it->second.get();
}

bool UIManager::IsLoading(const std::string& panelType) const {
    return std::find(_inLoadingList.begin(), _inLoadingList.end(), panelType) != _inLoadingList.end();
}

// A panel that is already open is entered again with the new callbacks. When none can be made the
// result is null, and neither onComplete nor closeCallback is called.
UIPanel* UIManager::ShowPanel(const std::string& panelType, Action onComplete, bool withAnim,
                              const std::any& data, Action closeCallback) {
    UIPanel* panel = GetPanel(panelType);
    if (panel) panel->OnEnter(std::move(onComplete), withAnim, data, std::move(closeCallback), {});
    return panel;
}

UIPanel* UIManager::GetPanel(const std::string& panelType) {
    if (UIPanel* open = FindPanel(panelType)) return open;
    _panelDict.erase(panelType);  // a stale entry, if any
    try {
        std::string key = TemplateKey(panelType);
        auto it = _panelLoaderHandle.find(key);
        // A cached handle that is no longer valid cannot yield a template, so it is dropped and
        // the load below starts afresh.
        if (it != _panelLoaderHandle.end() && !it->second.IsValid()) {
            _panelLoaderHandle.erase(it);
            it = _panelLoaderHandle.end();
        }
        if (it == _panelLoaderHandle.end()) {
            TemplateHandle handle = UiServices::Instance().LoadTemplateAsync(key);
            // Blocks the caller until the template is loaded; RequestPanel is the way that does
            // not wait.
            handle.WaitForCompletion();
            if (!handle.Succeeded()) {
                // The error text is taken before Release, while the handle can still be asked for
                // it.
                std::string why = handle.Error();
                // Not stored, so that a later open tries again.
                handle.Release();
                throw std::runtime_error("the template \"" + key + "\" could not be loaded: " + why);
            }
            it = _panelLoaderHandle.emplace(key, handle).first;
        }
        return CreateFromHandle(panelType, it->second);
    } catch (const std::exception& e) {
        LogUtility::LogError(std::string("UIManager.GetPanel ") + panelType + ": " + e.what());
    }
    return nullptr;
}

// Throws instead of returning null, as CreatePanel does; both callers catch, log and turn it into
// their own form of failure.
UIPanel* UIManager::CreateFromHandle(const std::string& panelType, const TemplateHandle& handle) {
    const auto& panelTemplate = handle.Result();
    if (!panelTemplate) throw std::runtime_error("the template of " + panelType + " is empty");
    return CreatePanel(panelType, *panelTemplate);
}

UIPanel* UIManager::CreatePanel(const std::string& panelType, const engine::Template& panelTemplate) {
    engine::GameObject* go = panelTemplate.Instantiate(_canvasTransform.get(), false);
    if (!go) throw std::runtime_error("the template of " + panelType + " could not be instantiated");
    go->SetName(panelType);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
        // The anchors are set last: with zero insets and size, spreading them from 0 to 1 makes
        // the panel fill its parent.
        rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 0, 0);
        rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 0, 0);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
    }
    UIPanel* panel = go->GetComponent<UIPanel>();
    if (!panel) {
        // Nothing tracks this instance yet, so it has to be removed here before the throw or it
        // would stay under the canvas.
        engine::DestroyImmediate(go);
        throw std::runtime_error("the template of " + panelType + " has no UIPanel on its root");
    }
    panel->_panelName = panelType;
    _panelDict[panelType] = panel;
    // Counts instances, not open panels, since one type can have several. If a panel is reopened
    // during its exit animation the count is 2; when the old one is destroyed it drops to 1 and
    // the template stays loaded.
    ++_liveInstances[panelType];
    go->transform()->SetAsLastSibling();
    return panel;
}

void UIManager::ShowPanelAsync(const std::string& panelType, Action onComplete, bool withAnim,
                               const std::any& data, Action closeCallback, PanelCallback createComplete,
                               BoolAction boolCloseCallback, Action onFailed) {
    // A second request for a type that is still loading is dropped whole: none of its callbacks
    // will run.
    if (IsLoading(panelType)) return;
    _inLoadingList.push_back(panelType);
    // Has to run on success and on failure alike. A type left in _inLoadingList would make each
    // later call for it return at the check above.
    auto done = [this, panelType] {
        auto it = std::find(_inLoadingList.begin(), _inLoadingList.end(), panelType);
        if (it != _inLoadingList.end()) _inLoadingList.erase(it);
    };
    RequestPanel(
        panelType,
        [done, onComplete = std::move(onComplete), withAnim, data, closeCallback = std::move(closeCallback),
         createComplete = std::move(createComplete),
         boolCloseCallback = std::move(boolCloseCallback), onFailed](UIPanel* panel) {
            done();
            if (!panel) {
                if (onFailed) onFailed();
                return;
            }
            // OnEnter runs panel code and the caller's callbacks, which may destroy the panel, so
            // the reference is tested again before createComplete gets it.
            engine::Ref<UIPanel> ref(panel);
            panel->OnEnter(onComplete, withAnim, data, closeCallback, boolCloseCallback);
            if (createComplete && ref) createComplete(ref.get());
        },
        [done, onFailed] {
            done();
            if (onFailed) onFailed();
        });
}

// The panel is handed over without OnEnter having been called. On failure the callback does not
// run; the error is only logged.
void UIManager::GetPanelAsync(const std::string& panelType, PanelCallback callback) {
    RequestPanel(panelType, std::move(callback), {});
}

// An open panel or a cached template is served within the call, so the callback may run before
// this returns. Only a missing template makes it wait.
void UIManager::RequestPanel(const std::string& panelType, PanelCallback callback, Action onFailed) {
    if (UIPanel* open = FindPanel(panelType)) {
        if (callback) callback(open);
        return;
    }
    _panelDict.erase(panelType);
    std::string key = TemplateKey(panelType);
    auto it = _panelLoaderHandle.find(key);
    if (it != _panelLoaderHandle.end() && !it->second.IsValid()) {
        _panelLoaderHandle.erase(it);
        it = _panelLoaderHandle.end();
    }
    if (it != _panelLoaderHandle.end()) {
        // Without a callback nobody would receive the panel, so none is created. Such a call just
        // makes sure that the template is loaded.
        if (!callback) return;
        UIPanel* panel = nullptr;
        try {
            panel = CreateFromHandle(panelType, it->second);
        } catch (const std::exception& e) {
            LogUtility::LogError(std::string("UIManager.GetPanelAsync ") + panelType + ": " + e.what());
            if (onFailed) onFailed();
            return;
        }
        // Called outside the try block, so an exception thrown by the callback is not mistaken for
        // a failed creation.
        callback(panel);
        return;
    }
    LoadPanel(
        key,
        [this, panelType, callback, onFailed](const TemplateHandle& handle) {
            if (!callback) return;
            // A synchronous open may have made the panel while this load ran: keep that one.
            if (UIPanel* open = FindPanel(panelType)) {
                callback(open);
                return;
            }
            UIPanel* panel = nullptr;
            try {
                panel = CreateFromHandle(panelType, handle);
            } catch (const std::exception& e) {
                LogUtility::LogError(std::string("UIManager.GetPanelAsync ") + panelType + ": " + e.what());
                if (onFailed) onFailed();
                return;
            }
            callback(panel);
        },
        onFailed);
}

void UIManager::LoadPanelAysnc(const std::string& path, HandleCallback callback) {
    // The path is used as the cache key as it stands. To preload a panel's template it must equal
    // what TemplateKey returns, prefix included.
    LoadPanel(path, std::move(callback), {});
}

void UIManager::LoadPanel(const std::string& key, HandleCallback callback, Action onFailed) {
    TemplateHandle handle = UiServices::Instance().LoadTemplateAsync(key);
    handle.Completed(
        [this, key, callback = std::move(callback), onFailed = std::move(onFailed)](TemplateHandle done) {
            if (!done.Succeeded()) {
                LogUtility::LogError("UIManager: the template \"" + key +
                                     "\" could not be loaded: " + done.Error());
                done.Release();
                if (onFailed) onFailed();
                return;
            }
            // Looked up again on completion because loads of the same key can overlap: nothing
            // marks a key as being loaded, and GetPanel may have stored a handle meanwhile.
            auto it = _panelLoaderHandle.find(key);
            if (it == _panelLoaderHandle.end() || !it->second.IsValid()) {
                _panelLoaderHandle[key] = done;
                if (callback) callback(done);
                return;
            }
            // The first stored handle wins. A different handle for the same key is released, so
            // the cache keeps one per key, and the callback gets the stored one, not the one just
            // released.
            TemplateHandle stored = it->second;
            if (!(stored == done)) done.Release();
            if (callback) callback(stored);
        });
}

void UIManager::RemovePanel(const std::string& panelType, Action callback, bool withAnim) {
    auto it = _panelDict.find(panelType);
    // Nothing is open under this name, so the removal counts as done and the callback runs at
    // once.
    if (it == _panelDict.end() || !it->second) {
        if (it != _panelDict.end()) _panelDict.erase(it);
        if (callback) callback();
        return;
    }
    // The reference is copied before its entry is erased. The entry goes before OnExit, so the
    // type counts as closed during the exit animation, and opening it then creates a new instance.
    engine::Ref<UIPanel> panel = it->second;
    _panelDict.erase(it);
    panel->OnExit([this, panelType, panel,
                   callback = std::move(callback)] { FinishRemoval(panelType, panel, callback); },
                  withAnim);
}

void UIManager::FinishRemoval(const std::string& panelType, engine::Ref<UIPanel> panel, Action callback) {
    // Marked before the object is destroyed, because OnPanelDestroyed schedules the release only
    // when it finds this mark.
    if (_panelLoaderHandle.count(TemplateKey(panelType))) _releasePending.insert(panelType);
    if (UIPanel* p = panel.get()) engine::Destroy(p->gameObject());
    if (callback) callback();
}

void UIManager::ReleaseHandleIfUnused(const std::string& panelType) {
    auto live = _liveInstances.find(panelType);
    // Asked again because a frame has passed since the release was scheduled, and a new instance
    // may be using the template.
    if (live != _liveInstances.end() && live->second > 0) return;
    auto it = _panelLoaderHandle.find(TemplateKey(panelType));
    if (it == _panelLoaderHandle.end()) return;
    // Copied first, since erasing the entry destroys the handle it holds.
    TemplateHandle handle = it->second;
    _panelLoaderHandle.erase(it);
    if (handle.IsValid()) handle.Release();
}

void UIManager::RemoveAllPsnelExcept(const std::string& name) {
    RemoveAllPsnelExcept(std::vector<std::string>{name});
}

void UIManager::RemoveAllPsnelExcept(const std::vector<std::string>& names) {
    auto open = ListCache::GetFreeStringList(static_cast<int>(_panelDict.size()));
    // The names are copied because RemovePanel erases from _panelDict, which would invalidate an
    // iterator running over it.
    for (const auto& [name, panel] : _panelDict) open->push_back(name);
    for (const std::string& name : *open)
        if (std::find(names.begin(), names.end(), name) == names.end()) RemovePanel(name, {}, false);
    ListCache::RecycleStringList(std::move(open));
}

// True when one of `mains` is the only open panel, apart from the ignored one. With GameUIPanel
// and a panel X open, ignoring X gives true and ignoring nothing gives false; a third open panel
// always gives false.
bool UIManager::CheckSingle(std::initializer_list<std::string_view> mains,
                            const std::string& ignoreLayerName) const {
    auto isMain = [&](const std::string& n) {
        return std::find(mains.begin(), mains.end(), n) != mains.end();
    };
    if (_panelDict.size() == 1) return isMain(_panelDict.begin()->first);
    if (ignoreLayerName.empty() || _panelDict.size() != 2 || !_panelDict.count(ignoreLayerName)) return false;
    for (const auto& [name, panel] : _panelDict)
        if (name != ignoreLayerName) return isMain(name);
    return false;
}

bool UIManager::CheckIsMainSinglePanel(const std::string& ignoreLayerName) const {
    return CheckSingle({kHomePanel}, ignoreLayerName);
}

bool UIManager::CheckIsGameSinglePanel(const std::string& ignoreLayerName) const {
    return CheckSingle({kGamePanel, kRoundGamePanel}, ignoreLayerName);
}

void UIManager::RegisterOnKeyBack(IEscKeyBack* receiver) {
    if (!receiver) return;
    // The Ref lets a destroyed engine object be noticed. The flag marks receivers that are not
    // engine objects, whose Ref is empty from the start; these have to unregister before they die,
    // as only a raw pointer is kept.
    auto* object = dynamic_cast<engine::Object*>(receiver);
    _escKeyBackStack.push_back({receiver, engine::Ref<engine::Object>(object), object != nullptr});
}

// Removes one entry, the lowest live one. Registering does not check for duplicates, so a receiver
// registered twice stays on the stack after one call.
void UIManager::UnRegisterOnKeyBack(IEscKeyBack* receiver) {
    auto it = std::find_if(_escKeyBackStack.begin(), _escKeyBackStack.end(),
                           [&](const KeyBackEntry& e) { return e.receiver == receiver && IsLive(e); });
    if (it != _escKeyBackStack.end()) _escKeyBackStack.erase(it);
}

// With A, B, C on the stack, moving A gives B, C, A, and A gets the next key press. A receiver
// that was not registered is added.
void UIManager::MoveKeyBackToLast(IEscKeyBack* receiver) {
    UnRegisterOnKeyBack(receiver);
    RegisterOnKeyBack(receiver);
}

void UIManager::MoveKeyBackToFirst(IEscKeyBack* receiver) {
    if (!receiver) return;
    UnRegisterOnKeyBack(receiver);
    auto* object = dynamic_cast<engine::Object*>(receiver);
    // The front is the bottom of the stack, so this receiver gets the key only when no other live
    // one is left.
    _escKeyBackStack.insert(_escKeyBackStack.begin(),
                            {receiver, engine::Ref<engine::Object>(object), object != nullptr});
}

size_t UIManager::keyBackCount(IEscKeyBack* receiver) const {
    return static_cast<size_t>(
        std::count_if(_escKeyBackStack.begin(), _escKeyBackStack.end(),
                      [&](const KeyBackEntry& e) { return e.receiver == receiver && IsLive(e); }));
}

IEscKeyBack* UIManager::keyBackTop() const {
    for (auto it = _escKeyBackStack.rbegin(); it != _escKeyBackStack.rend(); ++it)
        if (IsLive(*it)) return it->receiver;
    return nullptr;
}

void UIManager::PruneKeyBackStack() {
    std::erase_if(_escKeyBackStack, [this](const KeyBackEntry& e) { return !IsLive(e); });
}

void UIManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Dead entries go first, so that back() below is a live receiver and the stack may turn out
    // empty.
    PruneKeyBackStack();
    if (_escKeyBackStack.empty()) return;
    // Steady time: a wall clock put back (daylight saving, a zone to the west) would drop every
    // press until it caught up with the last one.
    const int64_t now = DeviceClock::Instance().SteadyMilliseconds();
    IEscKeyBack* top = _escKeyBackStack.back().receiver;
    // The receiver is told the time since the last press. Presses at 5000 and 5300 ms pass on 5000
    // and then 300: with no earlier press, the clock reading itself is given. A second press
    // within the same millisecond is dropped.
    const int64_t deltaTime = _lastPressEscTime ? now - *_lastPressEscTime : now;
    if (_lastPressEscTime && deltaTime <= 0) return;
    _lastPressEscTime = now;
    // Called last, as the receiver may close panels and so change the stack.
    top->OnKeyBack(deltaTime);
}

void UIManager::OnPanelDestroyed(UIPanel* panel, const std::string& panelType) {
    if (!panelType.empty()) {
        auto live = _liveInstances.find(panelType);
        if (live != _liveInstances.end() && --live->second <= 0) {
            _liveInstances.erase(live);
            // The last instance is gone: its template goes on the next frame unless a new
            // instance is made meanwhile.
            if (_releasePending.erase(panelType))
                DelayTaskManager::Instance().DoNextFrame(
                    [this, panelType] { ReleaseHandleIfUnused(panelType); });
        }
        auto it = _panelDict.find(panelType);
        // The entry is erased only if it is empty or refers to this very panel. When the type was
        // reopened during the exit, it already points to the newer instance and must stay.
        if (it != _panelDict.end() && (!it->second || it->second.get() == panel)) _panelDict.erase(it);
    }
    // Takes out all entries of this panel, duplicates included, so Escape cannot reach it after
    // its destruction.
    std::erase_if(_escKeyBackStack, [&](const KeyBackEntry& e) { return e.receiver == panel || !IsLive(e); });
}

void UIManager::RunCanvasStartLogic() {
    if (_canvasStartLogic) _canvasStartLogic();
}

void UIManager::ResetForTests() {
    // The handles are released while the map still holds them; clearing it alone would not call
    // Release.
    for (auto& [key, handle] : _panelLoaderHandle)
        if (handle.IsValid()) handle.Release();
    _panelLoaderHandle.clear();
    _panelDict.clear();
    _inLoadingList.clear();
    _liveInstances.clear();
    _releasePending.clear();
    _escKeyBackStack.clear();
    _lastPressEscTime.reset();
    _canvasTransform.reset();
    _canvasStartLogic = nullptr;
}

void UIManagerCanvas::Awake() {
    _canvasTransform = dynamic_cast<engine::RectTransform*>(transform());
    UIManager::Instance().SetRootCanvas(_canvasTransform.get());
}

void UIManagerCanvas::Start() {
    // Runs in Start, after Awake has set the root canvas, so the start logic can already open
    // panels under it.
    UIManager::Instance().RunCanvasStartLogic();
}

}  // namespace tessavel
