#pragma once
// Where the desktop keeps the account's secrets. The desktop's Secret Service (the keyring, through
// libsecret) when the session bus offers one; otherwise a file only the user can read (0600) whose
// secrets are sealed (AES-256-GCM) with a key kept in a second private file outside the save
// folder, so a copied or backed-up save folder never carries a secret in the clear.
#include <memory>
#include <optional>
#include <string>

#include "platform/AccountServices.h"

namespace platform {

// The keyring's items, one per key and scope, under the schema "org.tessavel.Secret" (attributes
// "key" and "scope"). The scope is the game's data folder: a session belongs to the saves it was made
// with, so another data folder (a test's, a second profile) never finds it.
class KeyringSecretStore final : public ISecretStore {
public:
    static constexpr const char* kSchemaName = "org.tessavel.Secret";
    explicit KeyringSecretStore(std::string scope) : scope_(std::move(scope)) {}
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& secret) override;
    bool Remove(const std::string& key) override;

private:
    std::string scope_;
};

class FileSecretStore final : public ISecretStore {
public:
    static constexpr const char* kFileName = "secrets.sealed";
    static constexpr const char* kKeyFileName = "secret-store.key";

    // `folder`: where the sealed file goes; `keyFolder`: where its key goes (made 0700).
    FileSecretStore(std::string folder, std::string keyFolder);

    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& secret) override;
    bool Remove(const std::string& key) override;

    std::string path() const;
    std::string keyPath() const;

private:
    std::optional<std::string> Key(bool create);

    std::string folder_;
    std::string keyFolder_;
};

struct DesktopSecretStoreSettings {
    std::string fileFolder;  // the save folder's "Account"
    std::string keyFolder;   // outside it
    std::string scope;       // the keyring's scope: the data folder
};

// Whether the session bus has (or can start) the Secret Service. Never starts a bus of its own.
bool SessionBusOffersSecretService();

// The keyring when the session bus offers it, else the file (with one warning logged).
std::unique_ptr<ISecretStore> MakeDesktopSecretStore(const DesktopSecretStoreSettings& settings);

}  // namespace platform
