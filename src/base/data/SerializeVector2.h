#pragma once
// Serializable value pairs of integers, texts and floats, used in records and configuration rows.
// Index 0 is x, index 1 is y; any other index throws std::out_of_range.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tessavel {

struct SerializeVector2 {
    int x = 0;
    int y = 0;

    SerializeVector2() = default;
    SerializeVector2(int x_, int y_) : x(x_), y(y_) {}

    int& operator[](int index);
    int operator[](int index) const;
    bool operator==(const SerializeVector2&) const = default;
    int GetHashCode() const;
    // "x,y", for example "3,4".
    std::string ToString() const;
};

struct SerializeStrVector2 {
    std::string x;
    std::string y;

    SerializeStrVector2() = default;
    SerializeStrVector2(std::string x_, std::string y_) : x(std::move(x_)), y(std::move(y_)) {}

    std::string& operator[](int index);
    const std::string& operator[](int index) const;
    bool operator==(const SerializeStrVector2&) const = default;
    // 8993 + 23 * hash(x) + hash(y), wrapping in 32 bits.
    int GetHashCode() const;
};

struct SerializeFloatVector2 {
    float x = 0.0f;
    float y = 0.0f;

    SerializeFloatVector2() = default;
    SerializeFloatVector2(float x_, float y_) : x(x_), y(y_) {}

    float& operator[](int index);
    float operator[](int index) const;
    bool operator==(const SerializeFloatVector2&) const = default;
};

}  // namespace tessavel

template <>
struct std::hash<tessavel::SerializeVector2> {
    size_t operator()(const tessavel::SerializeVector2& v) const { return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode())); }
};
template <>
struct std::hash<tessavel::SerializeStrVector2> {
    size_t operator()(const tessavel::SerializeStrVector2& v) const {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
