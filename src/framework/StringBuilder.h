/*
 * Builds text in one string that the chained methods extend in place. Numbers and placeholder
 * formats are handed to the free functions of StringFormat.h, so a value reads the same whether
 * appended alone or through "{0}". Clearing drops the text but leaves the buffer for the next use.
 */
#pragma once
// A growable text that keeps its capacity when cleared, borrowed from StringBuilderCache.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/StringFormat.h"

namespace tessavel {

class StringBuilder {
public:
    StringBuilder() = default;
    explicit StringBuilder(size_t capacity) { text_.reserve(capacity); }

    StringBuilder& Append(std::string_view s) {
        text_.append(s);
        return *this;
    }
    // A null pointer appends nothing.
    StringBuilder& Append(const char* s) { return Append(std::string_view(s ? s : "")); }
    StringBuilder& Append(const std::string& s) { return Append(std::string_view(s)); }
    StringBuilder& Append(char c) {
        text_ += c;
        return *this;
    }
    StringBuilder& Append(bool b) { return Append(b ? std::string_view("True") : std::string_view("False")); }
    // The empty format selects the default text, so 1.5f adds "1.5".
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>, int> = 0>
    StringBuilder& Append(T v) {
        AppendFormatted(text_, FormatArg(v), {});
        return *this;
    }
    template <class... A>
    StringBuilder& AppendFormat(std::string_view format, const A&... args) {
        // An array cannot have zero elements, so a call without arguments passes null and 0. The
        // format is still scanned: "{{" becomes "{" and "{0}" stays as written.
        if constexpr (sizeof...(A) == 0) {
            tessavel::AppendFormat(text_, format, nullptr, 0);
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            tessavel::AppendFormat(text_, format, list, sizeof...(A));
        }
        return *this;
    }
    StringBuilder& AppendFormatList(std::string_view format, const FormatArg* args, size_t count) {
        tessavel::AppendFormat(text_, format, args, count);
        return *this;
    }
    StringBuilder& Insert(size_t index, std::string_view s) {
        // An index past the end is clamped, because std::string::insert would throw: Insert(10,
        // "x") on "abc" gives "abcx".
        text_.insert(index < text_.size() ? index : text_.size(), s);
        return *this;
    }
    StringBuilder& Clear() {
        text_.clear();
        return *this;
    }

    size_t Length() const { return text_.size(); }
    size_t Capacity() const { return text_.capacity(); }
    const std::string& ToString() const { return text_; }
    // The view points into text_, so it must not be used after the builder is changed or recycled.
    std::string_view View() const { return text_; }

private:
    std::string text_;
};

}  // namespace tessavel
