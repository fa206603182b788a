#pragma once
// Null and empty stay apart in a saved record. The stream may hold null wherever the runtime keeps a
// reference: in a text or record member, a list, an array or a map. Declared as std::optional, the
// codec reads a null as nullopt and writes nullopt back as null, "" and a default record as
// themselves, so a file read and written again is the file the runtime writes. Declared plainly, a
// null would read as "" or a default record and be written back as one.
//
// KeepsNulls<T>() holds for a record whose text and record members, at every depth (the records in
// its lists and maps too), are declared std::optional; for one that does not it fails to compile,
// naming the record and the member type. The record files' load and save (gamedata/records) require
// it of every record they store. Entries of lists and arrays and values of maps may be declared
// either way: std::optional where the file may hold a null entry.
#include <tuple>
#include <type_traits>

#include "base/nrbf/Nrbf.h"

namespace tessavel::nrbf {

namespace nulls_detail {

template <class T>
struct Is {
    static constexpr bool optional = false, list = false;
};
template <class X>
struct Is<std::optional<X>> {
    static constexpr bool optional = true, list = false;
    using Inner = X;
};
template <class E, class A>
struct Is<std::vector<E, A>> {
    static constexpr bool optional = false, list = true;
    using Inner = E;
};
template <class E>
struct Is<Array<E>> {
    static constexpr bool optional = false, list = true;
    using Inner = E;
};

// A member the stream may hold as null: a text or a record of reference type.
template <class M>
constexpr bool NullableInStream = std::is_same_v<M, std::string> || detail::RecordClass<M>;

template <class T>
constexpr bool Keeps();

template <class Record, class M>
constexpr bool MemberKeeps() {
    static_assert(!NullableInStream<M>,
                  "a text or record member may be null in a save file: declare it std::optional<...>");
    return Keeps<M>();
}

template <class Record, class Members>
struct AllMembers;
template <class Record, class... Ms>
struct AllMembers<Record, std::tuple<Ms...>> {
    static constexpr bool value = (MemberKeeps<Record, typename Ms::Type>() && ...);
};

template <class T>
constexpr bool Keeps() {
    if constexpr (Is<T>::optional || Is<T>::list) {
        return Keeps<typename Is<T>::Inner>();
    } else if constexpr (detail::MapLike<T>) {
        return Keeps<typename T::mapped_type>();
    } else if constexpr (detail::HasLayout<T>) {
        return AllMembers<T, std::decay_t<decltype(T::NrbfLayout().members)>>::value;
    } else {
        return true;
    }
}

}  // namespace nulls_detail

template <class T>
constexpr bool KeepsNulls() {
    return nulls_detail::Keeps<T>();
}

}  // namespace tessavel::nrbf
