// Feeds arbitrary text to RewardConfigSet::ParseStr. Whatever set it reads is written back reward by
// reward with ToStr, joined by "|", and must read again to the same items and counts in the same
// order (the written form drops a time carried with a non-zero count and the weight, by design).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/rewards/RewardConfig.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({{"plain", "0_100|1_3|10_5"},
                                     {"timed", "2_0_1800"},
                                     {"weighted", "14_2_0_30|3_0_600_40_9"},
                                     {"holes", "||0_5|abc_5|7|_|3_2147483648"}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessavel::RewardConfigSet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RewardConfigSet set = RewardConfigSet::ParseStr(text);

    std::string written;
    for (std::size_t i = 0; i < set.rewardConfigList.size(); ++i) {
        if (i) written += '|';
        written += set.rewardConfigList[i].ToStr();
    }
    const RewardConfigSet again = RewardConfigSet::ParseStr(written);
    if (again.rewardConfigList.size() != set.rewardConfigList.size()) std::abort();
    for (std::size_t i = 0; i < set.rewardConfigList.size(); ++i) {
        const auto& a = set.rewardConfigList[i];
        const auto& b = again.rewardConfigList[i];
        if (a.itemId != b.itemId || a.rewardCount != b.rewardCount) std::abort();
        if (a.rewardCount == 0 && a.rewardTime > 0 && b.rewardTime != a.rewardTime) std::abort();
    }
    return 0;
}
