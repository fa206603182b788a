/*
 * Turns the live events' local state into a flat map of JSON values for the cloud save and puts
 * such a map back. The schedule contributes one id, while the merge event walks kEntries in both
 * directions and finds a getter, setter or collection for each name. A value that cannot be
 * converted is logged by its key and passed over, so one bad field does not stop the rest. Both
 * models work on the managers' singletons, and the merge model needs its record loaded before it
 * reads or writes a field.
 */
#include "events/loop_merge/EventServiceModels.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "framework/LogUtility.h"
#include "progression/ServiceValues.h"

namespace tessavel {

namespace {

using Map = std::unordered_map<std::string, nlohmann::json>;
using service_values::ToBool;

// The pointer looks into the map, so it holds only as long as that entry does. Null means the key
// is missing, which differs from a key stored with a JSON null.
const nlohmann::json* Find(const Map& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Only logs; the caller decides what stays in place. Since it returns void, a void caller can use
// it as its early exit.
void Unreadable(const std::string& key) {
    LogUtility::LogWarning("云端数据无法读取: {0}", key);
}

// Accepts integers, floating numbers and strings holding a whole number, and answers empty for
// booleans, null, arrays and objects. A fraction is cut toward zero, so 3.9 reads 3 and -3.9 reads
// -3.
std::optional<std::int64_t> ToLong(const nlohmann::json& value) {
    // The JSON library counts unsigned numbers as integers too, so they are kept out here; a plain
    // get would turn one above the int64 maximum into a negative number.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // 9223372036854775807 still passes, while 9223372036854775808 is refused because int64
        // cannot hold it.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_float()) {
        // Out of range (or not a number) is unreadable rather than a wrapped value.
        const double d = value.get<double>();
        // The range test is negated because NaN fails both comparisons and so ends in the refusal.
        // The bounds lie a little inside the int64 limits of about 9.223e18, which keeps the cast
        // below defined; 1e19 is refused.
        if (!(d >= -9.2e18 && d <= 9.2e18)) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (value.is_string()) {
        // stoll throws on text that does not begin with a number, such as "abc", and on a number
        // too large for it; both end as unreadable.
        try {
            size_t used = 0;
            const std::string& s = value.get_ref<const std::string&>();
            const long long v = std::stoll(s, &used);
            // The whole text has to be used up: "42" uses 2 of 2 characters and reads 42, while
            // "42x" uses 2 of 3 and is refused.
            if (used == s.size()) return v;
        } catch (...) {
        }
    }
    return std::nullopt;
}

// An int32 field: a value outside its range is unreadable, never wrapped.
std::optional<int> ToInt(const nlohmann::json& value) {
    std::optional<std::int64_t> v = ToLong(value);
    // 2147483647 passes; 2147483648 gets through ToLong but is refused here. The test for an empty
    // result must come first, since the comparisons dereference v.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

// "EarthCount" becomes "NewMerge.EarthCount". Writing and restoring both build their keys here, so
// a changed prefix would leave the keys of stored documents unfound.
std::string Key(const char* field) {
    return std::string(NewMergeServiceModel::kPrefix) + field;
}

// The plain fields, in the document's order. BoxCount and HaveShowSaveOverBuyBox are restored by
// rules of their own.
struct IntField {
    // The bare field name, matched against Entry's name; the prefix appears only in the map's
    // keys.
    const char* name;
    int (NewMergeManager::*get)() const;
    void (NewMergeManager::*set)(int);
};
struct BoolField {
    const char* name;
    bool (NewMergeManager::*get)() const;
    void (NewMergeManager::*set)(bool);
};

// One written key: an int or bool field, or one of the collections.
enum class Kind { Int, Bool, Cells, Ids, Awards };
// The kind decides where the name is looked up: FindInt, FindBool, CellList, IdList or the awards
// map. A name listed under the wrong kind reaches a lookup that does not know it.
struct Entry {
    const char* name;
    Kind kind;
};

// Every key in writing order.
constexpr Entry kEntries[] = {
    {"BoxCount", Kind::Int},
    {"BoxShowCount", Kind::Int},
    {"LevelIndex", Kind::Int},
    {"HaveShowEnd", Kind::Bool},
    {"Cells", Kind::Cells},
    {"HaveUnlockAreaId", Kind::Int},
    {"ShowLineIndex", Kind::Int},
    {"SaveCellData", Kind::Cells},
    {"AutoJumpCellData", Kind::Cells},
    {"EarthCount", Kind::Int},
    {"UnlockIds", Kind::Ids},
    {"GetAwardIds", Kind::Ids},
    {"GetAwardTypes", Kind::Ids},
    {"CowHaveItemCount", Kind::Int},
    {"GuideStep", Kind::Int},
    {"GuideSeedOver", Kind::Bool},
    {"GuideGrassOver", Kind::Bool},
    {"GuideBoxOver", Kind::Bool},
    {"GuideLittleGoldOver", Kind::Bool},
    {"GuideBigGoldOver", Kind::Bool},
    {"GuideQipaoOver", Kind::Bool},
    {"TuJiangClickGuide", Kind::Bool},
    {"EndCanShowIcon", Kind::Bool},
    {"QipaoIds", Kind::Ids},
    {"CurrStageUseMagnetWandCount", Kind::Int},
    {"LockAreaCount", Kind::Int},
    {"JumpOverGuide", Kind::Bool},
    {"HaveBuyProgressVip", Kind::Bool},
    {"ProgressGiftGetAwardData", Kind::Awards},
    {"ProgressAwardCount", Kind::Int},
    {"HaveShowSaveOverBuyBox", Kind::Bool},
    {"BigGuideOverList", Kind::Ids},
    {"BigInGuideList", Kind::Ids},
};

// Answers null for a name without a row, and the callers dereference the result unchecked. An Int
// entry in kEntries therefore needs a row here, except BoxCount, which the callers handle before
// asking.
const IntField* FindInt(std::string_view name) {
    static const IntField fields[] = {
        {"BoxShowCount", &NewMergeManager::BoxShowCount, &NewMergeManager::SetBoxShowCount},
        {"LevelIndex", &NewMergeManager::LevelIndex, &NewMergeManager::SetLevelIndex},
        {"HaveUnlockAreaId", &NewMergeManager::HaveUnlockAreaId, &NewMergeManager::SetHaveUnlockAreaId},
        {"ShowLineIndex", &NewMergeManager::ShowLineIndex, &NewMergeManager::SetShowLineIndex},
        {"EarthCount", &NewMergeManager::EarthCount, &NewMergeManager::SetEarthCount},
        {"CowHaveItemCount", &NewMergeManager::CowHaveItemCount, &NewMergeManager::SetCowHaveItemCount},
        {"GuideStep", &NewMergeManager::GuideStep, &NewMergeManager::SetGuideStep},
        {"CurrStageUseMagnetWandCount", &NewMergeManager::CurrStageUseMagnetWandCount,
         &NewMergeManager::SetCurrStageUseMagnetWandCount},
        {"LockAreaCount", &NewMergeManager::LockAreaCount, &NewMergeManager::SetLockAreaCount},
        {"ProgressAwardCount", &NewMergeManager::ProgressAwardCount, &NewMergeManager::SetProgressAwardCount},
    };
    // The comparison goes by text and not by pointer, since name is a string_view.
    for (const IntField& f : fields)
        if (name == f.name) return &f;
    return nullptr;
}

// The callers count on a hit here as well, so a new Bool entry in kEntries needs its row.
// HaveShowSaveOverBuyBox has an ordinary row; its special rule sits in the restore loop.
const BoolField* FindBool(std::string_view name) {
    static const BoolField fields[] = {
        {"HaveShowEnd", &NewMergeManager::HaveShowEnd, &NewMergeManager::SetHaveShowEnd},
        {"GuideSeedOver", &NewMergeManager::GuideSeedOver, &NewMergeManager::SetGuideSeedOver},
        {"GuideGrassOver", &NewMergeManager::GuideGrassOver, &NewMergeManager::SetGuideGrassOver},
        {"GuideBoxOver", &NewMergeManager::GuideBoxOver, &NewMergeManager::SetGuideBoxOver},
        {"GuideLittleGoldOver", &NewMergeManager::GuideLittleGoldOver,
         &NewMergeManager::SetGuideLittleGoldOver},
        {"GuideBigGoldOver", &NewMergeManager::GuideBigGoldOver, &NewMergeManager::SetGuideBigGoldOver},
        {"GuideQipaoOver", &NewMergeManager::GuideQipaoOver, &NewMergeManager::SetGuideQipaoOver},
        {"TuJiangClickGuide", &NewMergeManager::TuJiangClickGuide, &NewMergeManager::SetTuJiangClickGuide},
        {"EndCanShowIcon", &NewMergeManager::EndCanShowIcon, &NewMergeManager::SetEndCanShowIcon},
        {"JumpOverGuide", &NewMergeManager::JumpOverGuide, &NewMergeManager::SetJumpOverGuide},
        {"HaveBuyProgressVip", &NewMergeManager::HaveBuyProgressVip, &NewMergeManager::SetHaveBuyProgressVip},
        {"HaveShowSaveOverBuyBox", &NewMergeManager::HaveShowSaveOverBuyBox,
         &NewMergeManager::SetHaveShowSaveOverBuyBox},
    };
    for (const BoolField& f : fields)
        if (name == f.name) return &f;
    return nullptr;
}

// Any name but the first two gets the jump list, so a further Cells entry needs its own branch
// here and in RestoreCells, or it would share that list.
NewMergeCellList& CellList(NewMergeManager& m, std::string_view name) {
    if (name == "Cells") return m.GetCells();
    if (name == "SaveCellData") return m.GetSaveCellData();
    return m.GetAutoJumpCellData();
}

// The last return serves BigInGuideList and any name not tested above it; a new Ids entry without
// a branch would read and overwrite that list.
NewMergeIdList& IdList(NewMergeManager& m, std::string_view name) {
    if (name == "UnlockIds") return m.GetUnlockIds();
    if (name == "GetAwardIds") return m.GetGetAwardIds();
    if (name == "GetAwardTypes") return m.GetGetAwardTypes();
    if (name == "QipaoIds") return m.GetQipaoIds();
    if (name == "BigGuideOverList") return m.GetBigGuideOverList();
    return m.GetBigInGuideList();
}

// These names have to match the ones ReadCell looks up; a name changed on one side alone comes
// back as 0 or false.
nlohmann::json CellMap(const NewMergeCellData& c) {
    return nlohmann::json{{"AreaId", c.AreaId},
                          {"CoverCount", c.CoverCount},
                          {"ItemId", c.ItemId},
                          {"Unlock", c.Unlock},
                          {"Time", c.Time},
                          {"GetAwardCount", c.GetAwardCount},
                          {"WaitJumpCount", c.WaitJumpCount}};
}

// Every key is optional: a missing or unreadable number reads 0, a missing flag false.
NewMergeCellData ReadCell(const nlohmann::json& map) {
    NewMergeCellData c;
    // An element that is no object still yields a default cell instead of being dropped, so later
    // cells keep their positions: a cell, the number 5 and a cell make three cells.
    if (!map.is_object()) return c;
    auto i32 = [&](const char* k) -> std::int32_t {
        auto it = map.find(k);
        return it == map.end() ? 0 : ToInt(*it).value_or(0);
    };
    auto flag = [&](const char* k) -> bool {
        auto it = map.find(k);
        return it == map.end() ? false : ToBool(*it).value_or(false);
    };
    c.AreaId = i32("AreaId");
    c.CoverCount = i32("CoverCount");
    c.ItemId = i32("ItemId");
    c.Unlock = flag("Unlock");
    // Time goes through ToLong, since ToInt would refuse anything above 2147483647 and leave 0.
    if (auto it = map.find("Time"); it != map.end()) c.Time = ToLong(*it).value_or(0);
    c.GetAwardCount = i32("GetAwardCount");
    c.WaitJumpCount = i32("WaitJumpCount");
    c.HaveContainInfo = flag("HaveContainInfo");
    return c;
}

void RestoreCells(NewMergeManager& m, const std::string& key, std::string_view name,
                  const nlohmann::json& value) {
    // The type is tested before anything is cleared, so a value of the wrong kind leaves the
    // present cells alone. An empty array is valid and empties the list.
    if (!value.is_array()) return Unreadable(key);
    if (name == "Cells") {
        m.GetCells().clear();
        for (const nlohmann::json& cell : value) m.AddCell(ReadCell(cell));
    } else if (name == "SaveCellData") {
        m.ClearSaveCellData();
        for (const nlohmann::json& cell : value) m.AddSimpleSaveCellData(ReadCell(cell));
    } else {
        m.ClearAutoJumpCellData();
        for (const nlohmann::json& cell : value) m.AddSimpleAutoJumpCellData(ReadCell(cell));
    }
}

void RestoreIds(NewMergeManager& m, const std::string& key, std::string_view name,
                const nlohmann::json& value) {
    if (!value.is_array()) return Unreadable(key);
    NewMergeIdList& list = IdList(m, name);
    list.clear();
    for (const nlohmann::json& id : value) {
        // Ids are judged one by one: from 3, "7" and "x" the list gets 3 and 7, and one warning is
        // logged. Order and duplicates are kept.
        if (std::optional<int> v = ToInt(id))
            list.push_back(*v);
        else
            Unreadable(key);
    }
}

void RestoreAwards(NewMergeManager& m, const std::string& key, const nlohmann::json& value) {
    if (!value.is_object()) return Unreadable(key);
    NewMergeProgressMap& awards = m.GetNewMergeProgressGetAwardDataMap();
    // From here the document replaces the present records whole; an id it does not name is gone
    // afterwards.
    awards.clear();
    for (const auto& [text, record] : value.items()) {
        // Object keys are text, so the key is wrapped as a JSON string to pass through ToInt's
        // string parsing: "12" gives 12, while "1a" is logged and skipped. This reverses the
        // to_string on the writing side.
        std::optional<int> id = ToInt(nlohmann::json(text));
        if (!id || !record.is_object()) {
            Unreadable(key);
            continue;
        }
        // A flag the document lacks reads false.
        auto flag = [&, &record = record](const char* k) {
            auto it = record.find(k);
            return it != record.end() && ToBool(*it).value_or(false);
        };
        NewMergeProgressGetAwardData data;
        data.NormalGetAward = flag("NormalGetAward");
        data.VipGetAward = flag("VipGetAward");
        data.ShowProgressOverAnim = flag("ShowProgressOverAnim");
        // Keys such as "7" and "07" give the same id; the one visited later replaces the earlier.
        awards[*id] = data;
    }
}

}  // namespace

// ---- The schedule ------------------------------------------------------------------------------------

ServiceModelMap LoopActivityServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(1);
    (*map)[kId] = LoopActivityManager::Instance().GetId();
    return map;
}

void LoopActivityServiceModel::SaveServiceDataToLocalAllModelVersion(const Map& map) {
    const nlohmann::json* value = Find(map, kId);
    // A document without the key leaves the running event as it is.
    if (!value) return;
    // A readable id may still change nothing: SetId ignores 0, negative numbers and ids the
    // schedule does not list. A stored 0 therefore does not end the local event.
    if (std::optional<int> id = ToInt(*value))
        LoopActivityManager::Instance().SetId(*id);
    else
        Unreadable(kId);
}

// The map is taken by value and moved on, so the caller gives it up here and must not use it
// afterwards.
void LoopActivityServiceModel::RecycleData(ServiceModelMap map) {
    DictionaryCache::RecycleDictionary(std::move(map));
}

// ---- The merge event -----------------------------------------------------------------------------------

ServiceModelMap NewMergeServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(40);
    NewMergeManager& m = NewMergeManager::Instance();
    // Before the record is loaded no merge key is added, so values that are not the player's
    // progress do not go out as such.
    if (!m.loaded()) return map;
    // Each entry is written whatever its value, zeros and false flags included, so a later restore
    // can also lower a local value.
    for (const Entry& e : kEntries) {
        const std::string key = Key(e.name);
        switch (e.kind) {
            // BoxCount has no row in FindInt, so it must be picked out before the lookup is
            // dereferenced.
            case Kind::Int:
                (*map)[key] =
                    std::string_view(e.name) == "BoxCount" ? m.BoxCount() : (m.*FindInt(e.name)->get)();
                break;
            case Kind::Bool:
                (*map)[key] = (m.*FindBool(e.name)->get)();
                break;
            case Kind::Cells: {
                // Starting from an explicit array makes an empty list go out as an empty array. A
                // default JSON value would be null, which RestoreCells refuses, and the old cells
                // would survive the restore.
                nlohmann::json list = nlohmann::json::array();
                for (const NewMergeCellData& c : CellList(m, e.name)) list.push_back(CellMap(c));
                (*map)[key] = std::move(list);
                break;
            }
            case Kind::Ids:
                (*map)[key] = IdList(m, e.name);
                break;
            case Kind::Awards: {
                // An explicit object for the same reason: with no awards, RestoreAwards must still
                // find an object in order to clear its map.
                nlohmann::json awards = nlohmann::json::object();
                for (const auto& [id, a] : m.GetNewMergeProgressGetAwardDataMap())
                    awards[std::to_string(id)] = {{"NormalGetAward", a.NormalGetAward},
                                                  {"VipGetAward", a.VipGetAward},
                                                  {"ShowProgressOverAnim", a.ShowProgressOverAnim}};
                (*map)[key] = std::move(awards);
                break;
            }
        }
    }
    return map;
}

void NewMergeServiceModel::SaveServiceDataToLocalAllModelVersion(const Map& map) {
    NewMergeManager& m = NewMergeManager::Instance();
    if (!m.loaded()) {
        LogUtility::LogWarning("merge event: a cloud restore before the record was loaded is left out");
        return;
    }
    // The setters run in the order of kEntries, not in the map's, which has no order of its own.
    // Reordering the table changes the sequence in which the manager receives the values.
    for (const Entry& e : kEntries) {
        const std::string key = Key(e.name);
        const nlohmann::json* value = Find(map, key);
        // A key the document lacks keeps its local value, so a document with fewer fields still
        // restores those it has.
        if (!value) continue;
        const std::string_view name = e.name;
        switch (e.kind) {
            case Kind::Int: {
                std::optional<int> v = ToInt(*value);
                if (!v) {
                    Unreadable(key);
                    // This leaves only the switch; the loop goes on with the next key and the
                    // local value stays.
                    break;
                }
                // The count comes back without telling the board.
                if (name == "BoxCount")
                    m.UpdateBoxCountWithoutNotify(*v);
                else
                    (m.*FindInt(name)->set)(*v);
                break;
            }
            case Kind::Bool: {
                std::optional<bool> v = ToBool(*value);
                if (!v) {
                    Unreadable(key);
                    break;
                }
                // The cloud may set the box offer's flag, never clear it.
                if (name == "HaveShowSaveOverBuyBox" && m.HaveShowSaveOverBuyBox()) break;
                (m.*FindBool(name)->set)(*v);
                break;
            }
            case Kind::Cells:
                RestoreCells(m, key, name, *value);
                break;
            case Kind::Ids:
                RestoreIds(m, key, name, *value);
                break;
            case Kind::Awards:
                RestoreAwards(m, key, *value);
                break;
        }
    }
}

void NewMergeServiceModel::RecycleData(ServiceModelMap map) {
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
