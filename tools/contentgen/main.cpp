// Writes the default content into a folder laid out like the content server:
//
//   Tessavel/Image/DownLoad/NormalImage/<id>.jpg   level pictures, 2048x2048
//   Tessavel/Image/DownLoad/LittleImage/<id>.jpg   the same scenes, 512x512
//   Sprites/<path>.png                             placeholder sprites
//   SoundCommon/<name>.wav, Music/<name>.wav       short tones and music loops, under their keys
//   Monopoly/.../Material/<name>.json              material effect descriptions (keys "Assets/Monopoly/...")
//   manifest.json                                  every file with its size and MD5
//
// Usage: tessavel_contentgen --out DIR [--pictures N] [--threads N]
#include <md5.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "Generators.h"
#include "engine/assets/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    fs::path root;
    std::mutex mutex;
    std::map<std::string, nlohmann::json> files;
    std::atomic<bool> failed{false};

    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        fs::path path = root / relative;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::path temp = path;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::cerr << "contentgen: cannot write " << temp << "\n";
                failed = true;
                return;
            }
        }
        fs::rename(temp, path, ec);
        if (ec) {
            std::cerr << "contentgen: cannot write " << path << ": " << ec.message() << "\n";
            failed = true;
            return;
        }
        uint8_t digest[16];
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, bytes.data(), bytes.size());
        MD5Final(digest, &ctx);
        char hex[33];
        for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", digest[i]);
        std::lock_guard lock(mutex);
        files[relative] = {{"size", bytes.size()}, {"md5", hex}};
    }
};

void Encode(Output& out, const std::string& relative, const engine::EncodeResult& result) {
    if (!result.ok()) {
        std::cerr << "contentgen: " << relative << ": " << result.error << "\n";
        out.failed = true;
        return;
    }
    out.Write(relative, result.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root;
    int pictures = 36;
    int threads = 4;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "contentgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out")
            root = value();
        else if (arg == "--pictures")
            pictures = std::stoi(value());
        else if (arg == "--threads")
            threads = std::stoi(value());
        else {
            std::cerr << "usage: tessavel_contentgen --out DIR [--pictures N] [--threads N]\n";
            return 2;
        }
    }
    if (root.empty() || pictures < 0 || threads < 1) {
        std::cerr << "usage: tessavel_contentgen --out DIR [--pictures N] [--threads N]\n";
        return 2;
    }

    Output out;
    out.root = root;
    // Picture jobs first (the slow ones), then sprites and sounds, spread over the threads.
    const int spriteCount = static_cast<int>(contentgen::Sprites().size());
    const int soundCount = static_cast<int>(contentgen::Sounds().size());
    const int jobs = pictures * 2 + spriteCount + soundCount;
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int job; (job = next.fetch_add(1)) < jobs;) {
            if (job < pictures * 2) {
                int id = job / 2 + 1;
                bool little = job % 2 == 1;
                engine::PixelImage image = contentgen::RenderScene(id, little ? 512 : 2048);
                std::string folder = little ? "LittleImage" : "NormalImage";
                Encode(out, "Tessavel/Image/DownLoad/" + folder + "/" + std::to_string(id) + ".jpg",
                       engine::ImageCodec::EncodeJpeg(image, little ? 85 : 90));
            } else if (job < pictures * 2 + spriteCount) {
                const auto& spec = contentgen::Sprites()[job - pictures * 2];
                Encode(out, "Sprites/" + spec.path + ".png",
                       engine::ImageCodec::EncodePng(contentgen::RenderSprite(spec)));
            } else {
                const auto& spec = contentgen::Sounds()[job - pictures * 2 - spriteCount];
                out.Write(spec.path + ".wav", contentgen::RenderWav(spec));
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (out.failed) return 1;
    for (const auto& material : contentgen::Materials())
        out.Write(material.path + ".json", std::vector<uint8_t>(material.json.begin(), material.json.end()));

    nlohmann::json manifest = {{"pictures", pictures}, {"files", out.files}};
    std::string text = manifest.dump(1);
    out.Write("manifest.json", std::vector<uint8_t>(text.begin(), text.end()));
    return out.failed ? 1 : 0;
}
