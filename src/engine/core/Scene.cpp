/*
 * Forwards scene calls to the object World::Get() returns and keeps no state of its own.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    World::Get().RegisterScene(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) { return World::Get().HasScene(name); }

void SceneManager::LoadScene(const std::string& name) { World::Get().RequestScene(name); }

const std::string& SceneManager::activeSceneName() { return World::Get().activeScene(); }

// The pointers are borrowed: the root list's unique_ptrs still own the objects, so a caller must
// neither delete them nor keep them past a scene load. Roots already waiting to be destroyed are
// left out.
std::vector<GameObject*> SceneManager::GetRootGameObjects() {
    std::vector<GameObject*> out;
    for (auto& r : World::Get().roots())
        if (!r->IsDestroyPending()) out.push_back(r.get());
    return out;
}

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    return World::Get().AddSceneLoadedListener(std::move(fn));
}

void SceneManager::RemoveSceneLoadedListener(int id) { World::Get().RemoveSceneLoadedListener(id); }

}  // namespace engine
