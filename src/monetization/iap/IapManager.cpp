// The store's start, the purchases and their grants.
#include "monetization/iap/IapManager.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/const/AppConst.h"
#include "daily/pass/LevelPromotionManager.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "level/finish/FinishEvents.h"
#include "persistence/TaskBase.h"
#include "persistence/TaskManager.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace {

// std::to_chars writes the shortest digits that read back as the same float and ignores the
// locale, so 4.99f becomes "4.99" and not "4.98999977" or "4,99". If the conversion fails, the
// result is an empty string.
std::string PriceText(float price) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, price);
    return ec == std::errc{} ? std::string(buf, end) : std::string{};
}

// Runs `done` on the main thread once every save queued before it has been written: the worker
// runs its tasks in order, one at a time.
class AfterQueuedWrites final : public TaskBase {
public:
    explicit AfterQueuedWrites(std::function<void()> done) : done_(std::move(done)) {}
    // There is nothing to do on the worker. Marking the task as over is enough, because its place
    // in the queue is what matters and the work is in TaskCallback.
    void DoTask() override { TaskIsOver = true; }
    void TaskCallback() override {
        if (done_) done_();
    }

private:
    std::function<void()> done_;
};

// The three texts are looked up now and copied into the callback, which runs once the panel
// exists. The cast in there relies on kPanelName naming a SingleBtnAlertUIPanel.
void OpenAlert(bool success, std::function<void()> onClose) {
    LocalizationManager& texts = LocalizationManager::Instance();
    const std::string title =
        texts.GetLocalizationString(success ? IapManager::kSuccessTitleKey : IapManager::kFailureTitleKey);
    const std::string content =
        texts.GetLocalizationString(success ? IapManager::kSuccessTextKey : IapManager::kFailureTextKey);
    const std::string ok = texts.GetLocalizationString(IapManager::kOkKey);
    UIManager::Instance().ShowPanelAsync(
        SingleBtnAlertUIPanel::kPanelName, {}, true, {}, {},
        [title, content, ok, onClose = std::move(onClose)](UIPanel* p) {
            static_cast<SingleBtnAlertUIPanel*>(p)->SetInfo(title, content, ok, onClose);
        });
}

void SyncNow() {
    GameDataServices::Instance().cloudSave().SetDirtyAndSyncNow();
}

// The coin award panel over coins already in the balance; `onClose` runs when it closes.
void OpenCoinAward(const ProductData& row, bool receiveCombo, std::function<void()> onClose) {
    const GetCoinRewardData reward{row.Gold, row.GoldIconIndex, true};
    UIManager::Instance().ShowPanelAsync(IapManager::kAwardPanel, {}, true, {}, std::move(onClose),
                                         [reward, receiveCombo](UIPanel*) {
                                             // The reward is fired from the shown callback and not
                                             // straight after ShowPanelAsync, because the panel
                                             // opens asynchronously and might not exist yet to
                                             // receive the event.
                                             EventManager::Instance().FireValueEvent(EventName::GetAward, reward);
                                             if (receiveCombo)
                                                 PopQueueManager::Instance().AddPopType(PopType::ReceiveCombo);
                                             // Rows that show this panel get their cloud sync
                                             // here. Branches of AfterGrant that open no coin
                                             // award have to call SyncNow themselves.
                                             SyncNow();
                                         });
}

void RemoveIfOpen(const char* panel) {
    if (UIManager::Instance().CheckPanelIsShow(panel)) UIManager::Instance().RemovePanel(panel, {}, true);
}

// A null result means the row grants no event items, and Grant and AllApplied use it to skip that
// part. The three types listed here must match those in ItemCount, or a row would find its service
// with a count of 0.
IEventItemGrants* ItemsOf(IapAwardType type) {
    IapServices& s = IapServices::Instance();
    switch (type) {
        case IapAwardType::MagicWandGold: return &s.wands();
        case IapAwardType::NewMergeGold: return &s.boxes();
        case IapAwardType::ChristmasGold: return &s.dice();
        default: return nullptr;
    }
}

int ItemCount(const ProductData& row) {
    switch (row.AwardType) {
        case IapAwardType::MagicWandGold: return row.MagicWand;
        case IapAwardType::NewMergeGold: return row.NewMergeBox;
        case IapAwardType::ChristmasGold: return row.ChristmasDice;
        default: return 0;
    }
}

// Whether the row pays into the player's own record (coins or the ad-free mode).
bool PaysPlayerRecord(const ProductData& row) {
    // The test looks at the coins as well as the type, so a MagicWandGold row with coins pays both
    // into the player's record and into the event items, and each part keeps its own note of the
    // order.
    return row.Gold > 0 || row.AwardType == IapAwardType::Ad || row.AwardType == IapAwardType::GoldAd;
}

}  // namespace

// ---- The store's start ---------------------------------------------------------------------

void IapManager::Init(engine::Behaviour* root) {
    root_ = root;
    // InitializePurchasing refuses to run until this is set. It stays set even if the platform
    // services fail below, so a later purchase attempt can still start the store.
    _canInit = true;
    try {
        platform::ServicesOptions options;
        options.environmentName = "production";
        if (AppConst::LogOpen) LogUtility::Log("Iap 准备初始化");
        // Callbacks hold a weak pointer to life_ and stop when it has expired, which happens when
        // ResetForTests replaces the token or the manager goes away.
        std::weak_ptr<int> life = life_;
        platform::PurchaseService::Current().InitializeServices(options, [life](const std::string& error) {
            // An error from the platform services is logged but does not stop the start: the store
            // is still initialized after the next frame and kStartDelay.
            if (!error.empty()) LogUtility::LogWarning("Iap: the platform services answered: " + error);
            platform::RunNextFrame([life] {
                if (life.expired()) return;
                DelayTaskManager::Instance().DelayToDo(kStartDelay, [life] {
                    if (!life.expired()) IapManager::Instance().InitializePurchasing(false);
                });
            });
        });
    } catch (const std::exception& e) {
        LogUtility::LogError(std::string("Iap: the platform services' initialization failed: ") + e.what());
    }
}

void IapManager::InitializePurchasing(bool retry) {
    // At most one initialization runs at a time, and none runs after a success. The log below
    // tells the three refusals apart, in the same order of importance.
    if (IsInitialized() || _isIniting || !_canInit) {
        if (AppConst::LogOpen) {
            if (!_canInit) LogUtility::LogWarning("Iap 还不能初始化");
            else if (IsInitialized()) LogUtility::LogWarning("Iap 已经初始化完成");
            else LogUtility::LogWarning("Iap 还在初始化中");
        }
        return;
    }
    if (retry) {
        // Retries come from a fixed budget that ResetForTests refills. With 1 left, this call
        // takes it to 0 and goes ahead, and the next retry returns here. A call with retry false
        // costs nothing.
        if (_retryTimes < 1) return;
        --_retryTimes;
    }
    // A request still waiting for its frame is replaced by this one.
    const std::uint64_t request = ++initRequest_;
    std::weak_ptr<int> life = life_;
    platform::RunNextFrame([life, request] {
        if (life.expired()) return;
        IapManager& self = IapManager::Instance();
        // The state is checked again because a frame has passed. If two requests are made in one
        // frame, they get numbers 1 and 2; the callback of 1 sees initRequest_ at 2 and leaves, so
        // the store is started once.
        if (self.initRequest_ != request || self._isIniting || self.IsInitialized()) return;
        self.StartInitialization();
    });
}

void IapManager::StartInitialization() {
    // The flag goes up before the store is called, so that an answer arriving inside the call can
    // clear it. Set afterwards, it would stay true and block every later start.
    _isIniting = true;
    ++initializations_;
    platform::StoreConfiguration configuration;
    for (const ProductData& row : _productList) configuration.AddProduct(row.ProductId, row.ProductType);
    platform::PurchaseService::Current().InitializePurchasing(configuration, this);
}

void IapManager::OnInitialized(platform::IStoreController& controller, platform::IStoreExtensions& extensions) {
    if (AppConst::LogOpen) LogUtility::Log("Iap 初始化成功");
    // Both pointers refer to objects the store owns. They are kept for later purchases, restores,
    // receipt checks and confirmations, so the store must keep them alive as long as they are used
    // here.
    _storeController = &controller;
    _storeExtensionProvider = &extensions;
    // This has to be cleared before RestorePurchases is called below, because that method returns
    // without doing anything while an initialization is marked as running.
    _isIniting = false;
    const std::vector<platform::Product>& all = controller.products().all();
    for (size_t i = 0; i < all.size(); ++i) {
        const platform::Product& product = all[i];
        if (!product.hasMetadata) continue;
        const platform::ProductMetadata& m = product.metadata;
        // try_emplace keeps the entry that is already there, so a product id listed twice keeps
        // its first texts and price.
        _productMap.try_emplace(product.definition.id,
                                IapData{m.localizedTitle, m.localizedPriceString, m.localizedDescription,
                                        m.isoCurrencyCode, m.localizedPrice});
        if (AppConst::LogOpen)
            LogUtility::Log("i = " + std::to_string(i) + " localizedTitle = " + m.localizedTitle +
                            " localizedPriceString = " + m.localizedPriceString + " localizedDescription = " +
                            m.localizedDescription + " isoCurrencyCode = " + m.isoCurrencyCode +
                            " localizedPrice = " + m.localizedPrice + " ");
    }
    // Orders paid but not confirmed (a kill before the grant was written) come back now.
    RestorePurchases();
    // Posted after the map is filled, so that listeners who read prices in response find them.
    EventManager::Instance().PostNameEvent(EventName::RefreshIapData);
}

void IapManager::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) {
    if (AppConst::LogOpen)
        LogUtility::LogError(std::string("Iap OnInitializeFailed 初始化失败：") + platform::ToString(reason) +
                             (message.empty() ? std::string{} : " msg：" + message));
    // Without this, the delayed retry below would be turned away as still initializing. Each
    // failure schedules one retry, and the chain ends when InitializePurchasing finds the budget
    // used up.
    _isIniting = false;
    std::weak_ptr<int> life = life_;
    DelayTaskManager::Instance().DelayToDo(kRetryDelay, [life] {
        if (!life.expired()) IapManager::Instance().InitializePurchasing(true);
    });
}

void IapManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    // The empty message makes the other overload leave the message part out of its log line.
    OnInitializeFailed(reason, {});
}

void IapManager::RestorePurchases() {
    if (!IsInitialized()) {
        if (!_isIniting && AppConst::LogOpen) LogUtility::LogWarning("Iap RestorePurchases 恢复购买失败，还未初始化");
        return;
    }
    // A restore asked for during an initialization is dropped without a log, since OnInitialized
    // does a restore of its own when it succeeds.
    if (_isIniting) return;
    // Every store this game runs on keeps unconfirmed orders: all of them restore.
    _storeExtensionProvider->RestoreTransactions([](bool ok, const std::string& message) {
        if (!ok) LogUtility::LogError("Iap RestorePurchases 失败：" + message);
    });
}

// ---- Buying ----------------------------------------------------------------------------------

void IapManager::BuyProductID(const std::string& productId) {
    if (IsInitialized()) {
        const platform::Product* product = _storeController->products().WithID(productId);
        if (product && product->availableToPurchase) {
            _storeController->InitiatePurchase(productId);
            // Nothing is replied yet. The waiting callers are answered later, from ProcessPurchase
            // or OnPurchaseFailed.
            return;
        }
        GameDataServices::Instance().tips().ShowTip(kUnavailableTip, TipShowTime::Middle);
        LogUtility::LogError(
            "Iap BuyProductID: 购买失败. Not purchasing product, either is not found or is not available for purchase");
    } else {
        // This prepares the store for a later attempt and spends one retry. The current purchase
        // is not resumed when the store is ready; it is answered as Unavailable below.
        InitializePurchasing(true);
        LogUtility::LogError("Iap BuyProductID 购买失败. 还没有初始化");
        GameDataServices::Instance().tips().ShowTip(kUnavailableTip, TipShowTime::Middle);
    }
    Reply(productId, PurchaseAnswer::Result::Unavailable, {});
}

// Accepts a receipt when the store extension verifies it and its contents name this very order and
// product. The second half matters because a genuine receipt could belong to another purchase.
bool IapManager::ReceiptMatches(const platform::Product& product) const {
    if (!_storeExtensionProvider || product.receipt.empty() || product.transactionID.empty()) return false;
    if (!_storeExtensionProvider->VerifyReceipt(product.receipt)) return false;
    // With exceptions turned off, text that is not JSON gives a discarded value, which the object
    // check on the next step rejects.
    const nlohmann::json receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    if (!receipt.is_object()) return false;
    auto field = [&](const char* name) {
        auto it = receipt.find(name);
        return it != receipt.end() && it->is_string() ? it->get<std::string>() : std::string{};
    };
    // A missing or non-string field reads as an empty string. That cannot equal the transaction
    // id, which was found non-empty at the top, so a receipt without an orderId fails.
    return field("orderId") == product.transactionID && field("productId") == product.definition.id;
}

// Each owner of a part of the grant remembers the order id itself, and the order counts as applied
// when every part its row calls for knows it. A ChristmasGold row with coins needs both the
// player's record and the dice to have the order; if one lacks it, the answer is false and Grant
// runs again.
bool IapManager::AllApplied(const ProductData& row, const std::string& orderId) const {
    const UserData* user = GameDataManager::Instance().UserData.get();
    if (PaysPlayerRecord(row) && !(user && user->HasPaidOrder(orderId))) return false;
    if (IEventItemGrants* items = ItemsOf(row.AwardType); items && !items->HasOrder(orderId)) return false;
    if (row.AwardType == IapAwardType::LevelPromotion &&
        LevelPromotionManager::Instance().ChargeOrderId() != orderId)
        return false;
    if (row.AwardType == IapAwardType::ProgressGift && !IapServices::Instance().boxes().HasProgressPassOrder(orderId))
        return false;
    return true;
}

platform::PurchaseProcessingResult IapManager::ProcessPurchase(const platform::PurchaseEventArgs& purchase) {
    using R = platform::PurchaseProcessingResult;
    const platform::Product& product = purchase.purchasedProduct;
    const std::string& productId = product.definition.id;
    const std::string& orderId = product.transactionID;
    try {
        const ProductData* row = FindProduct(productId);
        if (!row) {
            LogUtility::LogWarning("Iap ProcessPurchase: " + productId + " is not sold here; nothing granted");
            return R::Complete;
        }
        if (!ReceiptMatches(product)) {
            LogUtility::LogError("Iap ProcessPurchase: the receipt of order " + orderId + " for " + productId +
                                 " does not verify; nothing granted");
            return R::Pending;
        }
        // Noted before the grant, so that Verify can already confirm the order to callers while
        // its writes are still under way.
        verified_[orderId] = productId;
        // The grant being written confirms the order when it has landed.
        if (Granting(orderId)) return R::Pending;
        // A returning order whose parts are all recorded is confirmed without being granted twice.
        // This covers a run that ended after the writes but before the confirmation.
        if (AllApplied(*row, orderId)) {
            Reply(productId, PurchaseAnswer::Result::Bought, orderId);
            return R::Complete;
        }
        if (!Grant(*row, product)) return R::Pending;
        Reply(productId, PurchaseAnswer::Result::Bought, orderId);
        // Pending although the grant succeeded: the writes have not landed, and the last one to do
        // so confirms the order through ConfirmPendingPurchase.
        return R::Pending;
    } catch (const std::exception& e) {
        // Paid, but not granted in full: the order stays unconfirmed and comes again.
        LogUtility::LogError(std::string("Iap ProcessPurchase ") + e.what());
        return R::Pending;
    }
}

// Gives out what the order still lacks and arranges its confirmation. The refusals come first,
// before anything has changed, so a false result means that nothing was given and the order can
// come again later.
bool IapManager::Grant(const ProductData& row, const platform::Product& product) {
    const std::string orderId = product.transactionID;
    IEventItemGrants* items = ItemsOf(row.AwardType);
    if (items && !items->Available()) {
        LogUtility::LogWarning("Iap: order " + orderId + " for " + row.ProductId +
                               " waits for its event; nothing granted yet");
        return false;
    }
    if (row.AwardType == IapAwardType::ProgressGift && !IapServices::Instance().boxes().Available()) {
        LogUtility::LogWarning("Iap: order " + orderId + " waits for the merge event; nothing granted yet");
        return false;
    }
    // The player's record is used without a null check further down, so rows that pay into it must
    // be turned away here when it is not loaded.
    if (PaysPlayerRecord(row) && !GameDataManager::Instance().UserData) {
        LogUtility::LogWarning("Iap: order " + orderId + " arrived before the player's record; granted later");
        return false;
    }
    // Thrown once, as the name is cleared first, and before the order enters granting_. The
    // order's next arrival is therefore processed normally.
    if (throwOnGrant_ == row.ProductId) {
        throwOnGrant_.clear();
        throw std::runtime_error("the grant of " + row.ProductId + " failed");
    }

    granting_.insert(orderId);
    // Confirmed when every write of the grant has landed.
    auto outstanding = std::make_shared<int>(1);
    std::weak_ptr<int> life = life_;
    // A copy, because the confirmation happens after ProcessPurchase has returned and its argument
    // may be gone.
    const platform::Product confirm = product;
    auto landed = [outstanding, life, confirm] {
        if (--*outstanding > 0 || life.expired()) return;
        IapManager& self = IapManager::Instance();
        self.granting_.erase(confirm.transactionID);
        if (self._storeController) self._storeController->ConfirmPendingPurchase(confirm);
    };

    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        params["currency"] = "USD";
        // The value comes from the catalogue row and not from the store's localized price, which
        // may be in another currency than the fixed one sent beside it.
        params["value"] = PriceText(row.ConsolePrice);
        params["productid"] = row.ProductId;
        params["orderid"] = orderId;
        GameTools::LogNameValueEvent("IAPrevenue", params, false);
    });

    UserData* user = GameDataManager::Instance().UserData.get();
    // Parts are checked against the order one by one, so an order that was granted halfway
    // receives what is missing without being paid its coins again.
    if (PaysPlayerRecord(row) && !user->HasPaidOrder(orderId)) {
        Payment payment;
        payment.what = "purchase " + row.ProductId;
        // An ad-free row without coins makes a payment with no items. It is still needed, since
        // its mark switches the ads off and records the order.
        if (row.Gold > 0) payment.items = {{static_cast<int>(ItemType::Gold), row.Gold}};
        // The award panel shows the coins arriving; the coin tasks hear of them there.
        payment.showItems = false;
        payment.tellCoinTasks = false;
        const bool adFree = row.AwardType == IapAwardType::Ad || row.AwardType == IapAwardType::GoldAd;
        // The order id is recorded in the same payment as the coins or the ad-free mode, so that
        // the two stay together. The record is fetched again when the mark runs instead of keeping
        // the pointer from above.
        payment.mark = [orderId, adFree](PaidRecords&) {
            UserData* u = GameDataManager::Instance().UserData.get();
            if (adFree) u->ShowAd = false;
            u->AddPaidOrder(orderId);
        };
        // Counted before Pay is called, so that a written callback arriving during the call takes
        // back its own count and not the one Grant holds.
        ++*outstanding;
        payment.written = landed;
        if (!GameDataManager::Instance().Pay(std::move(payment))) --*outstanding;
    }
    if (items && !items->HasOrder(orderId)) items->Add(orderId, ItemCount(row), false);
    if (row.AwardType == IapAwardType::ProgressGift) IapServices::Instance().boxes().BuyProgressPass(orderId);
    if (row.AwardType == IapAwardType::LevelPromotion &&
        LevelPromotionManager::Instance().ChargeOrderId() != orderId) {
        // The pass writes the purchase with its order and tells the player itself.
        if (!AppServices::Instance().purchaseGrants().Grant(row.ProductId, orderId))
            LogUtility::LogError("Iap: the level pass did not take order " + orderId);
        SyncNow();
    }
    // The records written above by their owners are on the worker's queue already.
    ++*outstanding;
    // The marker has to be queued after the grants above. Placed earlier, it could finish ahead of
    // their saves and let the order be confirmed too soon.
    TaskManager::Instance().AddThreadTask(std::make_shared<AfterQueuedWrites>(landed));
    // Releases the count Grant held from the beginning. Until here it kept an early landing from
    // confirming an order whose other parts were not yet counted.
    landed();
    AfterGrant(row);
    return true;
}

// Shows the result of a grant that has already been made; nothing here adds to a balance. Rows
// with coins open the alert first and the coin award when it closes.
void IapManager::AfterGrant(const ProductData& row) {
    EventManager& events = EventManager::Instance();
    UIManager& ui = UIManager::Instance();
    switch (row.AwardType) {
        case IapAwardType::Gold:
            // The row is captured by value, because the alert closes long after the reference
            // passed to this method may have ended.
            OpenAlert(true, [row] { OpenCoinAward(row, false, {}); });
            break;
        case IapAwardType::Ad:
        case IapAwardType::GoldAd: {
            const bool withCoins = row.AwardType == IapAwardType::GoldAd;
            records::MarkCloudDirty();
            AppServices::Instance().ads().DestroyBannerAndInt();
            events.FireValueEvent(EventName::BuyRemoveAdSuccess, row.AwardType);
            // Both ad panels are closed whichever product was bought; the type decides just which
            // of them goes first.
            RemoveIfOpen(withCoins ? kRemoveAdPanel : kLimitRemoveAdPanel);
            RemoveIfOpen(withCoins ? kLimitRemoveAdPanel : kRemoveAdPanel);
            events.PostNameEvent(EventName::IapRemoveAds);
            if (withCoins) {
                OpenAlert(true, [row] { OpenCoinAward(row, false, {}); });
            } else {
                OpenAlert(true, {});
                // No coin award panel follows an ad-only purchase, so the sync it would have made
                // is done here.
                SyncNow();
            }
            break;
        }
        case IapAwardType::MagicWandGold:
        case IapAwardType::NewMergeGold:
        case IapAwardType::ChristmasGold: {
            const IapAwardType type = row.AwardType;
            OpenAlert(true, [row, type] {
                // The dereference is sound because these three case labels are exactly the types
                // for which ItemsOf returns a service. Another type added to this branch must be
                // added there too.
                IEventItemGrants& items = *ItemsOf(type);
                EventManager& ev = EventManager::Instance();
                UIManager& u = UIManager::Instance();
                const int n = ItemCount(row);
                const char* shop = type == IapAwardType::MagicWandGold ? kWandShopPanel
                                   : type == IapAwardType::NewMergeGold ? kBoxShopPanel
                                                                        : kDiceShopPanel;
                const std::string_view closeShop = type == IapAwardType::MagicWandGold
                                                       ? EventName::CloseWaBaoBuyMagicWandUIPanel
                                                   : type == IapAwardType::NewMergeGold
                                                       ? EventName::CloseNewMergeBuyBoxUIPanel
                                                       : EventName::CloseChristmasBuyDiceUIPanel;
                const std::string_view closeGift = type == IapAwardType::MagicWandGold ? EventName::CloseWaBaoGiftUIPanel
                                                   : type == IapAwardType::NewMergeGold
                                                       ? EventName::CloseNewMergeGiftUIPanel
                                                       : EventName::CloseChristmasGiftUIPanel;
                const std::string_view receive = type == IapAwardType::MagicWandGold ? EventName::WaBaoReceiveMagicWand
                                                 : type == IapAwardType::NewMergeGold ? EventName::NewMergeReceiveBox
                                                                                      : EventName::ChristmasReceiveDice;
                auto fireReceive = [receive, n] { EventManager::Instance().FireValueEvent(receive, n); };
                // Bought from the open shop: the shown count is brought up to date, the shop is
                // told to close, and the receive event with the number of items waits until the
                // coin award closes.
                if (u.CheckPanelIsShow(shop)) {
                    items.SetShowCount(items.Count());
                    ev.FireNameEvent(closeShop);
                    OpenCoinAward(row, true, fireReceive);
                    return;
                }
                // Wands have no board check, so outside their shop they take the path for a closed
                // board.
                bool boardOpen = false;
                if (type == IapAwardType::NewMergeGold) {
                    // The name of the merge board can be empty, which counts as not open.
                    const std::string board = IapServices::Instance().boxes().GetMainViewName();
                    boardOpen = !board.empty() && u.CheckPanelIsShow(board);
                } else if (type == IapAwardType::ChristmasGold) {
                    boardOpen = u.CheckPanelIsShow(kDiceBoardPanel);
                }
                // With the board open, the count is set here and the receive event follows when
                // the award closes. Otherwise NotifyCount is called and the award closes without
                // an event.
                if (boardOpen) items.SetShowCount(items.Count());
                else items.NotifyCount();
                ev.FireNameEvent(closeGift);
                OpenCoinAward(row, true, boardOpen ? std::function<void()>(fireReceive) : std::function<void()>{});
            });
            // These events are sent straight away, outside the alert's callback, so they do not
            // depend on the player closing it.
            if (type == IapAwardType::MagicWandGold) {
                GameTools::LogNameValueEvent("halloween_magicwand_get", {{"way", "3"}}, false);
            } else if (type == IapAwardType::NewMergeGold) {
                // The theme supplies the event name, and an empty one means that nothing is
                // logged.
                const std::string event = IapServices::Instance().themes().MergeItemGetEvent();
                if (!event.empty()) GameTools::LogNameValueEvent(event, {{"way", "2"}}, false);
            }
            break;
        }
        case IapAwardType::LevelPromotion:
            // The pass opened its own alert.
            break;
        case IapAwardType::ProgressGift:
            OpenAlert(true, [] { EventManager::Instance().PostNameEvent(EventName::RefreshNewMergeProgressGiftUI); });
            SyncNow();
            break;
    }
    (void)ui;
}

// ---- Failures -------------------------------------------------------------------------------

void IapManager::Failure(const std::string& productId) {
    if (const ProductData* row = FindProduct(productId);
        row && (row->AwardType == IapAwardType::Ad || row->AwardType == IapAwardType::GoldAd)) {
        // Reports the level after the highest completed one: with 12 levels completed, level_num
        // is "13".
        const int level = ActivityManager::Instance().GetCurrentMaxCompleteLevelCount() + 1;
        GameTools::LogNameValueEvent("noads_buy", {{"type", "0"}, {"level_num", std::to_string(level)}}, false);
    }
    // The failure alert opens for every product and reason, including a purchase the player
    // cancelled; the difference shows in the reply alone.
    OpenAlert(false, {});
}

void IapManager::OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) {
    if (AppConst::LogOpen)
        LogUtility::LogError("Iap OnPurchaseFailed: 支付失败. Product: " + product.definition.id +
                             " PurchaseFailureReason: " + platform::ToString(reason));
    Failure(product.definition.id);
    Reply(product.definition.id,
           reason == platform::PurchaseFailureReason::UserCancelled ? PurchaseAnswer::Result::Cancelled
                                                                    : PurchaseAnswer::Result::Failed,
           {});
}

// Same handling as the overload above, with the reason taken from the description. A change to how
// reasons map to answers has to be made in both.
void IapManager::OnPurchaseFailed(const platform::Product& product,
                                  const platform::PurchaseFailureDescription& description) {
    if (AppConst::LogOpen)
        LogUtility::LogError("Iap OnPurchaseFailed: 支付失败. Product: " + product.definition.id +
                             " PurchaseFailureDescription: " + platform::ToString(description.reason));
    Failure(product.definition.id);
    Reply(product.definition.id,
           description.reason == platform::PurchaseFailureReason::UserCancelled ? PurchaseAnswer::Result::Cancelled
                                                                                : PurchaseAnswer::Result::Failed,
           {});
}

// ---- The game's purchase seam -------------------------------------------------------------------

void IapManager::Reply(const std::string& productId, PurchaseAnswer::Result result, const std::string& orderId) {
    auto it = answers_.find(productId);
    // Nobody may be waiting, for instance when a restored order arrives that was not bought
    // through Buy in this run.
    if (it == answers_.end()) return;
    // The callers are taken out of the map before they are called, so one that buys the same
    // product again from its callback starts a fresh list and is not answered by this result.
    std::vector<IPurchases::Answer> waiting = std::move(it->second);
    answers_.erase(it);
    // The tip is 0 because, for an unavailable product, BuyProductID has already shown it; Buy
    // passes kUnavailableTip for an unknown product, where no tip was shown.
    const PurchaseAnswer answer{result, productId, orderId, 0};
    platform::RunNextFrame([waiting = std::move(waiting), answer] {
        for (const auto& a : waiting)
            if (a) a(answer);
    });
}

void IapManager::Buy(std::string_view productId, IPurchases::Answer answer) {
    if (!FindProduct(productId)) {
        LogUtility::LogError("Iap Buy: " + std::string(productId) + " is not in the catalogue");
        // The id is copied into a string because the caller's view may no longer be valid on the
        // next frame.
        platform::RunNextFrame([answer = std::move(answer), id = std::string(productId)] {
            if (answer) answer(PurchaseAnswer{PurchaseAnswer::Result::Unavailable, id, {}, kUnavailableTip});
        });
        return;
    }
    // Registered before the purchase begins, because BuyProductID can reply within the call and
    // would otherwise find no one waiting. Several callers for one product share the list and get
    // the same answer.
    answers_[std::string(productId)].push_back(std::move(answer));
    BuyProductID(std::string(productId));
}

std::optional<std::string> IapManager::Price(std::string_view productId) const {
    const IapData data = GetIapData(std::string(productId));
    // A price that is absent and one that is empty both give nullopt, so callers have a single
    // case to handle when the store has supplied no price.
    if (!data.PriceString || data.PriceString->empty()) return std::nullopt;
    return data.PriceString;
}

std::optional<std::string> IapManager::DecimalPrice(std::string_view productId) const {
    const IapData data = GetIapData(std::string(productId));
    if (!data.Price || data.Price->empty()) return std::nullopt;
    return data.Price;
}

// Answers from the orders whose receipts ProcessPurchase has accepted since the start or the last
// reset, without asking the store. An order not seen in that time, an empty id or a different
// product gives false.
void IapManager::Verify(std::string_view orderId, std::string_view productId, std::function<void(bool)> done) {
    auto it = verified_.find(orderId);
    // Decided now, while the two views are valid; the next frame just delivers the result.
    const bool ok = !orderId.empty() && it != verified_.end() && it->second == productId;
    platform::RunNextFrame([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void IapManager::ResetForTests() {
    _productMap.clear();
    _storeController = nullptr;
    _storeExtensionProvider = nullptr;
    _isIniting = false;
    _canInit = false;
    _retryTimes = kRetryTimes;
    root_ = nullptr;
    initRequest_ = 0;
    initializations_ = 0;
    granting_.clear();
    verified_.clear();
    answers_.clear();
    throwOnGrant_.clear();
    // Replacing the token expires the weak pointers held by callbacks still waiting. The request
    // number alone would not stop them: it restarts at 0, so an old request 1 would match the new
    // request 1.
    life_ = std::make_shared<int>(0);
}

}  // namespace tessavel
