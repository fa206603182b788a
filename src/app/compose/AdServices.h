#pragma once
// The desktop's ad services, installed for the game and the demos: with the house network, its
// overlay, the native ad bridge over it and the regional networks' house channels; always the consent form and the recorded mediation
// partners. Without them the neutral services answer (nothing loads).
#include <string>

namespace platform {
class PlatformOverlay;
}

namespace tessavel {

struct AdServiceOptions {
    bool house = false;
    std::string planFile;  // the house network's plan; empty: every load fills
    bool consentRequired = false;
    float dpi = 0;  // the screen's, 0 when unknown
};

// False with `error` set when the plan cannot be read; nothing is installed then.
bool InstallAdServices(const AdServiceOptions& options, std::string* error);
void RemoveAdServices();

// The one platform overlay every system sheet (ads, consent, the store) is shown on.
platform::PlatformOverlay& SystemOverlay();

}  // namespace tessavel
