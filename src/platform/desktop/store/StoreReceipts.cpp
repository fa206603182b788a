/*
 * Signs purchase receipts with an Ed25519 key and checks them again. StoreSigner::LoadOrCreate
 * reads the private key, or makes and stores a pair on first use, and Sign then turns the receipt
 * fields into JSON with a signature. VerifyReceipt needs just the public key's PEM text and gives
 * the fields back when the signature fits. Signing and checking both build the signed bytes with
 * SignedText, so the two sides must keep agreeing on it.
 */
#include "platform/desktop/store/StoreReceipts.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// ReadSmall applies this limit to the private key's file, and the next one bounds a receipt before
// it is parsed; both are 16384 bytes.
constexpr std::size_t kMaxKeyBytes = 16 * 1024;
constexpr std::size_t kMaxReceiptBytes = 16 * 1024;

// What is signed: the three fields, one a line, so no field can run into the next.
std::string SignedText(const ReceiptFields& f) {
    // The signature covers this text and not the JSON around it. For order "ab", product "coins"
    // and time 100 the lines after the first are ab, coins and 100. Any change here makes receipts
    // signed earlier fail.
    return "tessavel-desktop-store-receipt\n" + f.orderId + "\n" + f.productId + "\n" +
           std::to_string(f.purchaseTime);
}

std::string Base64(const std::vector<unsigned char>& bytes) {
    // Every three bytes, or part of three, become four characters, and EVP_EncodeBlock adds a
    // closing zero byte. A 64-byte signature needs 22 groups, so 88 characters plus one; the
    // resize then drops the extra.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::vector<unsigned char>> Unbase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out(3 * text.size() / 4);
    // EVP_DecodeBlock counts padding as decoded bytes: the 88 characters of a 64-byte signature
    // come back as 66.
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

std::optional<std::string> ReadSmall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Asks for one byte more than the limit, so a file of exactly 16384 bytes is told apart from a
    // longer one.
    std::string text(kMaxKeyBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > kMaxKeyBytes) return std::nullopt;
    text.resize(got);
    return text;
}

// The caller owns the key and must free it. Null means the PEM text could not be read or holds
// another kind of key.
EVP_PKEY* ReadKey(const std::string& pem, bool isPrivate) {
    // The BIO reads straight from `pem` without copying, so the text must stay alive until
    // BIO_free.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return nullptr;
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (key && EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

std::string WritePem(EVP_PKEY* key, bool isPrivate) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    // No cipher is given, so the private key is written unencrypted; its file mode is what limits
    // who can read it.
    const int ok = isPrivate ? PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr)
                             : PEM_write_bio_PUBKEY(bio, key);
    std::string pem;
    if (ok == 1) {
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // `data` points into the BIO's own memory, so it is copied before the BIO is freed.
        if (n > 0) pem.assign(data, static_cast<std::size_t>(n));
    }
    BIO_free(bio);
    return pem;
}

// Writes a new file with `mode`, never over an existing one.
bool WriteNew(const std::string& path, const std::string& text, mode_t mode) {
    // O_EXCL makes the existence test and the creation one step, so two processes starting
    // together cannot both create the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The umask may have narrowed the mode further; never widened.
    ::fchmod(fd, mode);
    std::size_t done = 0;
    while (done < text.size()) {
        // One write may take just part of the text, so the loop goes on from where the last one
        // stopped.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Success is reported only after fsync, so that a key is on disk before receipts are signed
    // with it.
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // A partial file must go: LoadOrCreate would find it next time and fail on it as an unreadable
    // key.
    if (!ok) std::filesystem::remove(path);
    return ok;
}

}  // namespace

// Owns the OpenSSL key, so a signer dropped on any failure path frees it; freeing null is
// harmless.
struct StoreSigner::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

// Defined here because destroying the key's unique_ptr needs the full definition of Key.
StoreSigner::~StoreSigner() = default;

// A private key that exists but cannot be used is an error and is not replaced, since a new key
// would make all earlier receipts fail. If `exists` itself fails, the code goes on to make a key,
// but WriteNew still refuses to overwrite a file.
std::unique_ptr<StoreSigner> StoreSigner::LoadOrCreate(const std::string& privatePath,
                                                       const std::string& publicPath, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<StoreSigner> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::error_code ec;
    auto signer = std::unique_ptr<StoreSigner>(new StoreSigner());
    signer->key_ = std::make_unique<Key>();
    if (std::filesystem::exists(privatePath, ec)) {
        std::optional<std::string> pem = ReadSmall(privatePath);
        if (!pem) return fail("the store's private key " + privatePath + " cannot be read");
        signer->key_->pkey = ReadKey(*pem, true);
        if (!signer->key_->pkey) return fail("the store's private key " + privatePath + " is not an Ed25519 key");
        // Derived from the private key rather than read from publicPath, so it matches what Sign
        // uses whatever that file holds.
        signer->publicPem_ = WritePem(signer->key_->pkey, false);
        // The public key beside it is only a copy for others; write it again when it went missing.
        if (!std::filesystem::exists(publicPath, ec)) WriteNew(publicPath, signer->publicPem_, 0644);
        return signer;
    }
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* pkey = nullptr;
    const bool made = ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_keygen(ctx, &pkey) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!made) return fail("no Ed25519 key could be made for the store");
    // From here the signer owns the key, so the returns below need no cleanup of their own.
    signer->key_->pkey = pkey;
    // An error is not tested here; if the folder is missing, WriteNew fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(privatePath).parent_path(), ec);
    if (!WriteNew(privatePath, WritePem(pkey, true), 0600))
        return fail("the store's private key cannot be written to " + privatePath);
    signer->publicPem_ = WritePem(pkey, false);
    // A public key left from an earlier pair would not match and would make WriteNew refuse. The
    // private key is stored first, so if this half fails, the next run loads it and writes the
    // public file again.
    std::filesystem::remove(publicPath, ec);
    if (!WriteNew(publicPath, signer->publicPem_, 0644))
        return fail("the store's public key cannot be written to " + publicPath);
    return signer;
}

// Answers an empty string when signing fails, so test the result before storing it as a receipt.
std::string StoreSigner::Sign(const ReceiptFields& fields) const {
    const std::string text = SignedText(fields);
    std::vector<unsigned char> signature(64);
    std::size_t size = signature.size();
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing; it also takes the whole text in one
    // call, not in pieces.
    const bool ok = md && EVP_DigestSignInit(md, nullptr, nullptr, nullptr, key_->pkey) == 1 &&
                    EVP_DigestSign(md, signature.data(), &size,
                                   reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    EVP_MD_CTX_free(md);
    if (!ok) return {};
    signature.resize(size);
    // An ordered object keeps the fields as inserted. That is for stable output alone: the check
    // does not depend on field order or spacing.
    nlohmann::ordered_json receipt;
    receipt["orderId"] = fields.orderId;
    receipt["productId"] = fields.productId;
    receipt["purchaseTime"] = fields.purchaseTime;
    receipt["signature"] = Base64(signature);
    return receipt.dump();
}

// Rebuilds the signed text from the receipt's own fields, so a changed order id, product or time
// no longer fits the signature. Extra JSON fields are not covered by it and are not returned.
std::optional<ReceiptFields> VerifyReceipt(const std::string& publicKeyPem, const std::string& receipt) {
    if (receipt.size() > kMaxReceiptBytes) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(receipt, nullptr, false);
    // This also catches text that is not JSON, since a discarded value is not an object.
    if (!json.is_object()) return std::nullopt;
    auto text = [&json](const char* name) -> const nlohmann::json* {
        auto it = json.find(name);
        return it != json.end() && it->is_string() ? &*it : nullptr;
    };
    const auto* orderId = text("orderId");
    const auto* productId = text("productId");
    const auto* signature = text("signature");
    const auto time = json.find("purchaseTime");
    if (!orderId || !productId || !signature || time == json.end() || !time->is_number_integer())
        return std::nullopt;
    ReceiptFields fields{orderId->get<std::string>(), productId->get<std::string>(), time->get<std::int64_t>()};
    std::optional<std::vector<unsigned char>> sig = Unbase64(signature->get<std::string>());
    // An Ed25519 signature is 64 bytes long, so any other length is refused before the key is
    // read.
    if (!sig || sig->size() != 64) return std::nullopt;
    EVP_PKEY* key = ReadKey(publicKeyPem, false);
    if (!key) return std::nullopt;
    const std::string signed_ = SignedText(fields);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    const bool ok = md && EVP_DigestVerifyInit(md, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestVerify(md, sig->data(), sig->size(),
                                     reinterpret_cast<const unsigned char*>(signed_.data()), signed_.size()) == 1;
    // Both are freed before the result is looked at, so neither outcome leaks them.
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(key);
    if (!ok) return std::nullopt;
    return fields;
}

}  // namespace platform
