/*
 * Orders two version strings by taking one dot-separated part off the front of each per round and
 * stopping at the first difference.
 */
#include "base/data/ConfigData.h"

#include <cctype>

namespace tessavel {

namespace {
// Both views point into the caller's text, so nothing is copied.
struct Part {
    std::string_view digits;  // leading zeros dropped
    std::string_view rest;
};

// Shortens s by the part it returns. Once s is empty it yields an empty Part, which is how a
// missing part counts as 0.
Part NextPart(std::string_view& s) {
    size_t dot = s.find('.');
    std::string_view piece = s.substr(0, dot);
    s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    size_t n = 0;
    while (n < piece.size() && std::isdigit(static_cast<unsigned char>(piece[n]))) ++n;
    std::string_view digits = piece.substr(0, n);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // Zero becomes an empty run, so "1.0" equals "1".
    if (digits == "0") digits = {};
    return Part{digits, piece.substr(n)};
}

int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
        Part pa = NextPart(a), pb = NextPart(b);
        // Numbers of any length: the longer digit run is larger, then digit by digit.
        if (pa.digits.size() != pb.digits.size()) return pa.digits.size() < pb.digits.size() ? -1 : 1;
        // Lengths are equal here, so text order is numeric order.
        if (int c = pa.digits.compare(pb.digits)) return Sign(c);
        if (int c = pa.rest.compare(pb.rest)) return Sign(c);
    }
    return 0;
}

}  // namespace tessavel
