#pragma once
// Ids of a new player and of this installation.
#include <cstdint>
#include <string>

#include "framework/DateTime.h"

namespace tessavel::GameTools {

// A player id: nine characters that spell the UTC time now (year - 2024, month, day, hour, minute,
// second as one AppConst::CharList letter each, then 999 - millisecond as three digits), followed
// by four random letters so that two players made in the same millisecond differ.
std::string GetRandomId();
// The time part alone, for a given UTC time: GetRandomIdAt(2026-03-05 14:07:09.250) is "235e79749".
std::string GetRandomIdAt(const DateTime& utc);

// A device id: the decimal device-clock timestamp in milliseconds followed by six random digits,
// still one decimal number, so that two installations set up in the same millisecond differ.
std::string NewDeviceId();

}  // namespace tessavel::GameTools
