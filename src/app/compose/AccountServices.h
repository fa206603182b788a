#pragma once
// The desktop's account services, installed for the composed game: the secret store (the keyring,
// else a sealed file in the save folder's "Account" with its key in "DesktopKeys" beside it), the
// authentication service and the cloud document store on the game-services server, and the account
// sheet on the system overlay.
namespace platform {
class AccountSheet;
class DesktopAuthService;
}  // namespace platform

namespace tessavel {
class Composition;
void RegisterAccountServices(Composition& c);
// The installed ones; null while the game is not composed.
platform::AccountSheet* InstalledAccountSheet();
platform::DesktopAuthService* InstalledAuthService();
}  // namespace tessavel
