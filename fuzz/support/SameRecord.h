#pragma once
// Value equality of two records as their codec declaration (NrbfLayout) sees them: member by
// member, lists in order, maps by key whatever their iteration order, floating-point values bit
// for bit (so a NaN read back counts as the same NaN).
#include <cstring>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace fuzz_support {

template <class T>
bool SameRecord(const T& a, const T& b);

namespace same_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class T>
struct IsSequence : std::false_type {};
template <class E, class A>
struct IsSequence<std::vector<E, A>> : std::true_type {};
template <class E>
struct IsSequence<tessavel::nrbf::Array<E>> : std::true_type {};

template <class T, std::size_t... I>
bool SameMembers([[maybe_unused]] const T& a, [[maybe_unused]] const T& b, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto layout = T::NrbfLayout();
    return (SameRecord(a.*(std::get<I>(layout.members).member), b.*(std::get<I>(layout.members).member)) &&
            ...);
}

}  // namespace same_detail

template <class T>
bool SameRecord(const T& a, const T& b) {
    using namespace same_detail;
    if constexpr (std::is_floating_point_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (tessavel::nrbf::detail::HasLayout<T>) {
        constexpr std::size_t count = std::tuple_size_v<decltype(T::NrbfLayout().members)>;
        return SameMembers(a, b, std::make_index_sequence<count>{});
    } else if constexpr (IsOptional<T>::value) {
        if (a.has_value() != b.has_value()) return false;
        return !a.has_value() || SameRecord(*a, *b);
    } else if constexpr (IsSequence<T>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameRecord(a[i], b[i])) return false;
        return true;
    } else if constexpr (tessavel::nrbf::detail::MapLike<T>) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a) {
            auto other = b.find(key);
            if (other == b.end() || !SameRecord(value, other->second)) return false;
        }
        return true;
    } else {
        return a == b;
    }
}

}  // namespace fuzz_support
