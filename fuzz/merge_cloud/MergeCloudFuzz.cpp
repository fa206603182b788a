// Feeds arbitrary bytes, read as a JSON object, to the merge event's cloud restore as the
// downloaded document. Nothing in it may throw or crash; whatever the restore kept, written out
// and restored again onto a new record, writes out the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "events/loop_merge/EventServiceModels.h"
#include "events/loop_merge/NewMergeManager.h"
#include "support/FuzzSupport.h"

namespace {

using Doc = std::unordered_map<std::string, nlohmann::json>;

Doc Written(tessavel::NewMergeServiceModel& model) {
    tessavel::ServiceModelMap map = model.GetNeedSaveToServiceDictAllModelVersion();
    Doc doc(map->begin(), map->end());
    model.RecycleData(std::move(map));
    return doc;
}

void FreshRecord() {
    auto record = std::make_unique<tessavel::NewMergeSaveData>();
    record->Cells.emplace();
    tessavel::NewMergeManager::Instance().SetRecordForTests(std::move(record));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"counts.json", R"({"NewMerge.BoxCount":4,"NewMerge.LevelIndex":"3","NewMerge.HaveShowEnd":true})"},
        {"cells.json",
         R"({"NewMerge.Cells":[{"ItemId":5,"Time":12,"Unlock":true},{}],"NewMerge.SaveCellData":[3]})"},
        {"awards.json",
         R"({"NewMerge.ProgressGiftGetAwardData":{"3":{"NormalGetAward":true},"x":{},"4":1},"NewMerge.UnlockIds":[1,"a",2]})"},
        {"wrong.json",
         R"({"NewMerge.Cells":{},"NewMerge.QipaoIds":"7","NewMerge.HaveShowSaveOverBuyBox":[]})"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json parsed = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!parsed.is_object()) return 0;
    Doc doc;
    for (const auto& [key, value] : parsed.items()) doc.emplace(key, value);

    tessavel::NewMergeServiceModel model;
    FreshRecord();
    model.SaveServiceDataToLocalAllModelVersion(doc);
    const Doc first = Written(model);
    FreshRecord();
    model.SaveServiceDataToLocalAllModelVersion(first);
    if (Written(model) != first) std::abort();
    tessavel::NewMergeManager::Instance().ResetForTests();
    return 0;
}
