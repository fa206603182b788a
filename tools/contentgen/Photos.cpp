/*
 * Turns a folder tree of wallpapers into pictures for levels plus a credits page. FindPhotos lists
 * and orders the folders, then fills one Photo per folder in a fixed sequence: metadata, licence
 * texts, largest picture. Each of those steps can refuse the folder, and errors travel as strings
 * in which empty means success. RenderPhoto later reopens the file that Photo.image names, so no
 * pixels are kept between the scan and the rendering. CreditsMarkdown works from the same Photo
 * records, paired with level ids.
 */
#include "Photos.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Resample.h"
#include "engine/assets/ImageCodec.h"

namespace fs = std::filesystem;

namespace contentgen {
namespace {

// The level order of the collection's folders: the most detailed pictures first (small pieces
// still tell apart), photographs and paintings alternating, the calm gradients last.
const std::vector<std::string>& FixedOrder() {
    // The position in this list is the sort rank used by FindPhotos, so moving an entry reorders
    // the photos. The names must match the folder names exactly, including case, as in
    // "summer_1am".
    static const std::vector<std::string> order = {
        "EveningGlow",  "SafeLanding", "FallenLeaf", "ColorfulCups", "Path",       "Autumn",
        "OneStandsOut", "Altai",       "Grey",       "BytheWater",   "Flow",       "FlyingKonqui",
        "Cluster",      "Canopee",     "Kay",        "Cascade",      "ColdRipple", "MilkyWay",
        "Patak",        "PastelHills", "Honeywave",  "Kokkini",      "Shell",      "IceCold",
        "Volna",        "Opal",        "Elarun",     "summer_1am",   "Kite",       "DarkestHour",
    };
    return order;
}

// A file that can't be opened yields an empty string, not an error. ReadMetadata still refuses the
// folder then: empty text is not valid JSON, and an empty desktop file names no author.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Trim(std::string s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
    // The reverse search stops at the last non-space character, and base() points just past it, so
    // the erase removes the tail alone. A blank string is already empty after the first erase,
    // which makes this one a no-op.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
    return s;
}

// Title, author and licence from metadata.json (KPlugin) or the older metadata.desktop; only the
// untranslated keys count. Returns an error text, empty on success.
std::string ReadMetadata(const fs::path& folder, Photo& photo) {
    std::error_code ec;
    // The JSON file wins when both exist, and a broken one is an error: there is no fall back to
    // the desktop file.
    if (fs::is_regular_file(folder / "metadata.json", ec)) {
        // With exceptions turned off, a syntax error comes back as a discarded value, which the
        // next line turns into an error text.
        auto doc = nlohmann::json::parse(ReadText(folder / "metadata.json"), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return "metadata.json is not valid JSON";
        // A missing KPlugin key gives an empty object and passes the test below; the folder is
        // then refused further down because no author was found.
        const auto plugin = doc.value("KPlugin", nlohmann::json::object());
        if (!plugin.is_object()) return "metadata.json has no KPlugin object";
        if (plugin.contains("Name") && plugin["Name"].is_string()) photo.title = plugin["Name"];
        if (plugin.contains("License") && plugin["License"].is_string()) photo.license = plugin["License"];
        if (plugin.contains("Authors") && plugin["Authors"].is_array()) {
            for (const auto& author : plugin["Authors"]) {
                if (!author.is_object() || !author.contains("Name") || !author["Name"].is_string()) continue;
                if (!photo.author.empty()) photo.author += ", ";
                photo.author += author["Name"].get<std::string>();
            }
        }
    } else if (fs::is_regular_file(folder / "metadata.desktop", ec)) {
        std::istringstream lines(ReadText(folder / "metadata.desktop"));
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first '=', so a value may contain more of them. A translated key such
            // as "Name[de]" stays whole and matches none of the names below, and a section header
            // without '=' is skipped. If a key occurs twice, the later value wins.
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
            if (key == "Name")
                photo.title = value;
            else if (key == "X-KDE-PluginInfo-Author")
                photo.author = value;
            else if (key == "X-KDE-PluginInfo-License")
                photo.license = value;
        }
    } else {
        return "no metadata.json";
    }
    // Trimming comes before the empty tests so that a value made of blanks counts as missing. A
    // missing title falls back to the folder name, which the caller must have set already; author
    // and licence are required.
    photo.title = Trim(photo.title);
    photo.author = Trim(photo.author);
    photo.license = Trim(photo.license);
    if (photo.title.empty()) photo.title = photo.folder;
    if (photo.author.empty()) return "the metadata names no author";
    if (photo.license.empty()) return "the metadata names no licence";
    return {};
}

// The picture of the folder with the most pixels, read from the headers; ties go to the name.
std::string FindLargest(const fs::path& images, Photo& photo) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(images, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!it->is_regular_file(ec) || (ext != ".jpg" && ext != ".jpeg" && ext != ".png")) continue;
        // The smaller sizes are often links to the largest; credit the file itself.
        fs::path real = fs::canonical(it->path(), ec);
        // Collects resolved paths, so several links to one picture become equal entries that the
        // sort and unique below reduce to one. A link that can't be resolved is skipped, and the
        // loop's increment resets the error code.
        if (!ec) files.push_back(real);
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    uint64_t best = 0;
    for (const fs::path& file : files) {
        // A PNG's size is in its first bytes; the JPEG reader wants the whole file.
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> head(64 * 1024);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        auto info = engine::ImageCodec::ReadInfo(head);
        // The stream is still good only if the 64 KiB buffer was filled, so there may be more to
        // read. The rest is appended to what is already in memory and the header is tried again; a
        // shorter file was complete at the first try.
        if (!info && in.good()) {
            head.insert(head.end(), std::istreambuf_iterator<char>(in), {});
            info = engine::ImageCodec::ReadInfo(head);
        }
        if (!info || info->width <= 0 || info->height <= 0) continue;
        const uint64_t pixels = static_cast<uint64_t>(info->width) * static_cast<uint64_t>(info->height);
        // The strict comparison keeps the first of equally large pictures, which is the lowest
        // path because the files are sorted. Starting from 0 also lets the return below tell
        // whether any picture was readable.
        if (pixels > best) {
            best = pixels;
            photo.image = file;
            photo.width = info->width;
            photo.height = info->height;
        }
    }
    return best > 0 ? std::string() : "no readable JPEG or PNG picture in contents/images";
}

// Makes text fit one cell of a Markdown table: a bare '|' would start a new column and a line
// break would end the row. For example, "a|b" gets a backslash before the bar.
std::string Cell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

}  // namespace

std::vector<std::string> LicenseFilesFor(const std::string& license) {
    // The lookup key is upper case without white space, so "LGPL v3" becomes "LGPLV3" and
    // "CC-BY-SA 4.0" becomes "CC-BY-SA4.0". New names in the table must be written in that form or
    // they can't match.
    std::string key;
    for (unsigned char c : license)
        if (!std::isspace(c)) key += static_cast<char>(std::toupper(c));
    // The LGPL is a set of permissions on top of the GPL, so both texts go with it.
    static const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> known = {
        {{"LGPLV3", "LGPL-3", "LGPL-3.0", "LGPL-3.0-ONLY", "LGPLV3+", "LGPL-3+", "LGPL-3.0+",
          "LGPL-3.0-OR-LATER"},
         {"LGPL-3.txt", "GPL-3.txt"}},
        {{"CC-BY-SA-4.0", "CC-BY-SA4.0", "CCBYSA4.0"}, {"CC-BY-SA-4.0.txt"}},
    };
    for (const auto& [names, files] : known)
        if (std::find(names.begin(), names.end(), key) != names.end()) return files;
    return {};
}

PhotoScan FindPhotos(const fs::path& root) {
    PhotoScan scan;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        scan.warnings.push_back("no wallpaper folder " + root.string() +
                                " (run scripts/setup); writing generated pictures only");
        return scan;
    }
    std::vector<std::string> folders;
    // A directory without contents/images is passed over silently, as it isn't taken for a
    // wallpaper; warnings are for folders that get past this test.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && fs::is_directory(it->path() / "contents" / "images", ec))
            folders.push_back(it->path().filename().string());
    if (folders.empty()) {
        scan.warnings.push_back("no wallpapers in " + root.string() +
                                " (run scripts/setup); writing generated pictures only");
        return scan;
    }
    const auto& order = FixedOrder();
    auto rank = [&order](const std::string& name) {
        // A name not in the list gets the list's size as its rank, one more than the last known
        // folder. Such folders therefore sort behind the known ones, and the name in the pair
        // orders them among themselves.
        return static_cast<size_t>(std::find(order.begin(), order.end(), name) - order.begin());
    };
    std::sort(folders.begin(), folders.end(), [&](const std::string& a, const std::string& b) {
        return std::make_pair(rank(a), a) < std::make_pair(rank(b), b);
    });
    for (const std::string& name : folders) {
        Photo photo;
        photo.folder = name;
        // The cheap text checks run first, so pictures are opened only for folders whose author
        // and licence are accepted. A Photo left half filled by a failed step is dropped with the
        // warning.
        std::string error = ReadMetadata(root / name, photo);
        if (error.empty()) {
            photo.licenseFiles = LicenseFilesFor(photo.license);
            if (photo.licenseFiles.empty())
                error = "licence \"" + photo.license + "\" is not one whose text we ship";
        }
        if (error.empty()) error = FindLargest(root / name / "contents" / "images", photo);
        if (!error.empty()) {
            scan.warnings.push_back("wallpaper " + name + " left out: " + error);
            continue;
        }
        scan.photos.push_back(std::move(photo));
    }
    return scan;
}

PhotoPictures RenderPhoto(const Photo& photo, int normalSize, int littleSize) {
    PhotoPictures out;
    std::ifstream in(photo.image, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The buffer iterators don't set the stream's flags, so a failure seen here comes from opening
    // the file.
    if (!in.eof() && in.fail()) {
        out.error = "cannot read " + photo.image.string();
        return out;
    }
    engine::DecodeResult decoded = engine::ImageCodec::Decode(bytes);
    if (!decoded.ok()) {
        out.error = photo.image.string() + ": " + decoded.error;
        return out;
    }
    // Both sizes are scaled from the full decoded picture, so the little one doesn't inherit the
    // losses of a first scaling.
    out.normal = SquareFit(decoded.image, normalSize);
    out.little = SquareFit(decoded.image, littleSize);
    return out;
}

std::string CreditsMarkdown(const std::vector<Credit>& credits, int pictures) {
    std::ostringstream md;
    md << "# Picture credits\n\n";
    if (credits.empty()) {
        md << "All " << pictures << " level pictures are generated by `tools/contentgen`.\n";
        return md.str();
    }
    // The sizes in this text are fixed and match the defaults of RenderPhoto; change them
    // together.
    md << "The first level pictures are photographs and paintings from the Debian package "
          "`plasma-workspace-wallpapers`: the centred square of each, scaled to 2048x2048 and "
          "512x512. Each is used under the licence its author gave it, as the picture's metadata "
          "says; the licence texts are in `licenses/`.\n\n";
    md << "| Level | Title | Author | Licence | Source |\n";
    md << "|---|---|---|---|---|\n";
    for (const Credit& credit : credits) {
        std::string texts;
        for (const std::string& file : credit.photo.licenseFiles)
            texts += (texts.empty() ? "" : ", ") + std::string("[") + file + "](licenses/" + file + ")";
        md << "| " << credit.id << " | " << Cell(credit.photo.title) << " | " << Cell(credit.photo.author)
           << " | " << Cell(credit.photo.license) << " (" << texts << ") | `" << Cell(credit.photo.folder)
           << "/contents/images/" << Cell(credit.photo.image.filename().string()) << "` |\n";
    }
    // `pictures` counts photos and generated ones together: 150 pictures with 30 credits leave 120
    // generated. The closing sentence is dropped when nothing is left over.
    const int generated = pictures - static_cast<int>(credits.size());
    if (generated > 0)
        md << "\nThe other " << generated << " level pictures are generated by `tools/contentgen`.\n";
    return md.str();
}

}  // namespace contentgen
