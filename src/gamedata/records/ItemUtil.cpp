/*
 * Turns reward texts into item lists and merges items into such lists. Both readers cut the text
 * with ForEachPart and convert each piece with ParsePart, so a bad piece costs one entry and not
 * the whole list.
 */
#include "gamedata/records/ItemUtil.h"

#include <charconv>
#include <optional>
#include <string>

#include "framework/LogUtility.h"

namespace tessavel {

namespace {

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is skipped: "+5" gives 5.
    // Overflow, spaces and trailing characters give nothing.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// One "id_count" part, or nothing (logged) when it is not one.
std::optional<ItemData> ParsePart(std::string_view part, std::string_view whole) {
    // Splits at the first underscore: "3_10_2" becomes "3" and "10_2", and the second fails to
    // parse.
    const size_t bar = part.find('_');
    if (bar != std::string_view::npos) {
        auto id = ParseInt(part.substr(0, bar));
        auto num = ParseInt(part.substr(bar + 1));
        if (id && num) return ItemData{*id, *num, 0};
    }
    LogUtility::LogError("奖励格式错误: \"" + std::string(part) + "\" in \"" + std::string(whole) + "\"");
    return std::nullopt;
}

// Without skipEmpty, "a,,b" gives three parts and an empty text gives one.
template <class Sink>
void ForEachPart(std::string_view text, char separator, bool skipEmpty, Sink sink) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!(skipEmpty && part.empty())) sink(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

ListCache::List<ItemData> ItemUtil::GetItemDatas(std::string_view rewardsStr) {
    auto list = ListCache::GetFreeList<ItemData>(8);
    ForEachPart(rewardsStr, ',', false, [&](std::string_view part) {
        if (auto item = ParsePart(part, rewardsStr)) list->push_back(*item);
    });
    return list;
}

ListCache::List<ItemData> ItemUtil::GetItemDatasByProductStr(std::string_view productStr) {
    // A newly allocated list, not one from the pool.
    auto list = std::make_unique<std::vector<ItemData>>();
    ForEachPart(productStr, '|', true, [&](std::string_view part) {
        if (auto item = ParsePart(part, productStr)) list->push_back(*item);
    });
    return list;
}

void ItemUtil::AddItemToList(int itemId, int itemNum, std::vector<ItemData>& itemDatas) {
    for (ItemData& item : itemDatas) {
        if (item.itemId == itemId) {
            // The existing line keeps its lastTime; an appended line starts with 0.
            item.itemNum += itemNum;
            return;
        }
    }
    itemDatas.push_back(ItemData{itemId, itemNum, 0});
}

}  // namespace tessavel
