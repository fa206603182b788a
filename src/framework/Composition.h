#pragma once
// One composed run of the game. Each subsystem exports one register function that takes the
// composition: it installs its answers into the seams of the libraries below it, registers its
// templates, puts its managers' steps in their frame slots, and tells the composition what it needs
// beyond that: the implementations to keep alive, what to do once the game's root behaviour exists,
// its data loads at start-up, and what to undo when the game is decomposed. The game's composition
// function is the ordered list of those register calls.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Signal.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

class Composition {
public:
    struct Folders {
        std::string assets;   // shipped assets
        std::string content;  // generated content, also the default content server
    };
    // `firstScene`: the first scene's start-up machine drives the start-up and gives the root;
    // without it (demos, tests) the composition makes its own root and runs the start-up loads.
    Composition(Folders folders, bool firstScene);
    // Lets go of the subsystems' objects, last made first.
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    const Folders& folders() const { return folders_; }
    bool firstScene() const { return firstScene_; }

    // Names the subsystem whose register function is running; what it adds below is its own.
    void Subsystem(std::string name);
    // The subsystems registered so far, in order.
    const std::vector<std::string>& subsystems() const { return subsystems_; }

    // Keeps an implementation alive for as long as the game stays composed.
    template <class T, class... Args>
    T& Make(Args&&... args) {
        auto holder = std::make_unique<Held<T>>(std::forward<Args>(args)...);
        T& object = holder->object;
        held_.push_back(std::move(holder));
        return object;
    }

    // Run once the game's root behaviour exists, in the order they were added.
    void OnRoot(std::function<void(engine::Behaviour& root)> bind);
    void BindRoot(engine::Behaviour& root);

    // A data load of the start-up; `load` calls its continuation once it is over. The loads run one
    // after the other, in the order they were added.
    using StartLoad = std::function<void(std::function<void()> done)>;
    void AddStartLoad(std::string name, StartLoad load);
    struct NamedLoad {
        std::string subsystem;
        std::string name;
        StartLoad load;
    };
    const std::vector<NamedLoad>& startLoads() const { return loads_; }

    // What a subsystem set beyond its seams (a step, a hook, a callback, a bound root), undone when
    // the game is decomposed.
    void OnDecompose(std::function<void()> undo);
    // A subscription to a lower library's signal, kept until the game is decomposed.
    template <class... A>
    void Subscribe(Signal<A...>& signal, typename Signal<A...>::Handler handler) {
        auto subscription = std::make_shared<Subscription>(signal.Subscribe(std::move(handler)));
        OnDecompose([subscription] { subscription->Reset(); });
    }
    // Runs the undos once, in the order the subsystems registered: the task queue and the frame steps
    // below stop before the subsystems above them let go.
    void Decompose();

private:
    struct HeldBase {
        virtual ~HeldBase() = default;
    };
    template <class T>
    struct Held final : HeldBase {
        template <class... Args>
        explicit Held(Args&&... args) : object(std::forward<Args>(args)...) {}
        T object;
    };

    Folders folders_;
    bool firstScene_;
    std::vector<std::string> subsystems_;
    std::vector<std::unique_ptr<HeldBase>> held_;
    std::vector<std::function<void(engine::Behaviour&)>> roots_;
    std::vector<NamedLoad> loads_;
    std::vector<std::function<void()>> undo_;
};

}  // namespace tessavel
