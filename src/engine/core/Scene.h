#pragma once
// Scenes are made by builder functions registered under a name. LoadScene frees every root object
// not kept by DontDestroyOnLoad and runs the builder, at the end of the current frame.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    static bool HasScene(const std::string& name);
    // Unknown names are logged and ignored.
    static void LoadScene(const std::string& name);
    static const std::string& activeSceneName();
    static std::vector<GameObject*> GetRootGameObjects();
    // Called after a scene's builder has run.
    static int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
