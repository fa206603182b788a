#pragma once
// A call from a library into one built on top of it. The caller declares an interface for exactly
// what it asks; the later library's class implements the interface, and whoever starts the game
// installs it. So the lower library never names the later class, and the library graph keeps
// pointing one way.
//
// A seam may come with a neutral implementation that answers while nothing is installed, for a
// subsystem still to come. A seam whose subsystem has landed has none (Seam<Interface>): asking it
// before anything is installed is a fault, and stops the game with the seam's name.
//
// A seam the game needs is named once, where it is declared: it registers in the SeamRegistry, and
// the composition root reports any that is still unset once start-up is over. Installing the
// neutral answer explicitly (InstallNeutral) counts as set: the game chose it.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessavel {

class SeamRegistry {
public:
    static SeamRegistry& Instance();

    using Id = std::uint64_t;
    // `isSet` is asked at each check; `reset` (may be empty) takes the seam back to nothing
    // installed. The owner removes its entry before it goes away.
    Id Add(std::string name, std::function<bool()> isSet, std::function<void()> reset = {});
    void Remove(Id id);

    // Owners whose seams must be listed even if nothing has made them yet: each is made (its
    // seams register) before a list is taken.
    void AddOwner(std::function<void()> make);

    std::vector<std::string> Names() const;
    std::vector<std::string> Unset() const;
    // Logs one error per unset seam, by name, and answers how many there were.
    int ReportUnset() const;
    // Every seam back to nothing installed, with a fresh neutral answer: the game is decomposed.
    void ResetAll();

    // A seam without a neutral answer was asked while nothing was installed: logs the seam's name
    // and stops the program.
    [[noreturn]] static void AskedUnset(std::string_view name);

private:
    SeamRegistry() = default;
    struct Entry {
        Id id;
        std::string name;
        std::function<bool()> isSet;
        std::function<void()> reset;
    };
    // Owners may be made on any thread.
    mutable std::mutex mutex_;
    void MakeOwners() const;
    std::vector<Entry> entries_;
    std::vector<std::function<void()>> owners_;
    Id next_ = 1;
};

// Registers a seam that is not a Seam<> (a query function, a settings block) for as long as it lives.
class SeamName {
public:
    SeamName(std::string name, std::function<bool()> isSet, std::function<void()> reset = {})
        : id_(SeamRegistry::Instance().Add(std::move(name), std::move(isSet), std::move(reset))) {}
    ~SeamName() { SeamRegistry::Instance().Remove(id_); }
    SeamName(const SeamName&) = delete;
    SeamName& operator=(const SeamName&) = delete;

private:
    SeamRegistry::Id id_;
};

// At namespace scope in the owner's source file: makes the owner (a singleton) before each check, so
// its seams are checked even when nothing else has asked for it.
struct SeamOwner {
    explicit SeamOwner(std::function<void()> make) { SeamRegistry::Instance().AddOwner(std::move(make)); }
};

// The neutral type of a seam that has none: something must be installed before it is asked.
struct NoNeutral {};

template <class Interface, class Neutral = NoNeutral>
class Seam {
    static constexpr bool kHasNeutral = !std::is_same_v<Neutral, NoNeutral>;
    static_assert(!kHasNeutral || std::is_base_of_v<Interface, Neutral>,
                  "the neutral answer implements the interface");

public:
    // An unnamed seam is not checked at start-up (a test's own).
    Seam() = default;
    explicit Seam(std::string name)
        : name_(name),
          id_(SeamRegistry::Instance().Add(std::move(name), [this] { return installed(); }, [this] { Reset(); })) {}
    ~Seam() {
        if (id_) SeamRegistry::Instance().Remove(id_);
    }
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    // Not owned: the implementation outlives its installation. Null goes back to the neutral one,
    // or leaves a seam without one unset.
    void Install(Interface* implementation) { installed_ = implementation; }
    // The neutral answer, chosen on purpose: the seam counts as set.
    void InstallNeutral()
        requires kHasNeutral
    {
        installed_ = &neutral_;
    }
    bool installed() const { return installed_ != nullptr; }
    // Nothing installed, and the neutral answer as it was made (what it counted or kept is gone).
    void Reset() {
        installed_ = nullptr;
        if constexpr (kHasNeutral && std::is_default_constructible_v<Neutral> && std::is_move_assignable_v<Neutral>)
            neutral_ = Neutral{};
    }

    Interface& get() const {
        if (installed_) return *installed_;
        if constexpr (kHasNeutral)
            return neutral_;
        else
            SeamRegistry::AskedUnset(name_.empty() ? std::string_view("(unnamed)") : std::string_view(name_));
    }
    Interface* operator->() const { return &get(); }
    Neutral& neutral() const
        requires kHasNeutral
    {
        return neutral_;
    }

private:
    Interface* installed_ = nullptr;
    // The neutral answers are the caller's own; asking through a const owner may still use them.
    [[no_unique_address]] mutable Neutral neutral_;
    std::string name_;
    SeamRegistry::Id id_ = 0;
};

}  // namespace tessavel
