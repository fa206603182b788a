/*
 * Builds the secret store, the sign-in service, the account sheet and the cloud document store,
 * and installs each behind its platform access point for as long as the game is composed. The
 * secret store comes first, because the sign-in service and the document store both borrow it by
 * plain pointer. The document store also calls back into the sign-in service when a session is
 * refused. Teardown runs the other way round, and the two getters at the end read a pointer that
 * is null outside that span.
 */
#include "app/compose/AccountServices.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "app/compose/AdServices.h"
#include "engine/core/Application.h"
#include "framework/Composition.h"
#include "framework/LogUtility.h"
#include "persistence/FileConfig.h"
#include "platform/AccountServices.h"
#include "platform/CloudDocumentStore.h"
#include "platform/desktop/account/AccountSheet.h"
#include "platform/desktop/account/DesktopAuthService.h"
#include "platform/desktop/account/HttpDocumentStore.h"
#include "platform/desktop/account/SecretStores.h"

namespace tessavel {

namespace {

// Owns all four objects. Members are destroyed in reverse order, so the secrets, declared first,
// outlive their borrowers even without the explicit resets.
struct AccountServices {
    std::unique_ptr<platform::ISecretStore> secrets;
    std::unique_ptr<platform::DesktopAuthService> auth;
    std::unique_ptr<platform::AccountSheet> sheet;
    std::unique_ptr<platform::HttpDocumentStore> documents;
};

AccountServices* g_services = nullptr;

}  // namespace

void RegisterAccountServices(Composition& c) {
    c.Subsystem("account services");
    auto& s = c.Make<AccountServices>();
    const std::filesystem::path persistent = engine::Application::Instance().persistentDataPath();
    s.secrets = platform::MakeDesktopSecretStore({.fileFolder = FileConfig::GetAccountRootFolderPath(),
                                                  .keyFolder = (persistent / "DesktopKeys").string(),
                                                  .scope = persistent.string()});
    platform::DesktopAuthSettings auth;
    auth.secrets = s.secrets.get();
    auth.log = [](const std::string& line) { LogUtility::LogWarning(line); };
    s.auth = std::make_unique<platform::DesktopAuthService>(std::move(auth));
    s.sheet = std::make_unique<platform::AccountSheet>(SystemOverlay());
    platform::HttpDocumentStoreSettings documents;
    documents.secrets = s.secrets.get();
    // Captures the plain pointer, so the sign-in service must outlive the document store.
    documents.sessionRefused = [auth = s.auth.get()] { auth->SessionRefused(); };
    documents.log = [](const std::string& line) { LogUtility::LogWarning(line); };
    s.documents = std::make_unique<platform::HttpDocumentStore>(std::move(documents));
    platform::CloudDocumentStore::Install(s.documents.get());
    platform::SecretStore::Install(s.secrets.get());
    platform::AuthService::Install(s.auth.get());
    platform::AccountSignIn::Install(s.sheet.get());
    g_services = &s;
    // Clears the getters' pointer and the installed pointers before freeing anything, so no lookup
    // can return a destroyed object. The resets then free the borrowers before the secret store.
    c.OnDecompose([&s] {
        g_services = nullptr;
        platform::CloudDocumentStore::Install(nullptr);
        platform::AccountSignIn::Install(nullptr);
        platform::AuthService::Install(nullptr);
        platform::SecretStore::Install(nullptr);
        s.documents.reset();
        s.sheet.reset();
        s.auth.reset();
        s.secrets.reset();
    });
}

platform::AccountSheet* InstalledAccountSheet() {
    return g_services ? g_services->sheet.get() : nullptr;
}

platform::DesktopAuthService* InstalledAuthService() {
    return g_services ? g_services->auth.get() : nullptr;
}

}  // namespace tessavel
