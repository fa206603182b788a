#pragma once
// The gallery of a Linux desktop. A pick asks the desktop's file chooser (zenity, when installed)
// on a thread of its own, so the frame goes on while the player chooses; every answer must be a
// readable regular file. There is no camera: taking a picture or recording a video is cancelled.
// Saving copies into the pictures folder (XDG_PICTURES_DIR), in a folder named after the album.
// An image pick answers at once with a script's queued answer (testing::ScriptPhotos), when one is.
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>

#include "platform/PhotoPicker.h"

namespace platform {

struct DesktopPickerSettings {
    // Empty: XDG_PICTURES_DIR, else the one of user-dirs.dirs, else ~/Pictures.
    std::string picturesFolder;
    // Empty: "zenity" found on PATH.
    std::string chooser;
};

class DesktopPhotoPicker final : public IPhotoPicker {
public:
    DesktopPhotoPicker() = default;
    explicit DesktopPhotoPicker(DesktopPickerSettings settings) : settings_(std::move(settings)) {}
    // Ends a chooser still open.
    ~DesktopPhotoPicker() override;

    bool PermissionGranted(MediaPermission) override { return true; }
    bool CanOpenSettings() override { return false; }
    void OpenSettings() override {}

    // `done` runs on the chooser's thread, or at once when no chooser can be shown.
    void Pick(MediaKind kind, bool multiple, PickDone done) override;
    void TakePicture(PickDone done) override;
    void RecordVideo(PickDone done) override;
    SaveAnswer SaveFile(const std::string& source, const std::string& album,
                        const std::string& fileName) override;
    SaveAnswer SaveBytes(const std::vector<std::uint8_t>& bytes, const std::string& album,
                         const std::string& fileName) override;

    std::string PicturesFolder() const;
    // Keeps the paths that are readable regular files; `rejected` names the others.
    static std::vector<std::string> ReadableFiles(const std::vector<std::string>& paths,
                                                  std::string& rejected);

private:
    SaveAnswer Target(const std::string& album, const std::string& fileName, std::string& path) const;
    void Join();

    DesktopPickerSettings settings_;
    std::mutex mutex_;
    std::thread chooser_;
    pid_t child_ = -1;
    bool busy_ = false;
};

}  // namespace platform
