#pragma once
// Composite formatting: "{0}", "{1:00}", "{0,5}", "{0:F2}", "{{" and "}}", as the game's texts are
// written. Supported formats: custom digit patterns of '0', '#' and '.', and D, F, N with a count.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessavel {

struct FormatArg {
    enum class Kind { Int, UInt, Float, Double, Text, Bool };
    Kind kind = Kind::Text;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0.0;
    std::string_view text;

    FormatArg(bool v) : kind(Kind::Bool), i(v) {}  // NOLINT
    FormatArg(char c) : kind(Kind::Text), text(&ch_, 1), ch_(c) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) : kind(Kind::Int), i(v) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : kind(Kind::UInt), u(v) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : kind(Kind::Int), i(static_cast<int64_t>(v)) {}  // NOLINT
    FormatArg(float v) : kind(Kind::Float), d(v) {}  // NOLINT
    FormatArg(double v) : kind(Kind::Double), d(v) {}  // NOLINT
    FormatArg(std::string_view v) : text(v) {}  // NOLINT
    FormatArg(const std::string& v) : text(v) {}  // NOLINT
    FormatArg(const char* v) : text(v ? std::string_view(v) : std::string_view()) {}  // NOLINT

    FormatArg(const FormatArg& o) : kind(o.kind), i(o.i), u(o.u), d(o.d), text(o.text), ch_(o.ch_) {
        if (o.text.data() == &o.ch_) text = std::string_view(&ch_, 1);
    }
    FormatArg& operator=(const FormatArg&) = delete;

private:
    char ch_ = 0;
};

// Appends `format` filled with `args` to `out`. A placeholder without an argument, or an unmatched
// brace, is written as it stands.
void AppendFormat(std::string& out, std::string_view format, const FormatArg* args, size_t count);

// One value in one format, as "{0:format}" would write it.
void AppendFormatted(std::string& out, const FormatArg& arg, std::string_view format);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    std::string out;
    if constexpr (sizeof...(A) == 0) {
        AppendFormat(out, format, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        AppendFormat(out, format, list, sizeof...(A));
    }
    return out;
}

// The default text of a float or double: the shortest form that reads back to the same value.
std::string FloatText(double value, bool isFloat);

}  // namespace tessavel
