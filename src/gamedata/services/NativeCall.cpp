/*
 * Runs the game's gallery, camera and toast requests against the installed picker. Nearly all
 * picks go through PickPaths: permission check, picker call, a hop to the main thread, a filter
 * for empty paths, then the caller's callback. The OpenPhotos that takes a list of paths does
 * those steps itself and filters nothing. Saves share Save, which works within the call and
 * reports true or false through its callback. A refused permission therefore ends a pick with no
 * callback, but ends a save with false.
 */
#include "gamedata/services/NativeCall.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "gamedata/services/DeviceTools.h"
#include "engine/assets/Texture2D.h"
#include "engine/io/File.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "platform/LocalNotifications.h"

namespace tessavel {

namespace {

constexpr std::int64_t kFileTimeAtUnixEpoch = 116444736000000000;  // 100 ns ticks, 1601 to 1970

// Queues the action for the dispatcher's update. Picker answers come through here, so that
// textures are built and callers' callbacks run on the main thread, whichever thread the picker
// answers on.
void OnMainThread(std::function<void()> action) {
    MainThreadTaskDispatcher::Instance().ExecuteInUpdate(std::move(action));
}

// Only an answer without paths counts as cancelled; a reason that comes along with paths is not
// logged.
void LogReason(const platform::PickAnswer& answer) {
    if (answer.paths.empty() && !answer.reason.empty())
        LogUtility::Log("photo picker: cancelled: " + answer.reason);
}

// The picture at `path` as a texture: mipmaps, not readable from the CPU, gamma colour space.
std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path, std::string& error) {
    // Reading and decoding both report into the same `error`. A null result covers either failure,
    // so callers test the pointer and log the text.
    auto bytes = engine::File::ReadAllBytes(path, &error);
    if (!bytes) return nullptr;
    std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromEncoded(*bytes, &error);
    return texture ? std::shared_ptr<engine::Texture2D>(std::move(texture)) : nullptr;
}

// The clock counts milliseconds and a millisecond is 10000 ticks, so the last four digits of the
// name are always 0.
std::string PictureName() {
    return std::to_string(NativeCall::FileTime(DeviceClock::Instance().UtcNowMilliseconds())) + ".jpg";
}

}  // namespace

std::int64_t NativeCall::FileTime(std::int64_t unixMilliseconds) {
    // One millisecond is 10000 ticks: Unix time 0 gives the constant itself, and 1000 ms gives
    // 116444736010000000.
    return kFileTimeAtUnixEpoch + unixMilliseconds * 10000;
}

// "clip.MOV" gives ".mov". "clip" has no ending, "clip." only a dot and "clip.a-b" a character
// that is neither letter nor digit, so all three give ".mp4".
std::string NativeCall::VideoExtension(const std::string& source) {
    std::string ext = std::filesystem::path(source).extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // The length test comes first: it rules out an empty ending before begin() + 1 is formed, and
    // a lone dot, which all_of would accept as an empty range.
    const bool plain = ext.size() > 1 && std::all_of(ext.begin() + 1, ext.end(),
                                                     [](unsigned char c) { return std::isalnum(c) != 0; });
    return plain ? ext : ".mp4";
}

// ---- Messages ------------------------------------------------------------------------------------

void NativeCall::ShowToast(const std::string* msg) {
    ShowToast(msg ? std::string_view(*msg) : std::string_view("null"));
}

void NativeCall::ShowToast(std::string_view msg) {
    platform::LocalNotifications::Current().ShowToast(msg.empty() ? std::string("empty") : std::string(msg));
}

// The flag governs the log line as well as the toast: when it is false, nothing happens at all.
// ShowLogError differs, as its flag silences only the toast.
void NativeCall::ShowLog(std::string_view log, bool isShowToast) {
    if (!isShowToast) return;
    ShowToast(log);
    LogUtility::Log(log);
}

void NativeCall::ShowLogError(std::string_view log, bool isShowToast) {
    if (isShowToast) ShowToast(log);
    LogUtility::LogError(log);
}

// Answers for this moment only. After a refusal it may open the settings, but it does not ask
// again, so the caller has to start its request anew once access is given. `isShowToast` governs
// the message alone; the settings page opens either way.
bool NativeCall::CheckPermission(platform::MediaPermission permission, bool isShowToast) {
    platform::IPhotoPicker& picker = platform::PhotoPicker::Current();
    if (picker.PermissionGranted(permission)) return true;
    ShowLog(permission == platform::MediaPermission::Camera ? kCameraDenied : kGalleryDenied, isShowToast);
    if (picker.CanOpenSettings()) picker.OpenSettings();
    return false;
}

// ---- Picks ---------------------------------------------------------------------------------------

void NativeCall::PickPaths(platform::MediaKind kind, bool multiple, platform::MediaPermission permission,
                           bool isShowToast, std::function<void(std::vector<std::string>)> onPaths) {
    // A refusal ends the pick here and `onPaths` is never called; the caller learns of it only
    // through the toast.
    if (!CheckPermission(permission, isShowToast)) return;
    // The callback is held by value, since the answer may arrive after PickPaths has returned.
    auto answer = [onPaths = std::move(onPaths)](platform::PickAnswer a) {
        OnMainThread([onPaths, a = std::move(a)] {
            LogReason(a);
            // Empty entries are dropped, so {"", "a.jpg"} becomes {"a.jpg"}, and `onPaths` runs
            // only if something is left. The callbacks below rely on this when they take
            // paths.front() without a check.
            std::vector<std::string> paths;
            for (const std::string& p : a.paths)
                if (!p.empty()) paths.push_back(p);
            if (!paths.empty()) onPaths(std::move(paths));
        });
    };
    platform::IPhotoPicker& picker = platform::PhotoPicker::Current();
    // The permission also selects the source: Camera records or shoots one item and ignores
    // `multiple`, while anything else opens the gallery.
    if (permission == platform::MediaPermission::Camera) {
        if (kind == platform::MediaKind::Video)
            picker.RecordVideo(std::move(answer));
        else
            picker.TakePicture(std::move(answer));
    } else {
        picker.Pick(kind, multiple, std::move(answer));
    }
}

// A picture that cannot be read or decoded leaves a warning and no callback, so a caller that does
// get called has a non-null texture.
void NativeCall::OpenPhoto(TextureCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Image, false, platform::MediaPermission::Gallery, isShowToast,
              [callback](std::vector<std::string> paths) {
                  std::string error;
                  auto texture = LoadTexture(paths.front(), error);
                  if (!texture) LogUtility::LogWarning("photo: " + paths.front() + ": " + error);
                  if (texture && callback) callback(std::move(texture));
              });
}

// Hands over the path without opening the file, so an undecodable picture still reaches the caller
// here.
void NativeCall::OpenPhoto(TextCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Image, false, platform::MediaPermission::Gallery, isShowToast,
              [callback](std::vector<std::string> paths) {
                  if (callback) callback(paths.front());
              });
}

void NativeCall::OpenPhotos(TexturesCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Image, true, platform::MediaPermission::Gallery, isShowToast,
              [callback](std::vector<std::string> paths) {
                  // Slots match the non-empty paths one to one, and a failed picture keeps its
                  // place as null: if the second of three fails, the result is {first, null,
                  // third}. Callers must test each entry.
                  std::vector<std::shared_ptr<engine::Texture2D>> textures(paths.size());
                  for (size_t i = 0; i < paths.size(); ++i) {
                      std::string error;
                      textures[i] = LoadTexture(paths[i], error);
                      if (!textures[i])
                          LogUtility::LogWarning("第{0}张图片处理失败 : {1}\n{2}", static_cast<int>(i), error,
                                                 paths[i]);
                  }
                  if (callback) callback(textures);
              });
}

void NativeCall::OpenPhotos(TextsCallback callback) {
    platform::IPhotoPicker& picker = platform::PhotoPicker::Current();
    if (!picker.PermissionGranted(platform::MediaPermission::Gallery)) {
        ShowToast(std::string_view(kGalleryDenied));
        if (picker.CanOpenSettings()) picker.OpenSettings();
        return;
    }
    picker.Pick(platform::MediaKind::Image, true, [callback](platform::PickAnswer a) {
        // Only a wholly empty list is held back; single empty paths inside it reach the callback,
        // unlike in the picks that use PickPaths.
        OnMainThread([callback, a = std::move(a)] {
            LogReason(a);
            if (!a.paths.empty() && callback) callback(a.paths);
        });
    });
}

void NativeCall::OpenVideo(TextCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Video, false, platform::MediaPermission::Gallery, isShowToast,
              [callback](std::vector<std::string> paths) {
                  if (callback) callback(paths.front());
              });
}

void NativeCall::OpenVideo(TextsCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Video, true, platform::MediaPermission::Gallery, isShowToast,
              [callback](std::vector<std::string> paths) {
                  if (callback) callback(paths);
              });
}

// Follows the same rule as the gallery pick: a photo that fails to load is logged and the callback
// is not run.
void NativeCall::OpenCamera(TextureCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Image, false, platform::MediaPermission::Camera, isShowToast,
              [callback](std::vector<std::string> paths) {
                  std::string error;
                  auto texture = LoadTexture(paths.front(), error);
                  if (!texture) LogUtility::LogWarning("camera: " + paths.front() + ": " + error);
                  if (texture && callback) callback(std::move(texture));
              });
}

void NativeCall::OpenCamera(TextCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Image, false, platform::MediaPermission::Camera, isShowToast,
              [callback](std::vector<std::string> paths) {
                  if (callback) callback(paths.front());
              });
}

void NativeCall::OpenCameraVideo(TextCallback callback, bool isShowToast) {
    PickPaths(platform::MediaKind::Video, false, platform::MediaPermission::Camera, isShowToast,
              [callback](std::vector<std::string> paths) {
                  if (callback) callback(paths.front());
              });
}

// ---- Saves ---------------------------------------------------------------------------------------

void NativeCall::Save(platform::MediaKind kind, const std::string* path,
                      const std::vector<std::uint8_t>* bytes, BoolCallback callback, bool isShowToast) {
    // Needs `path` or `bytes` to be non-null; with both, `path` wins. The public overloads pass
    // one and null for the other. The callback runs before this returns, so pointers to the
    // callers' arguments are enough.
    const bool video = kind == platform::MediaKind::Video;
    // A refused permission always shows its toast.
    if (!CheckPermission(platform::MediaPermission::Gallery, true)) {
        if (callback) callback(false);
        return;
    }
    // A video from "clip.MOV" saved at Unix time 0 would be named "116444736000000000.mov". A
    // picture gets ".jpg" whatever the ending of its source file.
    const std::string name = video ? std::to_string(FileTime(DeviceClock::Instance().UtcNowMilliseconds())) +
                                         (path ? VideoExtension(*path) : ".mp4")
                                   : PictureName();
    const std::string album = GameTools::Settings().productName;
    platform::IPhotoPicker& picker = platform::PhotoPicker::Current();
    const platform::SaveAnswer answer =
        path ? picker.SaveFile(*path, album, name) : picker.SaveBytes(*bytes, album, name);
    if (answer.success) {
        ShowLog(video ? "保存视频成功 ! " : "保存图片成功 ! ", isShowToast);
    } else {
        const std::string message = std::string(video ? "保存视频失败 : " : "保存图片失败 : ") + answer.error;
        // A failed video save shows its toast whatever the flag says, a failed picture save only
        // with the flag. The warning below is logged in both cases.
        if (video)
            ShowToast(std::string_view(message));
        else
            ShowLog(message, isShowToast);
        LogUtility::LogWarning(message);
    }
    // Comes last, so the toast and the log line are already out when the caller reacts.
    if (callback) callback(answer.success);
}

void NativeCall::SavePhoto(const std::string& path, BoolCallback callback, bool isShowToast) {
    Save(platform::MediaKind::Image, &path, nullptr, std::move(callback), isShowToast);
}

void NativeCall::SavePhoto(const std::vector<std::uint8_t>& bytes, BoolCallback callback, bool isShowToast) {
    Save(platform::MediaKind::Image, nullptr, &bytes, std::move(callback), isShowToast);
}

void NativeCall::SaveVideo(const std::string& path, BoolCallback callback, bool isShowToast) {
    Save(platform::MediaKind::Video, &path, nullptr, std::move(callback), isShowToast);
}

void NativeCall::SaveVideo(const std::vector<std::uint8_t>& bytes, BoolCallback callback, bool isShowToast) {
    Save(platform::MediaKind::Video, nullptr, &bytes, std::move(callback), isShowToast);
}

}  // namespace tessavel
