#pragma once
// Reading numbers and splitting configuration texts ("1&2&3", "a|b", "7_100") into pooled lists.
// The caller owns a returned list and may give it back to ListCache.
#include <string>
#include <string_view>

#include "base/data/CollectionCaches.h"

namespace tessavel {

class StrU {
public:
    // An optional sign and decimal digits, white space around allowed; otherwise defaultValue.
    static int GetInt(std::string_view str, int defaultValue);
    // Sign, decimal point and exponent, white space around allowed, independent of the locale.
    static float GetFloat(std::string_view str, float defaultValue);

    // Every piece between delimiters, empty ones included; a piece that is not a number gives 0.
    static ListCache::List<int> Split_Str2IntVec(std::string_view str, std::string_view delimit, int defaultValue);
    static ListCache::List<float> Split_Str2FloatVec(std::string_view str, std::string_view delimit, float defaultValue);
    static ListCache::List<std::string> Split_Str2StrVec(std::string_view str, std::string_view delimit,
                                                         std::string_view defaultValue);
};

}  // namespace tessavel
