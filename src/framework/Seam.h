#pragma once
// A call from a library into one built on top of it. The caller declares an interface for exactly
// what it asks and a neutral implementation that answers while nothing is installed; the later
// library's class implements the interface, and whoever starts the game installs it. So the lower
// library never names the later class, and the library graph keeps pointing one way.
#include <type_traits>

namespace tessavel {

template <class Interface, class Neutral>
class Seam {
    static_assert(std::is_base_of_v<Interface, Neutral>, "the neutral answer implements the interface");

public:
    // Not owned: the implementation outlives its installation. Null goes back to the neutral one.
    void Install(Interface* implementation) { installed_ = implementation; }
    bool installed() const { return installed_ != nullptr; }

    Interface& get() const { return installed_ ? *installed_ : neutral_; }
    Interface* operator->() const { return &get(); }
    Neutral& neutral() const { return neutral_; }

private:
    Interface* installed_ = nullptr;
    // The neutral answers are the caller's own; asking through a const owner may still use them.
    mutable Neutral neutral_;
};

}  // namespace tessavel
