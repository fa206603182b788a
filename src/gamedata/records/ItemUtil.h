#pragma once
// Reward lines and the reward texts they are written in: "id_count" parts joined by commas (rewards)
// or by vertical bars (products).
#include <cstdint>
#include <string_view>

#include "base/data/CollectionCaches.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {

struct ItemData {
    std::int32_t itemId = 0;
    std::int32_t itemNum = 0;
    std::int64_t lastTime = 0;

    bool operator==(const ItemData&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<ItemData>("ItemData", nrbf::Member("itemId", &ItemData::itemId),
                                     nrbf::Member("itemNum", &ItemData::itemNum),
                                     nrbf::Member("lastTime", &ItemData::lastTime));
    }
};

class ItemUtil {
public:
    // A pooled list (room for 8) of the comma-separated parts. A part that is not two decimal
    // integers joined by "_" (an empty text is one such part) is logged and skipped.
    static ListCache::List<ItemData> GetItemDatas(std::string_view rewardsStr);
    // The parts between vertical bars, empty ones skipped; bad parts are logged and skipped.
    static ListCache::List<ItemData> GetItemDatasByProductStr(std::string_view productStr);
    // Adds to the first line of that item, else appends one.
    static void AddItemToList(int itemId, int itemNum, std::vector<ItemData>& itemDatas);
    // Items whose count is shown as unlimited once held.
    static bool IsInfiniteItem(int itemType) { return itemType == 3 || itemType == 5 || itemType == 6; }
};

}  // namespace tessavel
