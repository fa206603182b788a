// Feeds arbitrary bytes as the answer to a cloud document read: the desktop store's reader
// (HttpDocumentStore::ReadFields), then the player's and the flags' cloud models restoring what it
// accepted into fresh records.
//
// Whatever the bytes, nothing throws; every record the restore leaves behind writes and reads back
// as itself; and what the models write from the restored records, restored into fresh ones, makes
// the models write the same document again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "base/data/ItemType.h"
#include "base/nrbf/Nrbf.h"
#include "cloud/FragmentDataServiceModel.h"
#include "cloud/UserDataServiceModel.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/UserData.h"
#include "platform/desktop/account/HttpDocumentStore.h"
#include "support/FuzzSupport.h"
#include "support/SameRecord.h"

namespace {

using namespace tessavel;
using Json = nlohmann::json;

template <class T>
void CheckSaveable(const T& record) {
    auto bytes = nrbf::Write(record);
    if (!bytes) std::abort();
    auto back = nrbf::Read<T>(std::span<const std::uint8_t>(bytes->data(), bytes->size()));
    if (!back || !fuzz_support::SameRecord(record, *back)) std::abort();
}

struct Records {
    std::unique_ptr<UserData> user = std::make_unique<UserData>();
    std::unique_ptr<FragmentData> flags = std::make_unique<FragmentData>();
    Records() { flags->CheckData(); }
};

void Restore(Records& r, const std::unordered_map<std::string, Json>& fields) {
    UserDataServiceModel user([&r] { return r.user.get(); });
    FragmentDataServiceModel flags([&r] { return r.flags.get(); });
    user.SaveServiceDataToLocalAllModelVersion(fields);
    flags.SaveServiceDataToLocalAllModelVersion(fields);
}

// The document the models write from a pair of records.
Json Fields(Records& r) {
    UserDataServiceModel user([&r] { return r.user.get(); });
    FragmentDataServiceModel flags([&r] { return r.flags.get(); });
    Json fields = Json::object();
    for (IServiceModel* model : {static_cast<IServiceModel*>(&user), static_cast<IServiceModel*>(&flags)}) {
        ServiceModelMap map = model->GetNeedSaveToServiceDictAllModelVersion();
        for (const auto& [k, v] : *map) fields[k] = v;
        model->RecycleData(std::move(map));
    }
    return fields;
}

// A document as the models write it from a filled pair of records.
std::string Written() {
    Records r;
    r.user->UserName = "Ada";
    r.user->SetItemCount(ItemType::Gold, 2147483647);
    r.user->SetItemCount(ItemType::Hint, 3);
    r.user->HeadId = 12;
    r.user->HeadFrameId = 1003;
    r.user->HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1003, -1}, {1004, 5000000000}};
    r.user->HeadOwnList = std::vector<HeadFrameSaveData>{{12, -1}};
    r.user->ShowAd = false;
    r.flags->HaveEnterDaily = true;
    r.flags->LimitRemoveAdEndTime = 1798700000000;
    r.flags->UnlockCollectionIdList = std::vector<std::int32_t>{1, 2};
    Json fields = Fields(r);
    fields["SaveData.TimeStamp"] = std::int64_t{1798700000000};
    return Json{{"fields", fields}}.dump();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"written.json", Written()},
        {"empty.json", R"({"fields":{}})"},
        {"wide.json",
         R"({"fields":{"UserData.Gold":99999999999,"UserData.Hint":-99999999999,"FragmentData.LimitRemoveAdEndTime":18446744073709551615}})"},
        {"wrong_types.json",
         R"({"fields":{"UserData.NickName":5,"UserData.HeadFrameList":[{"HeadFrameId":"x"}],"UserData.ShowAd":"no","FragmentData.UnlockCollectionIdList":[1,"2",3.5]}})"},
        {"nested.json", R"({"fields":{"UserData.HeadList":[{"HeadFrameId":1,"EndTime":2,"More":[[[]]]}],"X":{"1":{}}}})"},
        {"no_fields.json", R"({"document":{}})"},
        {"not_json.txt", "{\"fields\":"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto fields = platform::HttpDocumentStore::ReadFields(body);
    if (!fields) return 0;
    Records restored;
    Restore(restored, *fields);
    CheckSaveable(*restored.user);
    CheckSaveable(*restored.flags);
    // Nothing the reader accepts is kept in a form the writer cannot give back.
    const Json written = Fields(restored);
    std::unordered_map<std::string, Json> again;
    for (auto it = written.begin(); it != written.end(); ++it) again.emplace(it.key(), it.value());
    Records second;
    Restore(second, again);
    if (Fields(second) != written) std::abort();
    return 0;
}
