#pragma once
// The gallery and camera for the game: pick pictures and videos, take pictures, save into the
// gallery, with the game's permission messages; and short toasts. Requests go to the installed
// platform::IPhotoPicker; its answers are handed to the main thread before they reach the caller.
// A cancelled pick (no path) never calls the caller back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PhotoPicker.h"

namespace engine {
class Texture2D;
}

namespace tessavel {

class NativeCall {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using TextsCallback = std::function<void(const std::vector<std::string>&)>;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;
    using TexturesCallback = std::function<void(const std::vector<std::shared_ptr<engine::Texture2D>>&)>;
    using BoolCallback = std::function<void(bool)>;

    static constexpr const char* kGalleryDenied = "当前没有相册访问权限，请在设置中打开";
    static constexpr const char* kCameraDenied = "当前没有相机访问权限，请在设置中打开";

    static void OpenPhoto(TextureCallback callback, bool isShowToast);
    static void OpenPhoto(TextCallback callback, bool isShowToast);
    static void OpenPhotos(TexturesCallback callback, bool isShowToast);
    // No toast flag: a refused permission always shows its toast, without a log line.
    static void OpenPhotos(TextsCallback callback);
    static void OpenVideo(TextCallback callback, bool isShowToast);
    static void OpenVideo(TextsCallback callback, bool isShowToast);
    static void OpenCamera(TextureCallback callback, bool isShowToast);
    static void OpenCamera(TextCallback callback, bool isShowToast);
    static void OpenCameraVideo(TextCallback callback, bool isShowToast);

    // The album is the product name; pictures are named by the file time and ".jpg", videos keep
    // their own ending (".mp4" for bytes).
    static void SavePhoto(const std::string& path, BoolCallback callback, bool isShowToast);
    static void SavePhoto(const std::vector<std::uint8_t>& bytes, BoolCallback callback, bool isShowToast);
    static void SaveVideo(const std::string& path, BoolCallback callback, bool isShowToast);
    static void SaveVideo(const std::vector<std::uint8_t>& bytes, BoolCallback callback, bool isShowToast);

    static bool CheckPermission(platform::MediaPermission permission, bool isShowToast);
    // Null shows "null", empty "empty".
    static void ShowToast(const std::string* msg);
    static void ShowToast(std::string_view msg);
    static void ShowLog(std::string_view log, bool isShowToast);
    static void ShowLogError(std::string_view log, bool isShowToast);

    // The count of 100-nanosecond intervals since 1601-01-01 00:00 UTC of a Unix millisecond time.
    static std::int64_t FileTime(std::int64_t unixMilliseconds);
    // The saved name of a video from `source`: its own ending, lower case, else ".mp4".
    static std::string VideoExtension(const std::string& source);

private:
    static void PickPaths(platform::MediaKind kind, bool multiple, platform::MediaPermission permission,
                          bool isShowToast, std::function<void(std::vector<std::string>)> onPaths);
    static void Save(platform::MediaKind kind, const std::string* path,
                     const std::vector<std::uint8_t>* bytes, BoolCallback callback, bool isShowToast);
};

}  // namespace tessavel
