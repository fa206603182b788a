#pragma once
// The desktop store's receipts: each order's receipt (order id, product id, purchase time) signed
// with the store's Ed25519 key. The key pair is made at the store's first start beside its ledger:
// the private key readable only by the user (mode 0600) and never logged, the public key beside it
// for whoever checks receipts. Which files hold them is the store's setting.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct ReceiptFields {
    std::string orderId;
    std::string productId;
    std::int64_t purchaseTime = 0;  // Unix seconds
};

class StoreSigner {
public:
    ~StoreSigner();
    StoreSigner(const StoreSigner&) = delete;
    StoreSigner& operator=(const StoreSigner&) = delete;

    // Loads the key pair, or makes it when neither file exists; null with `error` set otherwise
    // (a private key file that cannot be read is never replaced).
    static std::unique_ptr<StoreSigner> LoadOrCreate(const std::string& privatePath, const std::string& publicPath,
                                                     std::string* error);

    // The receipt: a JSON object of the three fields and "signature" (base64).
    std::string Sign(const ReceiptFields& fields) const;
    // The public key as PEM text.
    const std::string& publicKeyPem() const { return publicPem_; }

private:
    StoreSigner() = default;
    struct Key;
    std::unique_ptr<Key> key_;
    std::string publicPem_;
};

// The fields of a receipt signed by the holder of `publicKeyPem`; none for any other text.
std::optional<ReceiptFields> VerifyReceipt(const std::string& publicKeyPem, const std::string& receipt);

}  // namespace platform
