// The desktop's cloud document store against the game-services server on loopback: what a read
// answers (found, missing, failed, unreachable, cancelled), batches that land whole or not at all,
// typed values that come back as they went, a revoked session that signs the player out, and every
// key of the player's and the flags' models through the server and back into the records.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AccountFixture.h"
#include "cloud/SyncDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "platform/CloudDocumentStore.h"
#include "platform/desktop/account/HttpDocumentStore.h"
#include "server/Players.h"

namespace tessavel::testing {
namespace {

namespace players = server::players;
using Json = nlohmann::json;
using platform::DocumentCommit;
using platform::DocumentFields;
using platform::DocumentRead;
using platform::DocumentWrite;

// Builds a fresh store for each test on top of the account fixture and hands it the fixture's
// secrets, server address and sign-out hook, so a sign-up on the account side is what authorizes
// the store's requests. Tests that need a player sign up first, which fills in the two document
// paths, and then start reads and commits whose callbacks are expected while frames are being
// stepped. The last test goes further and carries the game's records through the sync manager's
// document form to the server and back.
class DocumentStoreTest : public AccountTest {
public:  // the case tables reach the fixture through a reference
    void SetUp() override {
        AccountTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the store would be built on a fixture that is half set up.
        if (HasFatalFailure()) return;
        platform::HttpDocumentStoreSettings s;
        s.secrets = secrets_.get();
        // The address is fetched through the fixture when it is needed, so a test that assigns
        // base_ later redirects the store that already exists.
        s.base = [this] { return base_; };
        // This is how a session the server refuses reaches the account side; the revoked-session
        // test depends on it.
        s.sessionRefused = [this] { auth_->SessionRefused(); };
        store_ = std::make_unique<platform::HttpDocumentStore>(s);
    }
    void TearDown() override {
        SyncDataManager::Instance().ResetForTests();
        // The store holds a raw pointer to secrets_ and callbacks that use auth_, so it goes
        // before the base TearDown can release them.
        store_.reset();
        AccountTest::TearDown();
    }

    // Signs a new player up through the sheet; their documents' paths.
    void SignedUp(const std::string& name) {
        SignUp(name);
        // Both paths contain the user id, which is known only once the sign-up has gone through.
        all_ = *SyncDataManager::AllModelDocumentPath(accounts().UserId);
        device_ = *SyncDataManager::DeviceDocumentPath(accounts().UserId);
    }
    // Starts one read and steps frames until its callback has run. If the wait gives up, a failure
    // is recorded and the result is an empty optional.
    std::optional<DocumentRead> ReadNow(const std::string& path) {
        std::optional<DocumentRead> answer;
        store_->Read(path, [&answer](const DocumentRead& r) { answer = r; });
        // The callback must not run inside Read() itself. That holds even for failures known at
        // once, such as having no session.
        EXPECT_FALSE(answer) << "answered on a later frame";
        if (!StepUntil([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
        return answer;
    }
    // Same contract as ReadNow(); all the writes passed in go out as one batch.
    std::optional<DocumentCommit> CommitNow(std::vector<DocumentWrite> writes) {
        std::optional<DocumentCommit> answer;
        store_->Commit(std::move(writes), [&answer](const DocumentCommit& c) { answer = c; });
        EXPECT_FALSE(answer) << "answered on a later frame";
        if (!StepUntil([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
        return answer;
    }

    std::unique_ptr<platform::HttpDocumentStore> store_;
    // Empty until SignedUp() has run.
    std::string all_, device_;
    NoCloudAccount models_;  // the cloud save the models register with
};

TEST_F(DocumentStoreTest, AReadTellsMissingFromFailedUnreachableAndCancelled) {
    SignedUp("ada");
    // A fatal failure inside SignedUp() does not end the calling test, so each test that uses it
    // has to stop here by itself.
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        std::function<std::string(DocumentStoreTest&)> path;  // may change the fixture first
        // Runs between the start of the read and its answer; left empty by cases that only wait.
        std::function<void(DocumentStoreTest&)> whileRunning;
        DocumentRead::Outcome outcome;
        std::string message;  // the message starts with this
    };
    const Case cases[] = {
        {"a document never written", [](auto& t) { return t.all_; }, {}, DocumentRead::Outcome::Missing, ""},
        {"another player's document", [](auto&) { return std::string("AllUsers/someoneelse000000000/Data/AllModel"); },
         {}, DocumentRead::Outcome::Failed, ""},
        {"a malformed path, never sent", [](auto&) { return std::string("AllUsers/../Data/AllModel"); }, {},
         DocumentRead::Outcome::Failed, "not a document path"},
        {"cancelled while running", [](auto& t) { return t.all_; }, [](auto& t) { t.store_->CancelAll(); },
         DocumentRead::Outcome::Cancelled, ""},
        {"the server unreachable",
         [](auto& t) {
             // Nothing puts base_ back, so this case has to stay the last one in the table.
             t.base_ = "http://127.0.0.1:1";
             return t.all_;
         },
         {}, DocumentRead::Outcome::Failed, "the game services cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.path(*this);
        std::optional<DocumentRead> answer;
        // Read() is called directly instead of through ReadNow(), which would already have waited
        // for the answer and left no moment for whileRunning.
        store_->Read(path, [&answer](const DocumentRead& r) { answer = r; });
        EXPECT_FALSE(answer);
        if (c.whileRunning) {
            // The cancel case proves something only if the read is still outstanding at this
            // point.
            ASSERT_TRUE(store_->busy());
            c.whileRunning(*this);
        }
        // A cancelled read is held to this too: its callback must still run, with the outcome
        // Cancelled, rather than be dropped.
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->outcome, c.outcome) << answer->message;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test. An empty c.message matches whatever message came back.
        EXPECT_EQ(answer->message.rfind(c.message, 0), 0u) << answer->message;
        if (c.outcome == DocumentRead::Outcome::Failed) {
            EXPECT_FALSE(answer->message.empty()) << "a failure says why";
        }
        // Fields stay empty for each outcome in the table, so a caller cannot take leftovers for a
        // document.
        EXPECT_TRUE(answer->fields.empty());
    }
    // This covers the read of another player's document as well: being refused one document must
    // not count as a refused session.
    EXPECT_TRUE(accounts().InLogin()) << "no answer above signs the player out";
}

TEST_F(DocumentStoreTest, WithoutASessionNothingIsSent) {
    // The path is well formed, so the failure comes from the missing session and not from the path
    // check.
    std::optional<DocumentRead> read = ReadNow("AllUsers/abc/Data/AllModel");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->outcome, DocumentRead::Outcome::Failed);
    EXPECT_EQ(read->message, "nobody is signed in");
    std::optional<DocumentCommit> commit = CommitNow({DocumentWrite::Delete("AllUsers/abc/Data/AllModel")});
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->outcome, DocumentCommit::Outcome::Failed);
    EXPECT_EQ(commit->message, "nobody is signed in");
}

TEST_F(DocumentStoreTest, ABatchWithASetAndADeleteLandsWholeOrNotAtAll) {
    SignedUp("ada");
    if (HasFatalFailure()) return;
    // The device document has to exist first, or the delete in the next batch would have nothing
    // to remove and Missing would prove nothing.
    ASSERT_EQ(CommitNow({DocumentWrite::Set(device_, {{"Device.Id", "1798700000000"}})})->outcome,
              DocumentCommit::Outcome::Succeeded);
    ASSERT_EQ(ReadNow(device_)->outcome, DocumentRead::Outcome::Found);

    // One batch creates one document and deletes another; the reads below look for both effects.
    std::optional<DocumentCommit> both =
        CommitNow({DocumentWrite::Set(all_, {{"UserData.Gold", 10}}), DocumentWrite::Delete(device_)});
    ASSERT_EQ(both->outcome, DocumentCommit::Outcome::Succeeded) << both->message;
    std::optional<DocumentRead> progress = ReadNow(all_);
    ASSERT_EQ(progress->outcome, DocumentRead::Outcome::Found);
    EXPECT_EQ(progress->fields, (DocumentFields{{"UserData.Gold", 10}}));
    EXPECT_EQ(ReadNow(device_)->outcome, DocumentRead::Outcome::Missing);

    // A set replaces the whole document; a batch with a refused write changes nothing.
    ASSERT_EQ(CommitNow({DocumentWrite::Set(all_, {{"UserData.Hint", 2}})})->outcome, DocumentCommit::Outcome::Succeeded);
    // Comparing the whole map shows that UserData.Gold from the earlier set is gone. A set that
    // merged would leave two keys.
    EXPECT_EQ(ReadNow(all_)->fields, (DocumentFields{{"UserData.Hint", 2}}));
    // The permitted write comes first on purpose. A server that applied writes in order and
    // stopped at the refused one would leave UserData.Hint at 3 instead of 2.
    std::optional<DocumentCommit> refused = CommitNow(
        {DocumentWrite::Set(all_, {{"UserData.Hint", 3}}),
         DocumentWrite::Set("AllUsers/someoneelse000000000/Data/AllModel", {{"UserData.Hint", 3}})});
    EXPECT_EQ(refused->outcome, DocumentCommit::Outcome::Failed);
    EXPECT_FALSE(refused->message.empty());
    EXPECT_EQ(ReadNow(all_)->fields, (DocumentFields{{"UserData.Hint", 2}}));
}

TEST_F(DocumentStoreTest, TypedValuesComeBackAsTheyWent) {
    SignedUp("ada");
    if (HasFatalFailure()) return;
    // The numbers sit at the edges of their types. The Int32 value is the smallest 32-bit integer,
    // written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992. The 5000000000 puts
    // a value beyond 32 bits inside a nested map.
    const DocumentFields sent{
        {"Int32", std::int32_t{-2147483647 - 1}},
        {"Int64", std::int64_t{9007199254740993}},  // not exact as a double
        {"Int64Max", std::numeric_limits<std::int64_t>::max()},
        {"Bool", false},
        {"Text", "名字 \"quoted\""},
        {"IntList", Json::array({1, -2, 2147483647})},
        {"MapList", Json::parse(R"([{"HeadFrameId":1003,"EndTime":-1},{"HeadFrameId":7,"EndTime":5000000000}])")},
        {"ByDecimal", Json::parse(R"({"1":{"Count":2},"20":{"Count":0}})")},
        {"EmptyList", Json::array()},
    };
    ASSERT_EQ(CommitNow({DocumentWrite::Set(all_, sent)})->outcome, DocumentCommit::Outcome::Succeeded);
    std::optional<DocumentRead> back = ReadNow(all_);
    ASSERT_EQ(back->outcome, DocumentRead::Outcome::Found);
    EXPECT_EQ(back->fields, sent);
    // Equality in nlohmann::json converts an integer to double when the other side is a float, so
    // 9007199254740993 would compare equal to 9007199254740992.0. The type and the exact value are
    // therefore checked separately.
    EXPECT_TRUE(back->fields.at("Int64").is_number_integer());
    EXPECT_EQ(back->fields.at("Int64").get<std::int64_t>(), 9007199254740993);
}

TEST_F(DocumentStoreTest, ARevokedSessionFailsAndSignsThePlayerOut) {
    SignedUp("ada");
    if (HasFatalFailure()) return;
    accounts().InitAuth();
    ASSERT_TRUE(accounts().InLogin());
    // Copied while it is still kept, since the refusal below drops it.
    const std::optional<std::string> token = KeptToken();
    ASSERT_TRUE(token);
    // Signed out elsewhere: the server no longer knows the session.
    ASSERT_EQ(players::Send(*server_, "DELETE", "/v1/session", {}, *token).status, 200);
    // The session was ended directly at the server, so the client still holds its token and learns
    // of the refusal only through this read.
    std::optional<DocumentRead> read = ReadNow(all_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->outcome, DocumentRead::Outcome::Failed);
    // The token and the current user must be gone by the time the read has answered. Only the
    // sign-out seen through accounts() may take further frames, hence the StepUntil below.
    EXPECT_FALSE(KeptToken()) << "the refused session is dropped";
    EXPECT_FALSE(auth_->CurrentUser());
    EXPECT_TRUE(StepUntil([] { return !accounts().InLogin(); })) << "the player is signed out";
    // Nothing more is sent with it.
    EXPECT_EQ(ReadNow(all_)->message, "nobody is signed in");
}

TEST_F(DocumentStoreTest, EveryModelKeyRoundTripsThroughTheServerIntoTheRecords) {
    SignedUp("ada");
    if (HasFatalFailure()) return;
    NoCloudAccount& cloud = models_;
    GameDataServices::Instance().SetCloudSave(&cloud);
    SyncDataManager& sync = SyncDataManager::Instance();
    sync.ResetForTests();
    sync.InitData();
    UserData& u = player();
    FragmentData& f = *GameDataManager::Instance().FragmentData;
    u.UserName = "Ada L";
    // Each item gets a different count, so two keys swapped on the way up or down would show.
    u.SetItemCount(ItemType::Gold, 4321);
    u.SetItemCount(ItemType::HintFree, 1);
    u.SetItemCount(ItemType::Hint, 2);
    u.SetItemCount(ItemType::MonoTypeFree, 3);
    u.SetItemCount(ItemType::MonoType, 4);
    u.HeadId = 21;
    u.HeadFrameId = 1002;
    // Owned until 2100: the record drops what has expired as frames pass.
    u.HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1002, 4102444800000}, {1000, -1}};
    // The trailing 123 milliseconds would be lost if a time were cut to whole seconds.
    u.HeadOwnList = std::vector<HeadFrameSaveData>{{21, -1}, {3, 4102444800123}};
    u.ShowAd = false;
    f.HaveEnterDaily = true;
    f.PhotosHaveUnlock = true;
    f.HaveShowNewMergeIconGuide = true;
    f.LimitRemoveAdEndTime = 1798700000999;

    // Copies taken before the records are overwritten; the restored values are compared with
    // these.
    const UserData wanted = u;
    const FragmentData wantedFlags = f;
    SyncDataManager::Document doc = sync.AssembleDocument(SyncDataManager::UploadTimeStamp());
    // The fields are copied out because the document goes back to the sync manager through
    // RecycleDocument(), while sent is still needed for the comparison after the download.
    const DocumentFields sent(doc.fields->begin(), doc.fields->end());
    std::optional<DocumentCommit> commit = CommitNow({DocumentWrite::Set(all_, sent)});
    // Recycled before the outcome is asserted, so a failed commit does not skip it.
    SyncDataManager::RecycleDocument(doc);
    ASSERT_EQ(commit->outcome, DocumentCommit::Outcome::Succeeded) << commit->message;

    // The local records move on; the download brings every key back.
    u.UserName = "Other";
    // Moving a value away from the uploaded one, here Gold from 4321 to 1, means that a match at
    // the end can come only from the restore.
    u.SetItemCount(ItemType::Gold, 1);
    u.SetItemCount(ItemType::MonoType, 0);
    u.HeadId = 1;
    u.HeadFrameId = 1000;
    u.HeadFrameOwnList->clear();
    u.HeadOwnList->clear();
    u.ShowAd = true;
    f.HaveEnterDaily = f.PhotosHaveUnlock = f.HaveShowNewMergeIconGuide = false;
    f.LimitRemoveAdEndTime = 0;
    std::optional<DocumentRead> back = ReadNow(all_);
    ASSERT_EQ(back->outcome, DocumentRead::Outcome::Found) << back->message;
    EXPECT_EQ(back->fields, sent);
    // Since the fields equal sent, the stamp was already in the assembled document and was not
    // added by the server.
    EXPECT_TRUE(back->fields.count("SaveData.TimeStamp"));
    // Taken after the local edits, so that only the restore is measured. Restoring must not mark
    // the models dirty, or downloaded values would look like new local changes.
    const int dirty = cloud.dirtyCount();
    sync.RestoreDocument(back->fields);
    EXPECT_EQ(cloud.dirtyCount(), dirty);
    EXPECT_EQ(u.UserName, wanted.UserName);
    for (ItemType t : {ItemType::Gold, ItemType::HintFree, ItemType::Hint, ItemType::MonoTypeFree, ItemType::MonoType})
        EXPECT_EQ(u.GetItemCount(t), wanted.GetItemCount(t)) << int(t);
    EXPECT_EQ(u.HeadId, wanted.HeadId);
    EXPECT_EQ(u.HeadFrameId, wanted.HeadFrameId);
    EXPECT_EQ(u.HeadFrameOwnList, wanted.HeadFrameOwnList);
    EXPECT_EQ(u.HeadOwnList, wanted.HeadOwnList);
    EXPECT_FALSE(u.ShowAd);
    EXPECT_EQ(f.HaveEnterDaily, wantedFlags.HaveEnterDaily);
    EXPECT_EQ(f.PhotosHaveUnlock, wantedFlags.PhotosHaveUnlock);
    EXPECT_EQ(f.HaveShowNewMergeIconGuide, wantedFlags.HaveShowNewMergeIconGuide);
    EXPECT_EQ(f.LimitRemoveAdEndTime, wantedFlags.LimitRemoveAdEndTime);
}

}  // namespace
}  // namespace tessavel::testing
