/*
 * Drives the desktop store through purchases and checks two records against each other: the calls
 * the listener heard and the orders in the SQLite ledger. A typical test makes a store,
 * initialises it, opens the sheet, answers it through Choose or a button, steps a frame and then
 * looks at both. The store answers on a later frame, so checks before a step expect silence and
 * checks after it expect the call. A restart of the game is played by building a new store on the
 * same folder, where the ledger file carries the orders over.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "StoreFixture.h"

namespace storetest {
namespace {

using platform::OrderState;
using platform::PurchaseProcessingResult;
using Choice = platform::DesktopStore::SheetChoice;

// Registers one product more than the catalogue holds. It must still appear in the product list,
// marked as not purchasable and without metadata, while an id that was not registered gives null.
TEST_F(StoreTest, InitialisesOnALaterFrameWithTheConsoleProducts) {
    Make();
    platform::StoreConfiguration c = Configuration();
    c.AddProduct("quorvane.tessavel.not.in.console", platform::ProductType::Consumable);
    const int asked = engine::Time::frameCount();
    store->InitializePurchasing(c, &listener);
    EXPECT_TRUE(listener.heard.empty()) << "nothing is heard within the frame of the request";
    frames.Step();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].call, "initialized");
    EXPECT_GT(listener.heard[0].frame, asked);
    const auto& products = listener.controller->products();
    // Three products from the catalogue and the one the console does not know.
    ASSERT_EQ(products.all().size(), 4u);
    EXPECT_EQ(products.all()[0].definition.id, kCoins) << "in the order registered";
    const platform::Product* coins = products.WithID(kCoins);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->availableToPurchase);
    EXPECT_EQ(coins->metadata.localizedPriceString, "US$1.99");
    EXPECT_EQ(coins->metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(coins->metadata.localizedPrice, "1.99");
    EXPECT_EQ(coins->definition.type, platform::ProductType::Consumable);
    const platform::Product* unknown = products.WithID("quorvane.tessavel.not.in.console");
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->availableToPurchase);
    EXPECT_FALSE(unknown->hasMetadata);
    EXPECT_EQ(products.WithID("never.registered"), nullptr);
}

// What each answer of the sheet, and of the game, leaves in the ledger and tells the game.
struct SheetCase {
    const char* name;
    Choice choice;
    PurchaseProcessingResult answer;
    bool gameConfirms;  // the game confirms a purchase it answered Pending
    OrderState state;   // of the order afterwards
    int deliveries;
    const char* failure;  // the failure the game hears, or null
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

// StoreTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SheetAnswerTest : public StoreTest, public ::testing::WithParamInterface<SheetCase> {};

// Answers the sheet through Choose, without the buttons, and compares the ledger's order with what
// the game was told. The listener's answer must be set before the step, since the delivery happens
// inside it.
TEST_P(SheetAnswerTest, LeavesTheOrderInItsStateAndTellsTheGame) {
    const SheetCase& c = GetParam();
    Make();
    Initialize();
    listener.answer = c.answer;
    const int asked = engine::Time::frameCount();
    listener.controller->InitiatePurchase(kCoins);
    ASSERT_TRUE(store->sheetShowing());
    store->Choose(c.choice);
    // The one call heard so far is "initialized", from Initialize.
    EXPECT_EQ(listener.heard.size(), 1u) << "the answer comes in a later frame";
    frames.Step();
    const auto purchases = listener.Of("purchase");
    ASSERT_EQ(static_cast<int>(purchases.size()), c.deliveries);
    const platform::StoreOrder order = OnlyOrder();
    EXPECT_EQ(order.orderId.size(), 32u);
    EXPECT_EQ(order.productId, kCoins);
    for (const Heard& h : purchases) {
        EXPECT_GT(h.frame, asked);
        EXPECT_EQ(h.orderId, order.orderId);
        EXPECT_EQ(h.productId, kCoins);
        EXPECT_TRUE(listener.extensions->VerifyReceipt(h.receipt));
    }
    if (c.gameConfirms) {
        // The product list describes products, not orders, so the game's confirmation is built
        // from a copy that carries the order id as its transaction id.
        platform::Product paid = *listener.controller->products().WithID(kCoins);
        paid.transactionID = order.orderId;
        listener.controller->ConfirmPendingPurchase(paid);
    }
    const auto failures = listener.Of("failed");
    if (c.failure) {
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].detail, c.failure);
        EXPECT_GT(failures[0].frame, asked);
    } else {
        EXPECT_TRUE(failures.empty());
    }
    // Read from the ledger again, because `order` was copied before the confirmation and would
    // still show the old state.
    EXPECT_EQ(store->ledger().Find(order.orderId)->state, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SheetAnswerTest,
    ::testing::Values(
        SheetCase{"BuyComplete", Choice::Buy, PurchaseProcessingResult::Complete, false, OrderState::Confirmed, 1,
                  nullptr},
        SheetCase{"BuyPending", Choice::Buy, PurchaseProcessingResult::Pending, false, OrderState::Purchased, 1,
                  nullptr},
        SheetCase{"BuyPendingThenConfirmed", Choice::Buy, PurchaseProcessingResult::Pending, true,
                  OrderState::Confirmed, 1, nullptr},
        SheetCase{"Cancel", Choice::Cancel, PurchaseProcessingResult::Complete, false, OrderState::Cancelled, 0,
                  "UserCancelled"},
        SheetCase{"PayLater", Choice::PayLater, PurchaseProcessingResult::Complete, false, OrderState::Pending, 0,
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one order over two starts of the game: Pending in the first, then delivered and
// confirmed in the second. Comparing the order id shows that it is the same order and not a new
// one.
TEST_F(StoreTest, PayLaterSaysSoAndTheNextInitialisationDeliversThePaidOrder) {
    Make();
    Initialize();
    BuyWith(kNoAds, Choice::PayLater);
    ASSERT_TRUE(store->sheetShowing()) << "the sheet stays with its note";
    engine::GameObject* note = Find("PlatformOverlay/StoreSheet/Card/Note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetComponent<engine::Text>()->text(), platform::DesktopStore::kPayLaterText);
    EXPECT_EQ(Find("PlatformOverlay/StoreSheet/Card/Buy"), nullptr);
    Press("PlatformOverlay/StoreSheet/Card/Close");
    frames.StepFrames(3);
    EXPECT_FALSE(store->sheetShowing());
    EXPECT_TRUE(listener.Of("purchase").empty());
    EXPECT_TRUE(listener.Of("failed").empty()) << "the game hears nothing now";
    const std::string orderId = OnlyOrder().orderId;

    // The game's next start: the payment arrived meanwhile.
    listener = RecordingListener{};
    Make();
    Initialize();
    const auto purchases = listener.Of("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].orderId, orderId);
    EXPECT_EQ(purchases[0].productId, kNoAds);
    // Both calls arrive in the single frame Initialize steps, so their order in the list is what
    // shows that the report came first.
    EXPECT_EQ(listener.heard[0].call, "initialized") << "delivered after the store reported";
    const auto order = store->ledger().Find(orderId);
    EXPECT_EQ(order->state, OrderState::Confirmed);
    EXPECT_GT(order->purchasedAt, 0);
    EXPECT_TRUE(listener.extensions->VerifyReceipt(order->receipt));
}

// The return value is the number of orders settled: 1 for the one waiting, then 0, since that
// order is no longer Pending. The delivery itself still waits for the next frame.
TEST_F(StoreTest, SettlingPendingPaymentsNowDeliversThemOnTheNextFrame) {
    Make();
    Initialize();
    BuyWith(kPass, Choice::PayLater);
    store->Choose(Choice::Cancel);  // the note's button only closes it
    EXPECT_EQ(store->SettlePendingPayments(), 1);
    EXPECT_TRUE(listener.Of("purchase").empty());
    frames.Step();
    ASSERT_EQ(listener.Of("purchase").size(), 1u);
    EXPECT_TRUE(listener.Of("failed").empty());
    EXPECT_EQ(OnlyOrder().state, OrderState::Confirmed);
    EXPECT_EQ(store->SettlePendingPayments(), 0);
}

// Puts three orders in the ledger, one each in Confirmed, Purchased and Cancelled, so that a
// restore has two it must pass over and one it must deliver.
TEST_F(StoreTest, RestoreDeliversOnlyTheUnconfirmedOrdersAndASecondConfirmChangesNothing) {
    Make();
    Initialize();
    BuyWith(kCoins, Choice::Buy);  // confirmed at once
    listener.answer = PurchaseProcessingResult::Pending;
    BuyWith(kNoAds, Choice::Buy);  // kept until the game confirms
    BuyWith(kPass, Choice::Cancel);
    // Clears the calls and nothing else. The controller and extensions pointers are still needed
    // below, so the listener is not replaced by a fresh one.
    listener.heard.clear();
    bool restored = false;
    listener.extensions->RestoreTransactions([&](bool ok, const std::string&) { restored = ok; });
    EXPECT_TRUE(listener.heard.empty());
    frames.Step();
    EXPECT_TRUE(restored);
    auto purchases = listener.Of("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].productId, kNoAds);

    platform::Product paid = *listener.controller->products().WithID(kNoAds);
    paid.transactionID = purchases[0].orderId;
    listener.controller->ConfirmPendingPurchase(paid);
    const auto confirmed = store->ledger().Find(paid.transactionID);
    ASSERT_EQ(confirmed->state, OrderState::Confirmed);
    listener.controller->ConfirmPendingPurchase(paid);
    const auto again = store->ledger().Find(paid.transactionID);
    EXPECT_EQ(again->state, OrderState::Confirmed);
    // The fixture's clock moves on with each reading, so an equal time means the second confirm
    // did not stamp the order again.
    EXPECT_EQ(again->updatedAt, confirmed->updatedAt) << "a second confirm changes nothing";
    // A confirm of an order the ledger does not hold, or of one cancelled, changes nothing either.
    platform::Product forged = paid;
    forged.transactionID = platform::StoreLedger::NewOrderId();
    listener.controller->ConfirmPendingPurchase(forged);
    EXPECT_FALSE(store->ledger().Find(forged.transactionID));
    // The order for kPass, cancelled above, gives this loop its one round; without it the loop
    // would check nothing.
    for (const auto& o : store->ledger().InState(OrderState::Cancelled)) {
        platform::Product cancelled = paid;
        cancelled.transactionID = o.orderId;
        listener.controller->ConfirmPendingPurchase(cancelled);
        EXPECT_EQ(store->ledger().Find(o.orderId)->state, OrderState::Cancelled);
    }

    // With the kNoAds order confirmed, no unconfirmed order is left to deliver. The null callback
    // checks that a restore can be asked for without one.
    listener.heard.clear();
    listener.extensions->RestoreTransactions(nullptr);
    frames.Step();
    EXPECT_TRUE(listener.Of("purchase").empty());
}

// The same store is initialised again here, without a new Make. The listener goes on answering
// Pending, so the order stays unconfirmed and each round must bring it exactly once, with the same
// id.
TEST_F(StoreTest, EveryInitialisationDeliversAnUnconfirmedOrderOnceMore) {
    Make();
    Initialize();
    listener.answer = PurchaseProcessingResult::Pending;
    BuyWith(kCoins, Choice::Buy);
    ASSERT_EQ(listener.Of("purchase").size(), 1u);
    for (int run = 0; run < 2; ++run) {
        listener.heard.clear();
        Initialize();
        ASSERT_EQ(listener.Of("purchase").size(), 1u) << "initialisation " << run;
        EXPECT_EQ(listener.Of("purchase")[0].orderId, OnlyOrder().orderId);
    }
}

// The game killed after the store delivered a purchase and before it was confirmed.
TEST_F(StoreTest, AKillBetweenDeliveryAndConfirmationDeliversTheSameOrderAgainOncePerInitialisation) {
    // The child works on its own copy of memory, so the ledger file in the shared temporary folder
    // is all that reaches the parent. Neither process may make a store before the fork, because an
    // SQLite connection must not be carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Make();
        Initialize();
        // The listener calls this from inside ProcessPurchase before it returns its answer, so the
        // store in the child dies without learning whether the purchase was completed.
        listener.onPurchase = [](const platform::Product&) { ::kill(::getpid(), SIGKILL); };
        listener.controller->InitiatePurchase(kCoins);
        store->Choose(Choice::Buy);
        frames.StepFrames(3);
        // Leaves without running destructors or returning to the test runner, which would
        // otherwise go on in the child as a second copy of the run.
        _exit(0);  // never reached: killed at the delivery
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the delivery was reached. A child that came through to _exit ends with status 0
    // and fails here, instead of letting the rest pass for the wrong reason.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    Make();
    Initialize();
    const auto purchases = listener.Of("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    const platform::StoreOrder order = OnlyOrder();
    EXPECT_EQ(purchases[0].orderId, order.orderId);
    EXPECT_EQ(purchases[0].productId, kCoins);
    EXPECT_TRUE(listener.extensions->VerifyReceipt(purchases[0].receipt));
    EXPECT_EQ(order.state, OrderState::Confirmed);
    // The first initialisation had the default answer, Complete, so the second one finds nothing
    // to deliver.
    listener.heard.clear();
    Initialize();
    EXPECT_TRUE(listener.Of("purchase").empty()) << "confirmed now: not delivered again";
}

// Runs through three kinds of planned trouble on one store. With initFailures at 2, the first two
// calls of Initialize fail and the third succeeds, so they must all go to the same store; a new
// Make would begin with its own plan.
TEST_F(StoreTest, ThePlanFailsInitialisationsThenAPurchaseAndHidesAProduct) {
    platform::StorePlan plan;
    plan.initFailures = 2;
    plan.initFailureReason = platform::InitializationFailureReason::AppNotKnown;
    plan.initFailureMessage = "offline";
    plan.missingProducts = {kPass};
    plan.purchaseFailures[kNoAds] = platform::PurchaseFailureReason::PaymentDeclined;
    Make(plan);
    Initialize();
    Initialize();
    ASSERT_EQ(listener.Of("init-failed").size(), 2u);
    EXPECT_EQ(listener.heard[0].detail, "AppNotKnown: offline");
    EXPECT_FALSE(store->initialized());
    Initialize();
    ASSERT_TRUE(store->initialized());
    const platform::Product* pass = listener.controller->products().WithID(kPass);
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->availableToPurchase);
    listener.heard.clear();
    listener.controller->InitiatePurchase(kPass);
    // A product that is not available is refused without opening the sheet, so the test goes
    // through InitiatePurchase; BuyWith insists that the sheet shows.
    EXPECT_FALSE(store->sheetShowing());
    frames.Step();
    ASSERT_EQ(listener.Of("failed").size(), 1u);
    EXPECT_EQ(listener.Of("failed")[0].detail, "ProductUnavailable");

    listener.heard.clear();
    BuyWith(kNoAds, Choice::Buy);
    ASSERT_EQ(listener.Of("failed").size(), 1u);
    // The text after the colon shows that this failure came through the overload with a
    // description; the refusal of kPass above came through the one with the bare reason.
    EXPECT_EQ(listener.Of("failed")[0].detail, "PaymentDeclined: the store's plan fails this purchase");
    EXPECT_TRUE(listener.Of("purchase").empty());
    // OnlyOrder also expects exactly one order, so this checks that the refused kPass left none in
    // the ledger.
    EXPECT_EQ(OnlyOrder().state, OrderState::Cancelled);
}

// The refusal names the second product, and the title shows that the sheet still belongs to the
// first.
TEST_F(StoreTest, ASecondPurchaseWhileTheSheetShowsIsRefused) {
    Make();
    Initialize();
    listener.controller->InitiatePurchase(kCoins);
    listener.controller->InitiatePurchase(kNoAds);
    frames.Step();
    ASSERT_EQ(listener.Of("failed").size(), 1u);
    EXPECT_EQ(listener.Of("failed")[0].detail, "ExistingPurchasePending");
    EXPECT_EQ(listener.Of("failed")[0].productId, kNoAds);
    EXPECT_EQ(Find("PlatformOverlay/StoreSheet/Card/Title")->GetComponent<engine::Text>()->text(), "1,000 Coins");
}

// The sheet's buttons, pressed as a player does, on stepped frames.
struct ButtonCase {
    const char* name;
    const char* button;
    const char* heard;  // the call the game hears a frame later, or null
    OrderState state;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetButtonTest : public StoreTest, public ::testing::WithParamInterface<ButtonCase> {};

// Covers the path from the real buttons to the ledger, which the tests that use Choose go round.
// The list is cleared after Initialize, so a count of one means the answer and nothing else.
TEST_P(SheetButtonTest, AnswersAFrameLater) {
    Make();
    Initialize();
    listener.heard.clear();
    listener.controller->InitiatePurchase(kCoins);
    frames.Step();
    EXPECT_EQ(Find("PlatformOverlay/StoreSheet/Card/Price")->GetComponent<engine::Text>()->text(), "US$1.99");
    EXPECT_EQ(Find("PlatformOverlay/StoreSheet/Card/Title")->GetComponent<engine::Text>()->text(), "1,000 Coins");
    Press(std::string("PlatformOverlay/StoreSheet/Card/") + GetParam().button);
    EXPECT_TRUE(listener.heard.empty());
    frames.Step();
    if (GetParam().heard) {
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0].call, GetParam().heard);
    } else {
        EXPECT_TRUE(listener.heard.empty());
    }
    EXPECT_EQ(OnlyOrder().state, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SheetButtonTest,
                         ::testing::Values(ButtonCase{"Buy", "Buy", "purchase", OrderState::Confirmed},
                                           ButtonCase{"PayLater", "PayLater", nullptr, OrderState::Pending},
                                           ButtonCase{"Cancel", "Cancel", "failed", OrderState::Cancelled}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook stands in for a game that polls the key in its Update phase. The key is held for one
// frame and released in the next, so both frames are watched.
TEST_F(StoreTest, TheBackKeyCancelsTheSheetAndNeverReachesTheGame) {
    Make();
    Initialize();
    int gameSaw = 0;
    const auto hook = engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [&] {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++gameSaw;
    });
    listener.controller->InitiatePurchase(kCoins);
    engine::Input::Device::SetKey(engine::KeyCode::Escape, true);
    frames.Step();
    engine::Input::Device::SetKey(engine::KeyCode::Escape, false);
    frames.Step();
    // Taken out before the ASSERT below, which can leave the test early. The hook holds a
    // reference to the local gameSaw and must not outlive it.
    engine::Application::Instance().RemoveFrameHook(hook);
    EXPECT_FALSE(store->sheetShowing());
    ASSERT_EQ(listener.Of("failed").size(), 1u);
    EXPECT_EQ(listener.Of("failed")[0].detail, "UserCancelled");
    EXPECT_EQ(OnlyOrder().state, OrderState::Cancelled);
    EXPECT_EQ(gameSaw, 0);
}

// Lays a large image on a game canvas with a high sorting order, then casts a ray at the middle of
// the screen, where it competes with the sheet.
TEST_F(StoreTest, TheSheetLiesAboveEveryGameCanvas) {
    Make();
    Initialize();
    auto* game = engine::GameObject::CreateWith<engine::RectTransform>("GameTop");
    game->AddComponent<engine::Canvas>()->SetSortingOrder(29999);
    auto* rt = static_cast<engine::RectTransform*>(game->transform());
    rt->SetSizeDelta({4000, 4000});
    game->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    listener.controller->InitiatePurchase(kCoins);
    frames.Step();
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt(
        {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}, hits);
    ASSERT_FALSE(hits.empty());
    engine::Transform* sheet = Find("PlatformOverlay/StoreSheet")->transform();
    engine::Transform* top = hits[0].gameObject->transform();
    bool underSheet = false;
    // The topmost hit may be a part of the sheet, such as its card, so the walk goes up through
    // the parents until it meets the sheet or runs out.
    for (engine::Transform* t = top; t; t = t->parent()) underSheet = underSheet || t == sheet;
    EXPECT_TRUE(underSheet) << "topmost: " << hits[0].gameObject->name();
    engine::Destroy(game);
}

// A ledger file that is not a sound ledger stays exactly as it was, and the store says why.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
};

// The stream is a temporary, so it is flushed and closed before the function returns and the store
// opened next sees all the bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedLedgerTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

// Leaves a Pending order in the ledger first, so there is something to lose. The settled count of
// 0 afterwards shows that a store which failed to start does not act on it.
TEST_P(DamagedLedgerTest, FailsInitialisationAndLeavesTheFile) {
    Make();
    Initialize();
    BuyWith(kCoins, Choice::PayLater);
    // Closes the ledger before its file is changed from outside.
    store.reset();
    const std::string path = dir / "DesktopStore/ledger.sqlite3";
    GetParam().damage(path);
    // Taken after the damage: the store has to keep the damaged bytes, not bring back the old
    // ones.
    const std::string before = ReadBytes(path);
    listener = RecordingListener{};
    Make();
    Initialize();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].call, "init-failed");
    EXPECT_NE(listener.heard[0].detail.find("damaged"), std::string::npos) << listener.heard[0].detail;
    EXPECT_FALSE(store->initialized());
    EXPECT_EQ(store->SettlePendingPayments(), 0);
    // The store goes first, so that anything written on closing would show in the comparison.
    store.reset();
    EXPECT_EQ(ReadBytes(path), before) << "no order is lost to a fresh ledger";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLedgerTest,
    ::testing::Values(DamageCase{"Garbage", [](const std::string& p) { WriteBytes(p, std::string(5000, 'x')); }},
                      DamageCase{"ScrambledPages",
                                 [](const std::string& p) {
                                     std::string bytes = ReadBytes(p);
                                     // Starts after the 100 bytes of an SQLite file header, so the
                                     // file still looks like a database while its content is
                                     // ruined. Byte 100, for example, becomes 0xA5 ^ 0x64 = 0xC1.
                                     for (std::size_t i = 100; i < bytes.size(); ++i)
                                         bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
                                     WriteBytes(p, bytes);
                                 }},
                      DamageCase{"AnotherDatabase",
                                 [](const std::string& p) {
                                     // The old file has to go, or the new table would be added to
                                     // the sound ledger. What results is a healthy SQLite file
                                     // without the ledger's tables, and it must be refused just as
                                     // the broken ones are.
                                     std::filesystem::remove(p);
                                     sqlite3* db = nullptr;
                                     sqlite3_open(p.c_str(), &db);
                                     sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x')",
                                                  nullptr, nullptr, nullptr);
                                     sqlite3_close(db);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Installing null still leaves a Current that can be called. Both of its requests report failure
// on the next frame, so a game needs no separate path for a platform without purchases.
TEST(NoPurchaseServiceTest, FailsAsUnavailableOnTheNextFrame) {
    engine::testing::FrameStepper frames;
    platform::PurchaseService::Install(nullptr);
    std::string servicesError;
    platform::PurchaseService::Current().InitializeServices({}, [&](const std::string& e) { servicesError = e; });
    RecordingListener listener;
    platform::PurchaseService::Current().InitializePurchasing({}, &listener);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(servicesError.empty());
    frames.Step();
    EXPECT_EQ(servicesError, "unavailable");
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].detail, "PurchasingUnavailable: unavailable");
}

}  // namespace
}  // namespace storetest
