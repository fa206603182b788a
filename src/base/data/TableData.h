#pragma once
// The base of configuration rows, keyed by MainKey (text for a few tables, int for the others).
#include <vector>

#include "base/data/SerializeVector2.h"

namespace tessavel {

template <class K>
struct TableData {
    K MainKey{};
};

struct LevelTableData : TableData<int> {
    int LV = 0;
    int Exp = 0;
    std::vector<SerializeVector2> BingoStraightReward;
    std::vector<SerializeVector2> BingoBiasReward;
    std::vector<SerializeVector2> LevelRewards;
    std::vector<SerializeVector2> RoundRewards;
};

}  // namespace tessavel
