/*
 * Builds player ids from the UTC time and random letters, and device ids from a timestamp and
 * random digits.
 */
#include "persistence/PlayerIds.h"

#include <random>

#include "base/const/AppConst.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"

namespace tessavel::GameTools {

namespace {
// One generator per thread, seeded on that thread's first use, so calls need no lock.
std::mt19937& IdRandom() {
    thread_local std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Values outside the alphabet (a clock outside 2024..2085) are clamped to its ends.
std::string_view Letter(int value) {
    if (value < 0) value = 0;
    if (value >= static_cast<int>(AppConst::CharList.size())) value = static_cast<int>(AppConst::CharList.size()) - 1;
    return AppConst::CharList[static_cast<size_t>(value)];
}
}  // namespace

std::string GetRandomIdAt(const DateTime& utc) {
    std::string id;
    for (int v : {utc.Year() - 2024, utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second()}) id += Letter(v);
    // Counts down: millisecond 0 gives "999" and 999 gives "000", so the width stays three.
    id += Format("{0:000}", 999 - utc.Millisecond());
    return id;
}

std::string GetRandomId() {
    std::string id = GetRandomIdAt(DateTime::UtcNow());
    // Both ends are included, hence the - 1.
    std::uniform_int_distribution<int> letter(0, static_cast<int>(AppConst::CharList.size()) - 1);
    for (int i = 0; i < 4; ++i) id += AppConst::CharList[static_cast<size_t>(letter(IdRandom()))];
    return id;
}

std::string NewDeviceId() {
    std::uniform_int_distribution<int> digits(0, 999999);
    // Padding keeps the width: 42 becomes "000042".
    return std::to_string(TimeUtility::GetTimestamp()) + Format("{0:000000}", digits(IdRandom()));
}

}  // namespace tessavel::GameTools
