/*
 * Two interchangeable stores for the account's secrets, and the choice between them. The keyring
 * store hands each call to libsecret, with the item's key and the store's scope as lookup
 * attributes. The file store keeps one JSON object from secret name to sealed text: each call
 * reads the whole file afresh, changes one entry and replaces the file, so no secret or key stays
 * in memory between calls. Sealing binds a value to its name, and the sealing key is made by the
 * first Set. The choice asks the session bus once per call and moves nothing from one store to the
 * other.
 */
#include "platform/desktop/account/SecretStores.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/Codec.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Sizes for AES-256-GCM: a 32-byte key, a 12-byte nonce and a 16-byte tag. A sealed value is
// nonce, ciphertext, tag in that order, so a 10-byte secret takes 12 + 10 + 16 = 38 bytes before
// Base64. Changing a size or the order makes values already on disk unreadable.
constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr const char* kBusName = "org.freedesktop.secrets";

// Static because libsecret is handed a pointer to it on every call. The entry with the null name
// ends the attribute list. With SECRET_SCHEMA_NONE the schema's name takes part in matching, so
// renaming it would hide items stored earlier.
const SecretSchema* Schema() {
    static const SecretSchema schema = {KeyringSecretStore::kSchemaName,
                                        SECRET_SCHEMA_NONE,
                                        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Takes ownership of `error` and frees it, so callers must not touch it afterwards. A null error
// is logged as unknown.
void KeyringWarning(const char* what, GError* error) {
    engine::Debug::LogWarning(std::string("keyring: ") + what + ": " +
                              (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
}

// None means the file could not be opened. An empty file gives an empty string, which callers then
// turn down as a key of the wrong size or as text that is not JSON.
std::optional<std::string> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Written beside the target and renamed over it, private to the user from its first byte.
bool WritePrivate(const fs::path& path, const std::string& bytes) {
    // The same folder keeps both names on one file system, which lets the rename replace the
    // target in one step: a reader sees the old file or the new one, never half of either.
    const fs::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode given to open() counts only when the file is created. A temp file left by an
    // interrupted run keeps its old mode, so it is set again before any byte is written.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t written = 0;
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            ok = false;
        else
            written += static_cast<size_t>(n);
    }
    // The bytes must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is closed even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, path, ec);
    // On failure the target still holds its former contents; only the temp file is removed.
    if (!ok || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool MakePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    // The result is not used, since create_directories also returns false for a folder that
    // already exists. The is_directory check decides, and chmod then narrows a folder that was
    // there with wider rights.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    return ::chmod(folder.c_str(), 0700) == 0;
}

// Encrypts `secret` under the 32-byte `key` and returns Base64 text fit for a JSON string. `name`
// is authenticated but not stored, so Unseal must be given the same name.
std::optional<std::string> Seal(const std::string& key, const std::string& name, const std::string& secret) {
    unsigned char iv[kIvBytes];
    // A new random nonce for every sealing: GCM loses its protection when a nonce repeats under
    // one key. Sealing the same secret twice therefore gives different text.
    if (RAND_bytes(iv, sizeof iv) != 1) return std::nullopt;
    std::vector<unsigned char> out(kIvBytes + secret.size() + kTagBytes);
    std::copy(iv, iv + kIvBytes, out.begin());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // The first update has no output buffer, which is how OpenSSL takes additional authenticated
    // data, here the name. It has to come before the secret's own bytes. The && chain stops at the
    // first failing step, a null context included.
    bool ok = ctx &&
              EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()), iv) == 1 &&
              EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                                static_cast<int>(name.size())) == 1 &&
              EVP_EncryptUpdate(ctx, out.data() + kIvBytes, &len,
                                reinterpret_cast<const unsigned char*>(secret.data()),
                                static_cast<int>(secret.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, out.data() + kIvBytes + total, &len) == 1;
    // The tag exists only once EncryptFinal has run. It goes straight after the ciphertext, which
    // in GCM is as long as the secret.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes,
                                   out.data() + kIvBytes + secret.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return engine::Base64::Encode(std::span<const uint8_t>(out.data(), out.size()));
}

// Reverses Seal. None for text that is not Base64, is too short, was altered, or was sealed under
// another key or name; the caller can't tell these apart.
std::optional<std::string> Unseal(const std::string& key, const std::string& name,
                                  const std::string& sealed) {
    const auto bytes = engine::Base64::Decode(sealed);
    // The shortest valid value is 12 + 16 = 28 bytes, an empty secret. The check also keeps the
    // subtraction below from wrapping around.
    if (!bytes || bytes->size() < kIvBytes + kTagBytes) return std::nullopt;
    const size_t length = bytes->size() - kIvBytes - kTagBytes;
    std::string out(length, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    // A copy, because the control call takes a non-const pointer and the decoded bytes are const.
    std::vector<unsigned char> tag(bytes->end() - kTagBytes, bytes->end());
    // The steps mirror Seal's: name first, then ciphertext. The tag has to be set before
    // DecryptFinal, which compares it; until that succeeds the bytes in `out` are unverified and
    // must not be returned.
    bool ok = ctx &&
              EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()), bytes->data()) == 1 &&
              EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                                static_cast<int>(name.size())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                bytes->data() + kIvBytes, static_cast<int>(length)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

// ---- Keyring -------------------------------------------------------------------------------------

std::optional<std::string> KeyringSecretStore::Get(const std::string& key) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), "scope",
                                                scope_.c_str(), nullptr);
    if (error) {
        KeyringWarning("a secret could not be read", error);
        return std::nullopt;
    }
    // No secret and no error means the keyring has no such item, which is no cause for a warning.
    if (!secret) return std::nullopt;
    // Copied first, because libsecret's buffer has to go back through its own free function, which
    // also wipes it.
    std::string out(secret);
    secret_password_free(secret);
    return out;
}

bool KeyringSecretStore::Set(const std::string& key, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = "Tessavel: " + key;
    // An item with the same key and scope is updated, not doubled. The call blocks, possibly while
    // the keyring asks the user to unlock it.
    const gboolean ok =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                   nullptr, &error, "key", key.c_str(), "scope", scope_.c_str(), nullptr);
    if (error) {
        KeyringWarning("a secret could not be kept", error);
        return false;
    }
    return ok;
}

bool KeyringSecretStore::Remove(const std::string& key) {
    GError* error = nullptr;
    // The returned flag only says whether an item was deleted, so it is ignored: removing a key
    // that isn't there counts as success, as in the file store.
    secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), "scope", scope_.c_str(),
                               nullptr);
    if (error) {
        KeyringWarning("a secret could not be removed", error);
        return false;
    }
    return true;
}

// ---- File ----------------------------------------------------------------------------------------

FileSecretStore::FileSecretStore(std::string folder, std::string keyFolder)
    : folder_(std::move(folder)), keyFolder_(std::move(keyFolder)) {}

std::string FileSecretStore::path() const {
    return (fs::path(folder_) / kFileName).string();
}

std::string FileSecretStore::keyPath() const {
    return (fs::path(keyFolder_) / kKeyFileName).string();
}

// Returns the sealing key. With `create`, a missing key or one that isn't exactly 32 bytes is
// replaced by a new random one, and entries sealed under the former key no longer open.
std::optional<std::string> FileSecretStore::Key(bool create) {
    if (auto key = ReadAll(keyPath()); key && key->size() == kKeyBytes) return key;
    if (!create) return std::nullopt;
    std::string key(kKeyBytes, '\0');
    // The key is returned only once it is on disk. Otherwise a secret could be sealed with a key
    // that is gone by the next start.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1 ||
        !MakePrivateFolder(keyFolder_) || !WritePrivate(keyPath(), key))
        return std::nullopt;
    return key;
}

std::optional<std::string> FileSecretStore::Get(const std::string& name) {
    const auto text = ReadAll(path());
    // Reading passes false, so a lookup never creates a key; without a sealed file the key isn't
    // read at all.
    const auto key = text ? Key(false) : std::nullopt;
    if (!key) return std::nullopt;
    const Json all = Json::parse(*text, nullptr, false);
    // Text that is not JSON parses to a discarded value, which is no object, so a damaged file
    // reads as holding no secrets.
    if (!all.is_object() || !all.contains(name) || !all[name].is_string()) return std::nullopt;
    auto secret = Unseal(*key, name, all[name].get<std::string>());
    if (!secret) engine::Debug::LogWarning("secret store: a kept secret could not be opened and is ignored");
    return secret;
}

bool FileSecretStore::Set(const std::string& name, const std::string& secret) {
    const auto key = Key(true);
    if (!key) return false;
    Json all = Json::object();
    // Other entries are carried over still sealed. A file that is missing or isn't a JSON object
    // starts again from an empty one.
    if (auto text = ReadAll(path())) {
        Json read = Json::parse(*text, nullptr, false);
        if (read.is_object()) all = std::move(read);
    }
    const auto sealed = Seal(*key, name, secret);
    if (!sealed) return false;
    all[name] = *sealed;
    std::error_code ec;
    // The error is not looked at: without the folder WritePrivate can't open its temp file and
    // returns false.
    fs::create_directories(folder_, ec);
    return WritePrivate(path(), all.dump());
}

// Needs no key, as the entry is dropped without being opened. True means the name is not in the
// store afterwards, so a missing file or entry succeeds without a write.
bool FileSecretStore::Remove(const std::string& name) {
    const auto text = ReadAll(path());
    if (!text) return true;
    Json all = Json::parse(*text, nullptr, false);
    if (!all.is_object() || !all.contains(name)) return true;
    all.erase(name);
    return WritePrivate(path(), all.dump());
}

// ---- Choice --------------------------------------------------------------------------------------

bool SessionBusOffersSecretService() {
    // Only a bus the session names: GLib would otherwise try to launch one.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    GError* error = nullptr;
    // A connection of its own instead of GLib's shared one, so it can be closed at the end without
    // disturbing other users of the bus.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        if (error) g_error_free(error);
        return false;
    }
    // Null when the call fails or gets no answer within 2000 ms; the reason is dropped, and either
    // counts as not offered. The caller unrefs a non-null reply.
    auto ask = [bus](const char* method, GVariant* parameters) -> GVariant* {
        return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", method, parameters, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    };
    bool offered = false;
    if (GVariant* owned = ask("NameHasOwner", g_variant_new("(s)", kBusName))) {
        gboolean has = FALSE;
        g_variant_get(owned, "(b)", &has);
        offered = has;
        g_variant_unref(owned);
    }
    // A service that isn't running still counts if the bus can start it on first use.
    if (!offered) {
        if (GVariant* names = ask("ListActivatableNames", nullptr)) {
            GVariantIter* iter = nullptr;
            const gchar* name = nullptr;
            g_variant_get(names, "(as)", &iter);
            // "&s" lends a pointer into the reply, so the name is not freed and is valid only
            // while `names` is.
            while (iter && g_variant_iter_loop(iter, "&s", &name))
                if (std::string(name) == kBusName) offered = true;
            if (iter) g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return offered;
}

std::unique_ptr<ISecretStore> MakeDesktopSecretStore(const DesktopSecretStoreSettings& settings) {
    if (SessionBusOffersSecretService()) return std::make_unique<KeyringSecretStore>(settings.scope);
    engine::Debug::LogWarning(
        "secret store: the session bus offers no Secret Service; the account's session is kept sealed in a "
        "file "
        "only this user can read");
    return std::make_unique<FileSecretStore>(settings.fileFolder, settings.keyFolder);
}

}  // namespace platform
