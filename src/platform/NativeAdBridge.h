#pragma once
// The device's native ad classes, reached as a phone's interop reaches them: an object of a class
// named in full, made for the app's activity with a listener, whose methods are called by name and
// which calls its listener's methods by name, on a thread of the platform's own choosing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// The error object a native callback passes.
struct NativeError {
    int code = 0;
    std::string message;
    std::string domain;
};

using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, NativeError>;
using NativeArgs = std::vector<NativeValue>;

// The game's side of a listener interface.
class INativeListener {
public:
    virtual ~INativeListener() = default;
    virtual void Invoke(const std::string& method, const NativeArgs& args) = 0;
};

// The native methods the ads call answer nothing or a string.
struct NativeCallResult {
    std::string value;
    std::string error;  // empty on success: no such method, wrong arguments, a released object
    bool ok() const { return error.empty(); }

    static NativeCallResult Ok(std::string v = {}) { return {std::move(v), {}}; }
    static NativeCallResult Fail(std::string why) { return {{}, std::move(why)}; }
};

class INativeObject {
public:
    // Releases the platform's object: its listener is not called once this returns.
    virtual ~INativeObject() = default;
    virtual NativeCallResult Call(const std::string& method, const NativeArgs& args) = 0;
};

class INativeAdBridge {
public:
    virtual ~INativeAdBridge() = default;
    // An object of `className` for the app's current activity with `listener` as its
    // `listenerInterface`; null with `error` set when the class or the interface is unknown.
    virtual std::unique_ptr<INativeObject> Create(const std::string& className,
                                                  const std::string& listenerInterface,
                                                  std::shared_ptr<INativeListener> listener,
                                                  std::string* error) = 0;
};

// No native classes: nothing can be made.
class NoNativeAdBridge final : public INativeAdBridge {
public:
    static constexpr const char* kMissing = "no native ad bridge installed";
    std::unique_ptr<INativeObject> Create(const std::string&, const std::string&,
                                          std::shared_ptr<INativeListener>, std::string* error) override {
        if (error) *error = kMissing;
        return nullptr;
    }
};

class NativeAdBridge {
public:
    static INativeAdBridge& Current();
    // Null restores NoNativeAdBridge. The caller keeps `bridge` alive while installed.
    static void Install(INativeAdBridge* bridge);
};

}  // namespace platform
