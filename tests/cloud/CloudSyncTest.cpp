// The cloud save against the game-services server on loopback, a player signed up through the
// account sheet, under stepped time: marks turned into uploads on the countdown behind the device
// check, the fetch with its summary and decision, the start-up check and the device's claim, the
// account data's deletion, and what every operation tests before it sends anything. Waiting for the
// server steps frames that take no game time, so only the test moves the countdown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AccountFixture.h"
#include "cloud/SyncDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "platform/CloudDocumentStore.h"
#include "platform/GameServices.h"
#include "platform/desktop/account/HttpDocumentStore.h"
#include "server/Documents.h"

namespace tessavel::testing {
namespace {

using Json = nlohmann::json;
using platform::DocumentCommit;
using platform::DocumentRead;
using platform::DocumentWrite;

// Adds nothing to Behaviour. It exists so that a live object can be handed to gdm().Init as its
// behaviour.
struct Root : engine::Behaviour {};

// The desktop store with a window on what the game sends: every read's path and commit's writes,
// and a hook that runs as a commit is sent (after the document was made).
class WatchedStore final : public platform::ICloudDocumentStore {
public:
    // Keeps only a reference, so the inner store has to outlive this one. TearDown therefore
    // resets store_ before http_.
    explicit WatchedStore(platform::ICloudDocumentStore& inner) : inner_(inner) {}
    void Read(const std::string& path, ReadDone done) override {
        reads.push_back(path);
        inner_.Read(path, std::move(done));
    }
    // The batch is recorded before the hook runs and before anything is sent, so `commits` counts
    // attempts: a commit that then fails is in it too. The hook runs between the record and the
    // real send, so a base address it changes applies to this very commit, and a mark it makes
    // falls after the document's contents were fixed.
    void Commit(std::vector<DocumentWrite> writes, CommitDone done) override {
        commits.push_back(writes);
        // A hook may take itself away: it runs from a copy.
        if (auto hook = beforeCommit) hook(writes);
        // afterCommit runs ahead of the game's own callback. Whatever a hook changed for this
        // commit is thus put back before the game can react to the answer by sending something
        // else.
        inner_.Commit(std::move(writes), [this, done](const DocumentCommit& c) {
            if (auto hook = afterCommit) hook();
            done(c);
        });
    }
    // The AllModel documents set so far.
    std::vector<platform::DocumentFields> Uploads() const {
        std::vector<platform::DocumentFields> sets;
        for (const auto& batch : commits)
            for (const DocumentWrite& w : batch)
                if (w.op == DocumentWrite::Op::Set && w.path.ends_with("/AllModel")) sets.push_back(w.fields);
        return sets;
    }
    std::vector<std::string> reads;
    std::vector<std::vector<DocumentWrite>> commits;
    std::function<void(const std::vector<DocumentWrite>&)> beforeCommit;
    std::function<void()> afterCommit;

private:
    platform::ICloudDocumentStore& inner_;
};

// A model that notes when it is restored and what it was given.
class NotedModel final : public IServiceModel {
public:
    // Both models of a test write into one shared `order` vector, which is how the restore order
    // between them becomes visible. The vector is held by reference, so it must be declared before
    // the models.
    NotedModel(std::string name, std::vector<std::string>& order) : name_(std::move(name)), order_(order) {}
    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override {
        auto map = DictionaryCache::GetFreeDictionary<std::string, Json>(4);
        (*map)[name_ + ".Value"] = value;
        return map;
    }
    // The name is noted even when the map has no field for this model, so `order` shows that the
    // restore was called, and `value` shows whether it found its data. With the name "HelpGame"
    // the field looked up is "HelpGame.Value".
    void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, Json>& map) override {
        order_.push_back(name_);
        if (auto it = map.find(name_ + ".Value"); it != map.end()) value = it->second.get<int>();
    }
    void RecycleData(ServiceModelMap map) override { DictionaryCache::RecycleDictionary(std::move(map)); }
    int value = 0;

private:
    std::string name_;
    std::vector<std::string>& order_;
};

// Only the banner's removal matters to these tests, so it is counted and the rest does nothing.
// The count tells a removal apart from an ad flag that was already off.
class BannerAds final : public IAds {
public:
    void Init(engine::Behaviour*) override {}
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return 0; }
    void DestroyBannerAndInt() override { ++destroyed; }
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
    int destroyed = 0;
};

// Either callback sets `answered`. A success fills `summary` and perhaps `decision`, a failure
// fills `code` and `message`, so an empty `summary` means the fetch failed. The decision is kept
// as a value so that a test can call it late, twice, or after another fetch.
struct Fetch {
    bool answered = false;
    std::optional<SyncDataManager::Summary> summary;
    SyncDataManager::Decision decision;
    int code = 0;
    std::string message;
};

class CloudSyncTest : public AccountTest {
public:  // the case tables reach the fixture through a reference
    void SetUp() override {
        previousLevel_ = LogUtility::Level;
        LogUtility::Level = LogLevel::Normal;
        // The sink goes in before the base fixture starts, so lines from its set-up are caught as
        // well. The lock covers lines that arrive from a thread other than the test's.
        previousSink_ = engine::Debug::SetSink([this](engine::LogType, std::string_view line) {
            std::lock_guard lock(logMutex_);
            logs_.emplace_back(line);
        });
        AccountTest::SetUp();
        if (HasFatalFailure()) return;
        platform::GameServices::SetBase(base_);
        platform::HttpDocumentStoreSettings s;
        s.secrets = secrets_.get();
        // The address is given as a function over base_, not as a fixed string. FailNextCommit and
        // the failing read rely on this: they change base_ and the store's requests go elsewhere,
        // while the address given to GameServices, which stands for having a network, is left as
        // it was.
        s.base = [this] { return base_; };
        s.sessionRefused = [this] { auth_->SessionRefused(); };
        http_ = std::make_unique<platform::HttpDocumentStore>(s);
        store_ = std::make_unique<WatchedStore>(*http_);
        platform::CloudDocumentStore::Install(store_.get());
        root_ = engine::GameObject::Create("Root")->AddComponent<Root>();
        gdm().Init(engine::Ref<engine::Behaviour>(root_));
        AppServices::Instance().SetAds(&ads_);
        // Each stepped frame drives the cloud save with that frame's delta. A frame of zero length
        // therefore still runs Update and lets work move on, but takes nothing off the countdown.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::SyncDataManager,
                                               [] { Sync().Update(engine::Time::deltaTime()); });
        NewRun();
    }
    // The order matters. The frame step goes first so that no frame reaches the cloud save while
    // it is taken down, then the cloud save is reset and uninstalled while the store it uses still
    // exists. The log sink is put back last, so the base fixture's own teardown still writes to
    // logs_, which is alive until the fixture is destroyed.
    void TearDown() override {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::SyncDataManager, nullptr);
        Sync().ResetForTests();
        GameDataServices::Instance().SetCloudSave(nullptr);
        AppServices::Instance().SetAds(nullptr);
        platform::CloudDocumentStore::Install(nullptr);
        platform::GameServices::SetBase("");
        store_.reset();
        http_.reset();
        AccountTest::TearDown();
        engine::Debug::SetSink(previousSink_);
        LogUtility::Level = previousLevel_;
    }

    static SyncDataManager& Sync() { return SyncDataManager::Instance(); }

    // The app started again on this device: the managers as a new process has them, the cloud
    // save installed and sign-in started (which registers the models).
    void NewRun() {
        NewStart();
        Sync().ResetForTests();
        GameDataServices::Instance().SetCloudSave(&Sync());
        accounts().SetCloudData(&Sync());
        accounts().InitAuth();
    }
    // A player signed up through the sheet, their device's claim written, uploads on.
    void SignedUpAndClaimed(const std::string& name) {
        SignUp(name);
        if (HasFatalFailure()) return;
        Claim();
    }
    void Claim() {
        bool claimed = false;
        // Counted before the claim is sent, so that SettleClaim waits for this claim and not for
        // one from an earlier run.
        const size_t before = DeviceClaims();
        gdm().SendDeviceInfoToServer([&] { claimed = true; });
        ASSERT_TRUE(SettleClaim(before));
        ASSERT_TRUE(claimed);
        // Uploads are switched on only after the claim has settled, including its second of game
        // time. A request made earlier thus stays waiting, and the first frame after Claim is the
        // first that may serve it.
        Sync().SetCanSyncData(true);
    }
    // The Device documents this device has sent.
    size_t DeviceClaims() const {
        size_t n = 0;
        for (const auto& batch : store_->commits)
            for (const DocumentWrite& w : batch)
                if (w.op == DocumentWrite::Op::Set && w.path.ends_with("/Device")) ++n;
        return n;
    }
    // Until a claim sent after `before` others has its answer, and the second after which the
    // claim's routine looks at it.
    bool SettleClaim(size_t before) {
        if (!Settle([&] { return DeviceClaims() > before && !http_->busy(); })) return false;
        frames_.StepSeconds(1.0f, 0.1f);
        return true;
    }
    // Frames that take no game time until `done`: the server's own pace, the countdown standing.
    bool Settle(const std::function<bool()>& done) { return StepUntil(done, 0.0f); }
    // Until nothing the cloud save sent is still on its way.
    bool SettleAll() {
        return Settle([&] { return !http_->busy() && !Sync().lockSync(); });
    }
    // Game time in frames of a quarter second (below the frame time's cap), each followed by the
    // server's answers.
    void Seconds(int seconds) {
        for (int i = 0; i < 4 * seconds; ++i) {
            frames_.Step(0.25f);
            ASSERT_TRUE(SettleAll());
        }
    }

    std::string UserId() const { return accounts().UserId; }
    // Reads the server's store directly, so it adds nothing to the recorded reads and cannot
    // disturb a check that nothing was sent. No document gives nullopt.
    std::optional<Json> ServerDocument(const std::string& name) {
        auto text = server_->store().GetDocument(server::DocPath{UserId(), name});
        if (!text) return std::nullopt;
        return Json::parse(*text);
    }
    // Writes past the game's store, which lets a test play another device: the game learns of the
    // document only when it reads it, and `commits` does not grow.
    void WriteOnServer(const std::string& name, const Json& fields) {
        server_->store().Commit({server::DocWrite{server::DocWrite::Op::Set, {UserId(), name}, fields.dump()}},
                                server_->Now());
    }
    // Makes one commit fail on its way. The hook lets commits to other documents through,
    // comparing only the first write's path. On a match it removes itself, saves base_ and points
    // it at a loopback port where no server is expected, so the send that follows fails.
    // afterCommit restores the address before the game hears of the failure, so a retry reaches
    // the real server.
    void FailNextCommit(const std::string& documentName) {
        store_->beforeCommit = [this, documentName](const std::vector<DocumentWrite>& writes) {
            if (writes.empty() || !writes.front().path.ends_with("/" + documentName)) return;
            store_->beforeCommit = nullptr;
            kept_ = base_;
            base_ = "http://127.0.0.1:1";
            store_->afterCommit = [this] {
                base_ = kept_;
                store_->afterCommit = nullptr;
            };
        };
    }
    // The callbacks write into the local `f` by reference, which is why the wait happens here,
    // before `f` is returned. The decision is handed back without being taken, so the fetched data
    // stays queued until the test decides.
    Fetch FetchNow() {
        Fetch f;
        Sync().GetDataFromServiceInOneDoc(
            [&f](const SyncDataManager::Summary& summary, SyncDataManager::Decision decision) {
                f.answered = true;
                f.summary = summary;
                f.decision = std::move(decision);
            },
            [&f](int code, const std::string& message) {
                f.answered = true;
                f.code = code;
                f.message = message;
            });
        EXPECT_TRUE(Settle([&] { return f.answered; }));
        return f;
    }
    // Matches any part of a line, so a test may give just the start of a message or leave out a
    // prefix. Lines pile up over the whole test; where a case must produce its own line, ClearLogs
    // runs first.
    bool Logged(const std::string& line) const {
        std::lock_guard lock(logMutex_);
        for (const std::string& l : logs_)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    void ClearLogs() {
        std::lock_guard lock(logMutex_);
        logs_.clear();
    }
    static int Gold() { return player().GetItemCount(ItemType::Gold); }
    // A change of the player's coins, marked as every change of them is.
    static void SetGold(int gold) { player().UpdateItemCount(ItemType::Gold, gold - Gold(), false, true, 0); }

    std::unique_ptr<platform::HttpDocumentStore> http_;
    std::unique_ptr<WatchedStore> store_;
    Root* root_ = nullptr;
    BannerAds ads_;
    std::string kept_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logs_;
    engine::Debug::Sink previousSink_;
    LogLevel previousLevel_ = LogLevel::Normal;
};

// ---- Upload timing -----------------------------------------------------------------------------------

TEST_F(CloudSyncTest, TenChangesInAMinuteMakeOneUploadThreeHundredSecondsAfterTheFirst) {
    SignedUpAndClaimed("ada");
    if (HasFatalFailure()) return;
    ASSERT_LE(Sync().syncLeftTime(), 0.0f) << "no countdown before the first mark";
    for (int i = 1; i <= 10; ++i) {
        SetGold(1000 + i);
        ASSERT_TRUE(Sync().dayDirty()) << "the player's record marks the cloud save";
        // Nine waits of 6 seconds put the tenth change 54 seconds after the first. The mark starts
        // the countdown and later marks leave it alone, so the upload is due at 300 seconds, not
        // at 354.
        if (i < 10) Seconds(6);
    }
    // 54 + 245 reaches second 299, one short of the tick. The next single second crosses it, and
    // the upload carries 1010, the last of the ten values. The empty list of reads shows that the
    // device check, too, waits for the tick.
    Seconds(299 - 54);
    EXPECT_TRUE(store_->Uploads().empty()) << "nothing before the countdown ends";
    EXPECT_TRUE(store_->reads.empty());
    Seconds(1);
    ASSERT_EQ(store_->Uploads().size(), 1u);
    EXPECT_EQ(store_->Uploads()[0].at("UserData.Gold"), 1010);
    const std::optional<Json> stored = ServerDocument("AllModel");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("UserData.Gold"), 1010);
    EXPECT_TRUE(stored->contains("SaveData.TimeStamp"));
    EXPECT_TRUE(Logged("数据同步 向服务器同步本地数据成功:" + UserId()));
    EXPECT_FALSE(Sync().dayDirty());

    // Without a mark the countdown's ticks upload nothing and start it again, for ever.
    const size_t reads = store_->reads.size();
    // Two full countdowns pass with no mark, ending on a tick at second 900. The change made then
    // goes out 300 seconds later.
    Seconds(600);
    EXPECT_EQ(store_->Uploads().size(), 1u);
    EXPECT_EQ(store_->reads.size(), reads) << "not even the device is checked";
    EXPECT_GT(Sync().syncLeftTime(), 0.0f) << "the countdown runs on";
    SetGold(2000);
    Seconds(300);
    ASSERT_EQ(store_->Uploads().size(), 2u) << "the next mark goes at the running countdown's tick";
    EXPECT_EQ(ServerDocument("AllModel")->at("UserData.Gold"), 2000);
}

TEST_F(CloudSyncTest, SyncNowUploadsOnTheNextFrameOnlyWhenAllowedAndIdle) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    // Not claimed yet in this run: uploads are off, the mark waits.
    Sync().SetDirtyAndSyncNow();
    Seconds(5);
    EXPECT_TRUE(store_->reads.empty());
    EXPECT_TRUE(Sync().dayDirty());

    Claim();
    if (HasFatalFailure()) return;
    // One short frame is stepped without settling, so the test can see the lock while the device
    // check is still under way. Settling first would hide it.
    frames_.Step(1.0f / 60);
    EXPECT_TRUE(Sync().lockSync()) << "the check starts on the next frame";
    ASSERT_TRUE(SettleAll());
    ASSERT_EQ(store_->Uploads().size(), 1u);

    // One upload in flight: a purchase's request waits for it, and goes at the next tick.
    store_->beforeCommit = [](const std::vector<DocumentWrite>&) {
        SetGold(555);
        Sync().SetDirtyAndSyncNow();
    };
    SetGold(444);
    Sync().SetDirtyAndSyncNow();
    frames_.Step(1.0f / 60);
    ASSERT_TRUE(SettleAll());
    // The hook does not remove itself, so it has to go before the next tick. Otherwise the third
    // upload would run it too and ask for yet another.
    store_->beforeCommit = nullptr;
    ASSERT_EQ(store_->Uploads().size(), 2u) << "no second upload while one is in flight";
    EXPECT_EQ(store_->Uploads()[1].at("UserData.Gold"), 444);
    Seconds(300);
    ASSERT_EQ(store_->Uploads().size(), 3u);
    EXPECT_EQ(ServerDocument("AllModel")->at("UserData.Gold"), 555);
}

TEST_F(CloudSyncTest, AChangeDuringAnUploadAndAFailedUploadGoWithTheNextTick) {
    SignedUpAndClaimed("ada");
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        std::function<void(CloudSyncTest&)> arm;  // before the upload is sent
        // With a value, the server must end up with the change made in flight (321). Without one,
        // it must end up with the value whose first upload failed.
        std::optional<int> later;                 // gold on the server after the next tick; none: what was sent
    };
    const Case cases[] = {
        {"a change made while the upload is in flight",
         [](CloudSyncTest& t) {
             t.store_->beforeCommit = [&t](const std::vector<DocumentWrite>&) {
                 t.store_->beforeCommit = nullptr;
                 SetGold(321);
             };
         },
         321},
        {"the upload fails", [](CloudSyncTest& t) { t.FailNextCommit("AllModel"); }, std::nullopt},
    };
    int gold = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGold(++gold);
        const int sent = gold;
        // Uploads are counted from here because the recorded list grows over both cases. A failed
        // attempt counts as well, so each case adds two: the one sent now and the one at the next
        // tick.
        const size_t before = store_->Uploads().size();
        c.arm(*this);
        Sync().SetDirtyAndSyncNow();
        Seconds(1);
        ASSERT_EQ(store_->Uploads().size(), before + 1);
        EXPECT_EQ(store_->Uploads().back().at("UserData.Gold"), sent);
        EXPECT_TRUE(Sync().dayDirty()) << "the mark stands for what the upload did not carry";
        Seconds(300);
        ASSERT_EQ(store_->Uploads().size(), before + 2) << "sent again at the next tick";
        const int expected = c.later.value_or(sent);
        EXPECT_EQ(ServerDocument("AllModel")->at("UserData.Gold"), expected);
        EXPECT_FALSE(Sync().dayDirty());
        // Keeps `gold` equal to what the player holds, so the next case's ++gold is a real change:
        // after the first case it is 321, and the second sends 322.
        gold = expected;
    }
    EXPECT_TRUE(Logged("数据同步 向服务器同步本地数据失败:" + UserId()));
}

// ---- Device --------------------------------------------------------------------------------------------

TEST_F(CloudSyncTest, TheDeviceCheckAnswersByTheIdTheDeviceDocumentHolds) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    // `allowed` is the answer given to the caller, and `canSyncAfter` the lasting switch for
    // uploads. They differ in the last case: another device's id with `forbid` off answers false
    // and still leaves uploads on.
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // none: no Device document
        bool forbid;
        bool allowed;
        bool canSyncAfter;
        const char* line;
    };
    const std::string own = player().GetDeviceId();
    const Case cases[] = {
        {"no document", std::nullopt, true, true, true, "数据同步 服务器没有设备id数据"},
        {"an empty id", std::string(), true, true, true, "数据同步 服务器没有设备id数据"},
        {"this device's id", own, true, true, true, "数据同步 设备相同"},
        {"another id, forbidding", std::string("1798700000000"), true, false, false,
         "数据同步 设备不同，当前设备不会再同步数据了"},
        {"another id, not forbidding", std::string("1798700000000"), false, false, true, "数据同步 设备不同"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLogs();
        if (c.stored) {
            WriteOnServer("Device", {{"Device.Id", *c.stored}});
        } else {
            server_->store().Commit({server::DocWrite{server::DocWrite::Op::Delete, {UserId(), "Device"}, {}}},
                                    server_->Now());
        }
        // The switch starts at the opposite of the expected result, so a check that left it
        // untouched would fail the case.
        Sync().SetCanSyncData(!c.canSyncAfter);
        std::optional<bool> allowed;
        Sync().CheckServerDevice([&](bool a) { allowed = a; }, c.forbid);
        ASSERT_TRUE(Settle([&] { return allowed.has_value(); }));
        EXPECT_EQ(*allowed, c.allowed);
        EXPECT_EQ(Sync().canSyncData(), c.canSyncAfter);
        EXPECT_TRUE(Logged(std::string("数据同步 开始检测设备id!:") + UserId()));
        EXPECT_TRUE(Logged(c.line));
    }
}

TEST_F(CloudSyncTest, AnotherDevicesClaimStopsUploadsForTheRunUntilThisDeviceStartsAgain) {
    SignedUpAndClaimed("ada");
    if (HasFatalFailure()) return;
    SetGold(700);
    Sync().SetDirtyAndSyncNow();
    Seconds(1);
    ASSERT_EQ(store_->Uploads().size(), 1u);

    // Another device signs in and claims the account.
    WriteOnServer("Device", {{"Device.Id", "1798700000000"}});
    SetGold(701);
    Seconds(300);
    EXPECT_EQ(store_->Uploads().size(), 1u) << "refused by the device check";
    EXPECT_FALSE(Sync().canSyncData());
    EXPECT_TRUE(Logged("数据同步 设备不同，当前设备不会再同步数据了"));
    const size_t reads = store_->reads.size();
    SetGold(702);
    Sync().SetDirtyAndSyncNow();
    // Three countdowns long, so both the immediate request and the regular ticks had their chance.
    // The unchanged number of reads shows that the check itself is no longer made.
    Seconds(900);
    EXPECT_EQ(store_->reads.size(), reads) << "nothing more is tried in this run";
    EXPECT_EQ(store_->Uploads().size(), 1u);
    EXPECT_TRUE(Sync().dayDirty()) << "the marks still accumulate";
    EXPECT_EQ(ServerDocument("AllModel")->at("UserData.Gold"), 700);

    // The next start of this device claims the account again, and the next mark uploads.
    NewRun();
    bool over = false;
    const size_t claims = DeviceClaims();
    Sync().CheckSyncAccountData([&] { over = true; });
    ASSERT_TRUE(SettleClaim(claims));
    EXPECT_TRUE(over);
    EXPECT_TRUE(Sync().canSyncData());
    EXPECT_EQ(ServerDocument("Device")->at("Device.Id"), player().GetDeviceId());
    // The new run has no mark, as the reset dropped the old one, so the test sets it. The player's
    // 702 outlived the restart, and the cloud's 700 was not taken over it by the start-up check.
    Sync().SetDirty();
    Seconds(300);
    ASSERT_EQ(store_->Uploads().size(), 2u);
    EXPECT_EQ(ServerDocument("AllModel")->at("UserData.Gold"), 702);
}

// ---- Fetch ---------------------------------------------------------------------------------------------

TEST_F(CloudSyncTest, AFetchSummarisesTheDocumentWithItsDefaults) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    // The summary is text throughout, and a missing number becomes "-1". The flag's spelling tells
    // its origin: "true" is the default when there is no document, while "True" and "False" come
    // from a stored value or from a document that exists. The time stamp 1767225600123 is too
    // large for 32 bits and has to come through whole.
    struct Case {
        const char* what;
        std::optional<Json> document;
        SyncDataManager::Summary summary;
    };
    const Case cases[] = {
        {"no document",
         std::nullopt,
         {{"Gold", "-1"}, {"Level", "-1"}, {"StarCount", "-1"}, {"CurrentHelpSceneId", "-1"}, {"TimeStamp", "-1"},
          {"ShowAd", "true"}}},
        {"a document without a time stamp: no progress",
         Json{{"UserData.Gold", 50}, {"UserData.ShowAd", false}},
         {{"Gold", "50"}, {"Level", "-1"}, {"StarCount", "-1"}, {"CurrentHelpSceneId", "-1"}, {"TimeStamp", "-1"},
          {"ShowAd", "False"}}},
        {"a whole document",
         Json{{"UserData.Gold", 1234},
              {"UserData.ShowAd", true},
              {"ActivityManager.CurrIndex", 17},
              {"HelpGame.StarCount", 9},
              {"HelpGame.CurrentHelpSceneId", 3},
              {"SaveData.TimeStamp", int64_t{1767225600123}},
              {"FragmentData.HaveEnterDaily", true}},
         {{"Gold", "1234"}, {"Level", "17"}, {"StarCount", "9"}, {"CurrentHelpSceneId", "3"},
          {"TimeStamp", "1767225600123"}, {"ShowAd", "True"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.document) {
            WriteOnServer("AllModel", *c.document);
        } else {
            server_->store().Commit({server::DocWrite{server::DocWrite::Op::Delete, {UserId(), "AllModel"}, {}}},
                                    server_->Now());
        }
        Fetch f = FetchNow();
        ASSERT_TRUE(f.summary) << f.code << " " << f.message;
        EXPECT_EQ(*f.summary, c.summary);
        // Declining drops the fetched data, so no case restores anything into the player or leaves
        // data queued for the next case.
        f.decision(false);
    }
    EXPECT_TRUE(Logged("数据同步 从服务器拉取数据成功:" + UserId()));
}

TEST_F(CloudSyncTest, AFetchThatCannotReadAnswersItsCodeAndNoSummary) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    WriteOnServer("AllModel", {{"UserData.Gold", 50}, {"SaveData.TimeStamp", 1}});
    // Each cause has its own code, and only a read that went out and failed explains itself with a
    // message. `arm` acts before the fetch starts and `whileRunning` after it, since cancelling
    // needs a request on its way.
    struct Case {
        const char* what;
        std::function<void(CloudSyncTest&)> arm;
        std::function<void(CloudSyncTest&)> whileRunning;
        int code;
        bool message;  // a message says why
    };
    const Case cases[] = {
        {"the read fails", [](CloudSyncTest& t) { t.base_ = "http://127.0.0.1:1"; }, {}, 8, true},
        {"the read is cancelled", {}, [](CloudSyncTest& t) { t.http_->CancelAll(); }, 7, false},
        {"not signed in", [](CloudSyncTest&) { player().LoginType = 0; }, {}, 5, false},
        {"signed in without a user id", [](CloudSyncTest&) { accounts().UserId.clear(); }, {}, 6, false},
    };
    const std::string base = base_;
    const std::string id = UserId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arm) c.arm(*this);
        Fetch f;
        // FetchNow is not used here because it waits at once and would leave no room for
        // whileRunning between the start and the answer.
        Sync().GetDataFromServiceInOneDoc(
            [&f](const SyncDataManager::Summary& summary, SyncDataManager::Decision) {
                f.answered = true;
                f.summary = summary;
            },
            [&f](int code, const std::string& message) {
                f.answered = true;
                f.code = code;
                f.message = message;
            });
        if (c.whileRunning) {
            ASSERT_TRUE(http_->busy());
            c.whileRunning(*this);
        }
        ASSERT_TRUE(Settle([&] { return f.answered; }));
        EXPECT_FALSE(f.summary);
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(!f.message.empty(), c.message) << f.message;
        // Everything a case may have broken is put back, whichever case it was: the address, the
        // sign-in type and the user id. Otherwise the next case would stop at the previous one's
        // cause.
        base_ = base;
        player().LoginType = static_cast<int>(LoginType::Google);
        accounts().UserId = id;
    }
    EXPECT_TRUE(Logged("数据同步 从服务器拉取数据任务执行失败:" + id));
}

TEST_F(CloudSyncTest, TheDecisionRestoresModelByModelOrNothingAndOnlyForTheLatestFetch) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    // The vector comes first because the models refer to it. The two models take the place of the
    // registered ones, with names that match the field prefixes in the document below.
    std::vector<std::string> order;
    NotedModel path("ActivityManager", order), story("HelpGame", order);
    Sync().RegisterServiceModel(ServiceModelSlot::Activity, &path);
    Sync().RegisterServiceModel(ServiceModelSlot::HelpGame, &story);
    WriteOnServer("AllModel", {{"UserData.Gold", 4321},
                               {"FragmentData.HaveEnterDaily", true},
                               {"ActivityManager.Value", 8},
                               {"HelpGame.Value", 9},
                               {"SaveData.TimeStamp", 5}});
    // The local values differ from the cloud's (10 against 4321, false against true), so a restore
    // that should not happen would show.
    SetGold(10);
    gdm().FragmentData->HaveEnterDaily = false;

    Fetch dropped = FetchNow();
    ASSERT_TRUE(dropped.summary);
    dropped.decision(false);
    EXPECT_EQ(Gold(), 10);
    EXPECT_TRUE(order.empty());
    dropped.decision(true);
    EXPECT_TRUE(order.empty()) << "a decision is taken once";

    Fetch earlier = FetchNow();
    // Two fetches are open, neither decided. The second replaces the data held for the first, so
    // accepting the earlier one restores nothing and does not use up the later one's data.
    Fetch latest = FetchNow();
    earlier.decision(true);
    EXPECT_TRUE(order.empty()) << "a later fetch replaced what the earlier one queued";
    latest.decision(true);
    EXPECT_EQ(Gold(), 4321);
    EXPECT_TRUE(gdm().FragmentData->HaveEnterDaily);
    EXPECT_EQ(order, (std::vector<std::string>{"ActivityManager", "HelpGame"}));
    EXPECT_EQ(path.value, 8);
    EXPECT_EQ(story.value, 9);
    // Both models are locals of this test, so they are unregistered before they go out of scope
    // and leave no pointers behind.
    Sync().RegisterServiceModel(ServiceModelSlot::Activity, nullptr);
    Sync().RegisterServiceModel(ServiceModelSlot::HelpGame, nullptr);
}

// ---- Start-up check ------------------------------------------------------------------------------------

TEST_F(CloudSyncTest, TheStartUpCheckTakesOnlyTheAdFlagAndClaimsTheDevice) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    // The flag can only move from on to off, and only on the word of a document with a time stamp.
    // The fourth case has ShowAd false but no stamp, counts as no progress, and leaves ads on. The
    // 999 coins are there to show up if anything beyond the flag were taken.
    struct Case {
        const char* what;
        std::optional<Json> document;
        bool localShowAd;
        bool showAdAfter;
        int bannersDestroyed;
        const char* line;
    };
    const Case cases[] = {
        {"cloud without ads", Json{{"UserData.ShowAd", false}, {"UserData.Gold", 999}, {"SaveData.TimeStamp", 7}},
         true, false, 1, "本地可以移除广澳"},
        {"cloud without ads, already off here",
         Json{{"UserData.ShowAd", false}, {"UserData.Gold", 999}, {"SaveData.TimeStamp", 7}}, false, false, 0,
         "本地可以移除广澳"},
        {"cloud with ads never turns them on",
         Json{{"UserData.ShowAd", true}, {"UserData.Gold", 999}, {"SaveData.TimeStamp", 7}}, false, false, 0,
         "服务器当前去状态为 =>True"},
        {"cloud without ads but without progress", Json{{"UserData.ShowAd", false}, {"UserData.Gold", 999}}, true,
         true, 0, "检测数据同步 服务器没有数据直接使用本地数据"},
        {"no cloud document", std::nullopt, true, true, 0, "检测数据同步 服务器没有数据直接使用本地数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.document) {
            WriteOnServer("AllModel", *c.document);
        } else {
            server_->store().Commit({server::DocWrite{server::DocWrite::Op::Delete, {UserId(), "AllModel"}, {}}},
                                    server_->Now());
        }
        // The Device document is removed so that the one found at the end can only come from this
        // case's claim.
        server_->store().Commit({server::DocWrite{server::DocWrite::Op::Delete, {UserId(), "Device"}, {}}},
                                server_->Now());
        SetGold(10);
        player().ShowAd = c.localShowAd;
        // SetGold has just marked the cloud save, and the new run drops that mark. Without it the
        // later check that taking the flag leaves no mark would fail for the wrong reason. Logs
        // and the banner count are cleared afterwards, so they cover the check alone.
        NewRun();  // no mark in the new run
        ClearLogs();
        ads_.destroyed = 0;
        int over = 0;
        const size_t claims = DeviceClaims();
        Sync().CheckSyncAccountData([&] { ++over; });
        ASSERT_TRUE(SettleClaim(claims));
        EXPECT_EQ(over, 1);
        EXPECT_TRUE(Sync().canSyncData());
        EXPECT_EQ(player().ShowAd, c.showAdAfter);
        EXPECT_EQ(ads_.destroyed, c.bannersDestroyed);
        EXPECT_FALSE(Sync().dayDirty()) << "the ad flag is taken without a mark";
        EXPECT_EQ(Gold(), 10) << "nothing else is restored";
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(ServerDocument("Device")->at("Device.Id"), player().GetDeviceId());
        EXPECT_TRUE(store_->Uploads().empty());
    }
}

TEST_F(CloudSyncTest, TheStartUpClaimIsSentAgainUntilItIsWritten) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    NewRun();
    FailNextCommit("Device");
    bool over = false;
    Sync().CheckSyncAccountData([&] { over = true; });
    // This settles on the refused claim: it was sent and answered, and that is all SettleClaim
    // asks. The second it steps lets the routine see the refusal.
    ASSERT_TRUE(SettleClaim(0));
    EXPECT_TRUE(over) << "the check is over once the claim started";
    EXPECT_FALSE(Sync().canSyncData()) << "not before the claim is written";
    EXPECT_FALSE(ServerDocument("Device"));
    EXPECT_TRUE(Logged("数据同步 向服务器上传设备id失败:" + UserId()));
    // The retry waits in game time, which frames of zero length do not supply. Without this step
    // SettleClaim(1) would wait for a second claim that is never sent.
    frames_.StepSeconds(1.0f, 0.1f);  // the refused claim goes again a second later
    ASSERT_TRUE(SettleClaim(1));
    EXPECT_TRUE(Sync().canSyncData());
    EXPECT_EQ(ServerDocument("Device")->at("Device.Id"), player().GetDeviceId());
}

TEST_F(CloudSyncTest, TheStartUpCheckEndsAtOnceOfflineOrSignedOut) {
    struct Case {
        const char* what;
        std::function<void(CloudSyncTest&)> arm;
        const char* line;
    };
    // Nobody is signed in for either case, so the first one also shows that the network is tested
    // before the sign-in.
    const Case cases[] = {
        {"no network",
         [](CloudSyncTest&) { platform::GameServices::SetBase(""); },
         "检测数据同步 当前没有网络"},
        {"not signed in", [](CloudSyncTest&) {}, "检测数据同步 当前账号还没有登录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arm(*this);
        int over = 0;
        Sync().CheckSyncAccountData([&] { ++over; });
        EXPECT_EQ(over, 1) << "at once";
        EXPECT_TRUE(Logged(c.line));
        // Three seconds of game time are enough for a routine wrongly started to send its claim,
        // which works in steps of a second.
        frames_.StepSeconds(3.0f, 0.25f);
        EXPECT_TRUE(store_->reads.empty());
        EXPECT_TRUE(store_->commits.empty());
        EXPECT_FALSE(Sync().canSyncData());
        platform::GameServices::SetBase(base_);
    }
}

// ---- Deletion ------------------------------------------------------------------------------------------

TEST_F(CloudSyncTest, DeletingTheAccountDataAnswersTrueOnlyWhenBothDocumentsWent) {
    struct Case {
        const char* what;
        bool haveDevice;
        const char* failing;  // the document whose delete fails, or null
        bool answer;
        bool allModelLeft, deviceLeft;
    };
    // The last two rows fix the order. When the AllModel delete fails, the Device document stays
    // as well, so AllModel goes first and Device is tried only after it succeeded. When the Device
    // delete fails, AllModel is already gone and the answer is still false.
    const Case cases[] = {
        {"both documents", true, nullptr, true, false, false},
        {"no Device document counts as deleted", false, nullptr, true, false, false},
        {"the Device delete fails", true, "Device", false, false, true},
        {"the AllModel delete fails", true, "AllModel", false, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets an account of its own, "player1" to "player4", so documents left by a
        // failed delete cannot reach the next case.
        SignUp("player" + std::to_string(++n));
        if (HasFatalFailure()) return;
        WriteOnServer("AllModel", {{"UserData.Gold", 5}, {"SaveData.TimeStamp", 1}});
        if (c.haveDevice) WriteOnServer("Device", {{"Device.Id", player().GetDeviceId()}});
        if (c.failing) FailNextCommit(c.failing);
        int answers = 0;
        bool answer = !c.answer;
        Sync().DeleteServiceDataInOneDoc([&](bool ok) {
            ++answers;
            answer = ok;
        });
        ASSERT_TRUE(Settle([&] { return answers > 0 && !http_->busy(); }));
        // Extra frames after the first answer give a second one the chance to arrive, so the count
        // of exactly one means something.
        frames_.StepFrames(10, 0.0f);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(ServerDocument("AllModel").has_value(), c.allModelLeft);
        EXPECT_EQ(ServerDocument("Device").has_value(), c.deviceLeft);
        accounts().SignOut();
        ASSERT_TRUE(Settle([&] { return !accounts().InLogin(); }));
    }
}

TEST_F(CloudSyncTest, AnAccountWhoseDeviceDocumentStaysIsNotDeleted) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    WriteOnServer("Device", {{"Device.Id", player().GetDeviceId()}});
    // The failure is used up by the first attempt. The second deletion below needs no further
    // set-up and reaches the server.
    FailNextCommit("Device");
    std::optional<bool> deleted;
    accounts().DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Settle([&] { return deleted.has_value(); }));
    EXPECT_FALSE(*deleted);
    EXPECT_TRUE(server_->store().FindAccountByName("ada")) << "the account stays with its document";
    EXPECT_TRUE(accounts().InLogin());

    // Cleared so that the wait ends on the second answer and not on the one still held from the
    // first.
    deleted.reset();
    accounts().DeleteAccount([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(Settle([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    EXPECT_FALSE(server_->store().FindAccountByName("ada"));
    EXPECT_FALSE(accounts().InLogin());
}

// ---- What every operation tests first ------------------------------------------------------------------

TEST_F(CloudSyncTest, EveryOperationAnswersAtOnceWithoutNetworkSignInOrUserId) {
    SignUp("ada");
    if (HasFatalFailure()) return;
    const std::string id = UserId();
    enum class Gate { Network, SignIn, UserId };
    struct Op {
        const char* name;
        // Starts the operation; `answer` gets its answer as text ("" for none yet).
        std::function<void(std::string& answer)> run;
        std::string offline, signedOut, noUserId;  // "-": not tested, it goes on
    };
    // Makes a callback that writes its result into the operation's answer text, so operations with
    // different callback types can share one table. The text has to outlive the frames stepped
    // after the call, as a late answer would still write to it.
    auto boolean = [](std::string& a) { return [&a](bool ok) { a = ok ? "true" : "false"; }; };
    // The fetch appends its message to its code, so "5" and "6" also say that the message is
    // empty. DeleteDeviceId without a user id expects "", meaning that its callback is not called
    // at all, neither at once nor in the frames after.
    const Op ops[] = {
        {"SaveToServiceInOneDoc", [&](std::string& a) { Sync().SaveToServiceInOneDoc(boolean(a)); }, "false",
         "false", "false"},
        {"GetDataFromServiceInOneDoc",
         [](std::string& a) {
             Sync().GetDataFromServiceInOneDoc([&a](const auto&, auto) { a = "summary"; },
                                               [&a](int code, const std::string& m) { a = std::to_string(code) + m; });
         },
         "-", "5", "6"},
        {"CheckServerDevice", [&](std::string& a) { Sync().CheckServerDevice(boolean(a), true); }, "false", "false",
         "false"},
        {"SendDeviceIdToServer", [&](std::string& a) { Sync().SendDeviceIdToServer(boolean(a)); }, "false", "false",
         "false"},
        {"DeleteDeviceId", [&](std::string& a) { Sync().DeleteDeviceId(boolean(a)); }, "false", "false", ""},
        {"DeleteServiceDataInOneDoc", [&](std::string& a) { Sync().DeleteServiceDataInOneDoc(boolean(a)); }, "-",
         "false", "false"},
    };
    const Gate gates[] = {Gate::Network, Gate::SignIn, Gate::UserId};
    for (const Op& op : ops) {
        for (Gate gate : gates) {
            SCOPED_TRACE(std::string(op.name) + " gate " + std::to_string(int(gate)));
            const std::string& expected =
                gate == Gate::Network ? op.offline : gate == Gate::SignIn ? op.signedOut : op.noUserId;
            if (expected == "-") continue;
            if (gate == Gate::Network) platform::GameServices::SetBase("");
            if (gate == Gate::SignIn) player().LoginType = 0;
            if (gate == Gate::UserId) accounts().UserId.clear();
            // Cleared after the gate is closed and just before the call, so the check for nothing
            // sent covers this operation alone.
            store_->reads.clear();
            store_->commits.clear();
            std::string answer;
            op.run(answer);
            EXPECT_EQ(answer, expected) << "answered at once";
            // Frames without game time let anything queued be sent or answered, while the upload
            // countdown stands still and cannot add traffic of its own.
            frames_.StepFrames(30, 0.0f);
            EXPECT_EQ(answer, expected);
            EXPECT_TRUE(store_->reads.empty() && store_->commits.empty()) << "nothing sent";
            // All three gates are opened again, whichever was closed, so each combination fails on
            // exactly one missing condition.
            platform::GameServices::SetBase(base_);
            player().LoginType = static_cast<int>(LoginType::Google);
            accounts().UserId = id;
        }
    }
    EXPECT_FALSE(ServerDocument("AllModel"));
    EXPECT_FALSE(ServerDocument("Device"));
}

}  // namespace
}  // namespace tessavel::testing
