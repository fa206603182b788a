/*
 * Implements index access, hashing and text form for the integer, string and float pairs. Each
 * const index operator forwards to the mutable one, so a type's bounds check stands in one place.
 */
#include "base/data/SerializeVector2.h"

#include <stdexcept>

namespace tessavel {

namespace {
// std::hash differs between standard libraries, so this value suits in-memory tables, not stored
// data.
uint32_t TextHash(const std::string& s) { return static_cast<uint32_t>(std::hash<std::string>{}(s)); }
}  // namespace

int& SerializeVector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid SerializeVector2 index!");
}

int SerializeVector2::operator[](int index) const { return const_cast<SerializeVector2&>(*this)[index]; }

int SerializeVector2::GetHashCode() const {
    // Unsigned arithmetic lets the product wrap without undefined behaviour, and * binds before ^:
    // (3, 4) gives 1191 ^ 4 = 1187.
    uint32_t h = static_cast<uint32_t>(x) * 397u ^ static_cast<uint32_t>(y);
    return static_cast<int>(h);
}

std::string SerializeVector2::ToString() const { return std::to_string(x) + "," + std::to_string(y); }

std::string& SerializeStrVector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid SerializeStrVector2 index!");
}

const std::string& SerializeStrVector2::operator[](int index) const {
    return const_cast<SerializeStrVector2&>(*this)[index];
}

int SerializeStrVector2::GetHashCode() const {
    uint32_t h = 8993u + 23u * TextHash(x) + TextHash(y);
    return static_cast<int>(h);
}

float& SerializeFloatVector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid SerializeFloatVector2 index!");
}

float SerializeFloatVector2::operator[](int index) const { return const_cast<SerializeFloatVector2&>(*this)[index]; }

}  // namespace tessavel
