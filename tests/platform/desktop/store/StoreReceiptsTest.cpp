/*
 * Exercises the desktop store's receipts, order ledger, failure plan and product catalogue, each
 * through its public calls. Receipts are signed with keys made in a temporary folder and then
 * verified with the public key alone, first untouched and then with one thing altered at a time.
 * The ledger test walks one order from pending to purchased in a fresh database. The parsers are
 * fed short JSON texts, and a refusal has to return nothing, in most cases with a message that
 * names the cause. The last test reads the product list that the build generates, so it needs the
 * build's content to be in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/desktop/store/StoreCatalogue.h"
#include "platform/desktop/store/StoreLedger.h"
#include "platform/desktop/store/StoreReceipts.h"
#include "support/TempDir.h"

namespace {

using platform::ReceiptFields;
using platform::StoreSigner;

// gtest builds a new fixture object for each test, so every test has its own key folder and makes
// its keys itself.
class ReceiptTest : public ::testing::Test {
protected:
    // The name picks the file pair. A second call with the same name inside one test finds the
    // files of the first call and loads them, while a new name makes an unrelated key. The tests
    // use both: "store" twice for a restart, "store" and "other" for two stores.
    std::unique_ptr<StoreSigner> Signer(const std::string& name) {
        std::string error;
        auto signer = StoreSigner::LoadOrCreate(dir / (name + ".pem"), dir / (name + ".pub.pem"), &error);
        EXPECT_TRUE(signer) << error;
        return signer;
    }

    engine::testing::TempDir dir{"tessavel-receipts"};
    const ReceiptFields fields{"0123456789abcdef0123456789abcdef", "quorvane.tessavel.1000coins", 1790000000};
};

// Replaces one field and leaves the rest, the old signature included. The result is still
// well-formed JSON, so a refusal comes from the check of the signature and not from the parser.
std::string Changed(const std::string& receipt, const char* field, const nlohmann::json& value) {
    nlohmann::json json = nlohmann::json::parse(receipt);
    json[field] = value;
    return json.dump();
}

TEST_F(ReceiptTest, AGoodReceiptVerifiesWithItsFields) {
    auto signer = Signer("store");
    const std::string receipt = signer->Sign(fields);
    const auto verified = platform::VerifyReceipt(signer->publicKeyPem(), receipt);
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->orderId, fields.orderId);
    EXPECT_EQ(verified->productId, fields.productId);
    EXPECT_EQ(verified->purchaseTime, fields.purchaseTime);
}

TEST_F(ReceiptTest, AChangedFieldSignatureOrKeyDoesNotVerify) {
    auto signer = Signer("store");
    auto other = Signer("other");
    const std::string receipt = signer->Sign(fields);
    std::string signature = nlohmann::json::parse(receipt)["signature"].get<std::string>();
    // The swap guarantees a different character: 'A' becomes 'B' and anything else becomes 'A'.
    // Writing 'A' every time would leave a signature that already has 'A' there unchanged, and the
    // case would then verify.
    signature[5] = signature[5] == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        std::string key;
        std::string receipt;
    } cases[] = {
        {"changed product", signer->publicKeyPem(), Changed(receipt, "productId", "quorvane.tessavel.25000coins")},
        {"changed order id", signer->publicKeyPem(), Changed(receipt, "orderId", "ffffffffffffffffffffffffffffffff")},
        {"changed time", signer->publicKeyPem(), Changed(receipt, "purchaseTime", 1790000001)},
        {"changed signature", signer->publicKeyPem(), Changed(receipt, "signature", signature)},
        {"another store's key", other->publicKeyPem(), receipt},
        {"another store's receipt", signer->publicKeyPem(), other->Sign(fields)},
        {"no signature", signer->publicKeyPem(), Changed(receipt, "signature", "")},
        {"not JSON", signer->publicKeyPem(), "receipt"},
        {"no key", "", receipt},
    };
    // The case name is printed on failure, as all nine rows share this one line.
    for (const auto& c : cases) EXPECT_FALSE(platform::VerifyReceipt(c.key, c.receipt)) << c.name;
}

TEST_F(ReceiptTest, TheKeyIsMadeOnceWithAPrivateFileOnlyTheUserReads) {
    auto first = Signer("store");
    struct stat st {};
    ASSERT_EQ(stat((dir / "store.pem").c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits: a regular file
    // with 0100600 gives 0600, read and write for the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    const std::string receipt = first->Sign(fields);
    // The files now exist, so this call takes the loading path. A receipt signed before it must
    // verify with the key it returns, otherwise receipts kept by a player would stop verifying
    // after a restart.
    auto again = Signer("store");
    EXPECT_EQ(again->publicKeyPem(), first->publicKeyPem()) << "the same key at the next start";
    EXPECT_TRUE(platform::VerifyReceipt(again->publicKeyPem(), receipt));
    std::ifstream pub(dir / "store.pub.pem");
    std::string text((std::istreambuf_iterator<char>(pub)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, first->publicKeyPem());
    EXPECT_EQ(text.find("PRIVATE"), std::string::npos);
}

TEST_F(ReceiptTest, AnUnreadablePrivateKeyIsNeverReplaced) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadOrCreate reads it.
    std::ofstream(dir / "store.pem") << "not a key";
    std::string error;
    EXPECT_FALSE(StoreSigner::LoadOrCreate(dir / "store.pem", dir / "store.pub.pem", &error));
    EXPECT_NE(error.find("not an Ed25519 key"), std::string::npos) << error;
    // The file is read back after the refusal: replacing a damaged key with a new one would make
    // each receipt signed earlier fail to verify.
    std::ifstream in(dir / "store.pem");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a key");
}

TEST(StoreLedgerTest, KeepsOutsideTextAsDataAndMovesOnlyFromTheGivenState) {
    engine::testing::TempDir dir{"tessavel-ledger"};
    platform::StoreLedger ledger;
    std::string error;
    ASSERT_TRUE(ledger.Open(dir / "ledger.sqlite3", &error)) << error;
    const std::string id = platform::StoreLedger::NewOrderId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, platform::StoreLedger::NewOrderId());
    // The quote and bracket would end a value pasted into SQL text and run the rest as a
    // statement. Coming back unchanged from Find shows that the text was handled as a plain value.
    const std::string odd = "x'); DROP TABLE orders; --";
    ASSERT_TRUE(ledger.Insert({id, odd, platform::OrderState::Pending, 1, 1, 0, {}}, &error)) << error;
    // Same id with another product. The Find below must still give the first product, so a refused
    // insert does not overwrite the row.
    EXPECT_FALSE(ledger.Insert({id, "again", platform::OrderState::Pending, 1, 1, 0, {}}, &error))
        << "an order id is kept once";
    EXPECT_EQ(ledger.Find(id)->productId, odd);
    // The order is Pending, so a move that expects Purchased must fail and leave the state as it
    // is. The expected state guards against applying a step twice or out of order.
    EXPECT_FALSE(ledger.Move(id, platform::OrderState::Purchased, platform::OrderState::Confirmed, 2, {}, &error));
    EXPECT_EQ(ledger.Find(id)->state, platform::OrderState::Pending);
    // The time 3 and the text "r" are handed over with the move and must land in purchasedAt and
    // receipt.
    ASSERT_TRUE(ledger.Move(id, platform::OrderState::Pending, platform::OrderState::Purchased, 3, "r", &error));
    const auto moved = ledger.Find(id);
    EXPECT_EQ(moved->state, platform::OrderState::Purchased);
    EXPECT_EQ(moved->purchasedAt, 3);
    EXPECT_EQ(moved->receipt, "r");
    EXPECT_EQ(ledger.InState(platform::OrderState::Purchased).size(), 1u);
    // Find goes by order id, so the product text of an existing order finds nothing.
    EXPECT_FALSE(ledger.Find(odd));
}

TEST(StorePlanTest, ReadsEveryPartAndRefusesWhatItDoesNotKnow) {
    std::string error;
    const auto plan = platform::StorePlan::Parse(
        R"({"initFailures": {"count": 2, "reason": "NoProductsAvailable", "message": "down"},
            "missingProducts": ["a"], "purchaseFailures": {"b": "PaymentDeclined"}})",
        &error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->initFailures, 2);
    EXPECT_EQ(plan->initFailureReason, platform::InitializationFailureReason::NoProductsAvailable);
    EXPECT_EQ(plan->initFailureMessage, "down");
    EXPECT_TRUE(plan->missingProducts.contains("a"));
    EXPECT_EQ(plan->purchaseFailures.at("b"), platform::PurchaseFailureReason::PaymentDeclined);
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {"[]", "a store plan is a JSON object"},
        {R"({"initFailures": {"count": -1}})", "\"count\" from 0 to 1000"},
        {R"({"initFailures": {"count": 1, "reason": "Tired"}})", "unknown initialisation failure \"Tired\""},
        {R"({"missingProducts": [1]})", "a list of ids"},
        {R"({"purchaseFailures": {"b": "Sad"}})", "no known reason"},
        {R"({"refunds": []})", "unknown key \"refunds\""},
    };
    for (const auto& b : bad) {
        // Cleared for each text, otherwise a message left by the previous row could satisfy the
        // search below.
        error.clear();
        EXPECT_FALSE(platform::StorePlan::Parse(b.text, &error)) << b.text;
        EXPECT_NE(error.find(b.why), std::string::npos) << b.text << ": " << error;
    }
}

TEST(StoreCatalogueTest, RefusesAnEntryWithoutItsTextsOrListedTwice) {
    std::string error;
    const auto good = platform::ParseStoreCatalogue(
        R"({"products": [{"id": "a", "title": "A", "description": "d", "priceText": "US$1.99",
            "currency": "USD", "price": "1.99", "available": false}]})",
        &error);
    ASSERT_TRUE(good) << error;
    EXPECT_FALSE(good->at(0).available);
    EXPECT_EQ(good->at(0).metadata.localizedPriceString, "US$1.99");
    EXPECT_FALSE(platform::ParseStoreCatalogue(R"({"products": [{"id": "a"}]})", &error));
    // This entry has all its fields, so listing it twice is the one thing left to refuse.
    const std::string entry =
        R"({"id": "a", "title": "A", "description": "d", "priceText": "p", "currency": "USD", "price": "1"})";
    EXPECT_FALSE(platform::ParseStoreCatalogue(R"({"products": [)" + entry + "," + entry + "]}", &error));
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;
}

TEST(StoreCatalogueTest, TheGeneratedConsoleSellsEveryProductInDollars) {
    std::ifstream in(std::string(TESSAVEL_BINARY_DIR) + "/content/DesktopStore/products.json");
    ASSERT_TRUE(in.is_open()) << "the content is generated with the build";
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto products = platform::ParseStoreCatalogue(text.str(), &error);
    ASSERT_TRUE(products) << error;
    ASSERT_EQ(products->size(), 62u);
    std::set<std::string> ids;
    for (const auto& p : *products) {
        ids.insert(p.id);
        // rfind with position 0 can match only at the very start, so this is a "starts with" check
        // that does not search the whole id.
        EXPECT_EQ(p.id.rfind("quorvane.tessavel.", 0), 0u) << p.id;
        EXPECT_TRUE(p.available) << p.id;
        EXPECT_EQ(p.metadata.isoCurrencyCode, "USD") << p.id;
        // The shown text must be built from the same figure as the price: "1.99" gives "US$1.99".
        EXPECT_EQ(p.metadata.localizedPriceString, "US$" + p.metadata.localizedPrice) << p.id;
        EXPECT_FALSE(p.metadata.localizedTitle.empty()) << p.id;
        EXPECT_FALSE(p.metadata.localizedDescription.empty()) << p.id;
    }
    // Rows count from 1, so row 62 is index 61, the last of the 62 products asserted above.
    // Reordering the list breaks these spots even when every product is still there.
    const struct {
        std::size_t row;
        const char* id;
        const char* price;
        const char* title;
    } spots[] = {
        {1, "quorvane.tessavel.1000coins", "1.99", "1,000 Coins"},
        {5, "quorvane.tessavel.1200coins.blackfriday", "1.99", "1,200 Coins"},
        {9, "quorvane.tessavel.removeads", "6.99", "Remove Ads"},
        {25, "quorvane.tessavel.stickerhunt.shovel3.original", "12.99", "50 Tools + 1,500 Coins"},
        {62, "quorvane.tessavel.coins.sale", "4.99", "Level Pass"},
    };
    for (const auto& s : spots) {
        const auto& p = products->at(s.row - 1);
        EXPECT_EQ(p.id, s.id);
        EXPECT_EQ(p.metadata.localizedPrice, s.price) << s.id;
        EXPECT_EQ(p.metadata.localizedTitle, s.title) << s.id;
    }
}

}  // namespace
