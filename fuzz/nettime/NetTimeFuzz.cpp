// Feeds arbitrary bytes to the two readers of outside time texts in NetTime. The first byte picks:
//
//   - even: the stored server time (BaseData.LastServerTime, ParseStored). A time it reads, written
//     in the stored form (FormatStored), reads back as the same time; a text already in that form
//     is written back as itself;
//   - odd: the time service's reply body (ReadReplyTime, then ParseServiceTime as the fetch does).
//     A reply time it reads lies within the calendar and, written in the stored form, reads back
//     to the same second.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamedata/services/NetTime.h"
#include "support/FuzzSupport.h"

namespace {

using tessavel::DateTime;
using tessavel::NetTime;

void CheckStored(std::string_view text) {
    auto t = NetTime::ParseStored(text);
    if (!t) return;
    const std::string written = NetTime::FormatStored(*t);
    auto again = NetTime::ParseStored(written);
    if (!again || *again != *t || NetTime::FormatStored(*again) != written) std::abort();
    if (text.size() == 19 && text[4] == '-' && written != text) std::abort();
}

void CheckReply(const std::string& body) {
    auto text = NetTime::ReadReplyTime(body);
    if (!text) return;
    auto utc = NetTime::ParseServiceTime(*text);
    if (!utc) return;
    if (utc->Year() < 1 || utc->Year() > 9999) std::abort();
    auto stored = NetTime::ParseStored(NetTime::FormatStored(*utc));
    // Whole seconds, floored: times before 1970 count negative milliseconds.
    auto second = [](std::int64_t ms) { return ms / 1000 - (ms % 1000 < 0 ? 1 : 0); };
    if (!stored || second(stored->Milliseconds()) != second(utc->Milliseconds())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"stored_iso.txt", std::string("\x00", 1) + "2026-03-05T14:07:09"},
        // A reply before 1970 with a fraction of a second: its second is floored, not truncated.
        {"reply_before_1970.json", "\x01{\"utc_datetime\":\"1013-12-31T23:59:59.987654Z\",\"dateTime\":\"x\"}"},
        {"stored_general.txt", std::string("\x00", 1) + "03/05/2026 14:07:09"},
        {"stored_leap.txt", std::string("\x00", 1) + "2028-02-29T23:59:59"},
        {"stored_bad_day.txt", std::string("\x00", 1) + "2026-02-30T00:00:00"},
        {"reply_utc.json", "\x01{\"utc_datetime\":\"2026-12-31T23:59:59.987654Z\",\"dateTime\":\"x\"}"},
        {"reply_datetime.json", "\x01{\"dateTime\":\"2026-01-01T00:00:00\"}"},
        {"reply_last_day.json", "\x01{\"utc_datetime\":\"9999-12-31T23:59:59.999Z\"}"},
        {"reply_empty.json", "\x01{\"utc_datetime\":\"\"}"},
        {"reply_array.json", "\x01[1, 2]"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        CheckStored(rest);
    else
        CheckReply(rest);
    return 0;
}
