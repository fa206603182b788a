#pragma once
// The short name of a type ("EventManager", not "tessavel::EventManager"), for messages.
#include <string_view>

namespace tessavel {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    // g++: "... [with T = ns::Name; ...]", clang: "... [T = ns::Name]"
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return f;
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    // Drop namespaces, but not the ones inside template arguments.
    size_t depth = 0, cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace tessavel
