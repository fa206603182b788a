#pragma once
// The attribution service: started once with the build's developer key and store app id, told the
// customer user id, and sent event names with optional extra data. The desktop's side is
// platform/desktop/DesktopAttribution.
#include <map>
#include <string>

namespace platform {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    // The key and the app id are the build's settings; the service keeps them to itself.
    virtual void Initialize(const std::string& developerKey, const std::string& storeAppId) = 0;
    virtual void Start() = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& extra) = 0;
};

// No attribution service: nothing is sent.
class NoAttribution final : public IAttribution {
public:
    void Initialize(const std::string&, const std::string&) override {}
    void Start() override {}
    void SetCustomerUserId(const std::string&) override {}
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};

class Attribution {
public:
    static IAttribution& Current();
    // Null restores NoAttribution. The caller keeps `attribution` alive while installed.
    static void Install(IAttribution* attribution);
};

}  // namespace platform
