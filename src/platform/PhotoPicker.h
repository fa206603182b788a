#pragma once
// The device's gallery and camera: pick pictures and videos, take a picture, record a video, save
// into the gallery. Answers may come on any thread; the game hands them to its main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class MediaKind { Image, Video };
enum class MediaPermission { Gallery, Camera };

struct PickAnswer {
    // Empty when cancelled.
    std::vector<std::string> paths;
    // Why nothing was picked, for the log; empty when the player cancelled or something was picked.
    std::string reason;
};

struct SaveAnswer {
    bool success = false;
    std::string path;   // where it was saved
    std::string error;  // why not
};

class IPhotoPicker {
public:
    using PickDone = std::function<void(PickAnswer)>;

    virtual ~IPhotoPicker() = default;
    virtual bool PermissionGranted(MediaPermission permission) = 0;
    // Whether the app's settings screen can be opened, and opening it.
    virtual bool CanOpenSettings() = 0;
    virtual void OpenSettings() = 0;

    virtual void Pick(MediaKind kind, bool multiple, PickDone done) = 0;
    virtual void TakePicture(PickDone done) = 0;
    virtual void RecordVideo(PickDone done) = 0;
    // Copies the file at `source` into the gallery's album `album` as `fileName`.
    virtual SaveAnswer SaveFile(const std::string& source, const std::string& album,
                                const std::string& fileName) = 0;
    virtual SaveAnswer SaveBytes(const std::vector<std::uint8_t>& bytes, const std::string& album,
                                 const std::string& fileName) = 0;
};

// No gallery: permissions are granted, every pick is cancelled and every save fails.
class NoPhotoPicker final : public IPhotoPicker {
public:
    bool PermissionGranted(MediaPermission) override { return true; }
    bool CanOpenSettings() override { return false; }
    void OpenSettings() override {}
    void Pick(MediaKind, bool, PickDone done) override { done({{}, kMissing}); }
    void TakePicture(PickDone done) override { done({{}, kMissing}); }
    void RecordVideo(PickDone done) override { done({{}, kMissing}); }
    SaveAnswer SaveFile(const std::string&, const std::string&, const std::string&) override {
        return {false, {}, kMissing};
    }
    SaveAnswer SaveBytes(const std::vector<std::uint8_t>&, const std::string&, const std::string&) override {
        return {false, {}, kMissing};
    }

private:
    static constexpr const char* kMissing = "no photo picker installed";
};

class PhotoPicker {
public:
    static IPhotoPicker& Current();
    // Null restores NoPhotoPicker. The caller keeps `picker` alive while installed.
    static void Install(IPhotoPicker* picker);
};

}  // namespace platform
