#pragma once
// Level pictures from a wallpaper collection laid out as
//   <root>/<folder>/metadata.json (or metadata.desktop)   title, author, licence
//   <root>/<folder>/contents/images/<any>.{jpg,png}       the same picture at several sizes
// (the Debian package plasma-workspace-wallpapers installs one at /usr/share/wallpapers).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace contentgen {

struct Photo {
    std::string folder;           // the collection's folder name
    std::filesystem::path image;  // the largest picture of the folder
    int width = 0, height = 0;
    std::string title, author, license;     // as the metadata says
    std::vector<std::string> licenseFiles;  // licence texts to ship, e.g. "LGPL-3.txt"
};

struct PhotoScan {
    std::vector<Photo> photos;
    std::vector<std::string> warnings;  // one line each, without a prefix
};

// Every usable folder of `root`: the known ones in their fixed level order, then any others by
// name. A folder without metadata, author, a licence whose text we ship, or a readable picture is
// left out with a warning; a missing or empty root gives a single warning.
PhotoScan FindPhotos(const std::filesystem::path& root);

// The licence texts (file names under the licences folder) that go with a metadata licence name,
// or none when the licence is not one we ship.
std::vector<std::string> LicenseFilesFor(const std::string& license);

struct PhotoPictures {
    engine::PixelImage normal, little;  // 2048² and 512² RGBA32
    std::string error;                  // empty on success
};
// Decodes the photo and scales its centred square to both level sizes.
PhotoPictures RenderPhoto(const Photo& photo, int normalSize = 2048, int littleSize = 512);

struct Credit {
    int id;
    Photo photo;
};
// CREDITS.md for the pictures written from the collection (`credits`, by level id) and the
// generated ones (`pictures` in all).
std::string CreditsMarkdown(const std::vector<Credit>& credits, int pictures);

}  // namespace contentgen
