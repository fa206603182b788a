/*
 * Builds the legal page links from the settings, checks that a link stays on a given host, and
 * implements the neutral level exit and review request.
 */
#include "gameui/shell/AppUiServices.h"

#include <cctype>

#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string TermsOfUseUrl(const AppUiSettings& settings) {
    return "https://" + settings.legalHost + "/TermsOfUse.html";
}

std::string PrivacyPolicyUrl(const AppUiSettings& settings) {
    return "https://" + settings.legalHost + "/PrivacyPolicy.html";
}

bool IsHttpsLinkOnHost(std::string_view url, std::string_view host) {
    // Otherwise a link with no host name would match an empty setting.
    if (host.empty()) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size() || !EqualsNoCase(url.substr(0, kScheme.size()), kScheme)) return false;
    std::string_view rest = url.substr(kScheme.size());
    // The host part ends at the first slash, question mark or hash: "shop:443/app" gives
    // "shop:443", later split into "shop" and "443".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // What precedes an @ is user information and the real host follows it.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view name = authority;
    if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        name = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return EqualsNoCase(name, host);
}

void ReopenHomeExit::ExitGame(std::function<void()> callback) {
    UIManager::Instance().ShowPanelAsync("HelpGameUIPanel", [callback] {
        // Calling an empty std::function would throw, so a caller may pass none.
        if (callback) callback();
    });
}

void LoggedReview::Review() {
    ++requests_;
    LogUtility::Log("review requested (no review service installed)");
}

}  // namespace tessavel
