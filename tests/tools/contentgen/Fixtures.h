/*
 * Builds the inputs the tests feed to the content tool and reads files back for comparison.
 * Pictures start as one-colour images, are encoded in memory and go to disk through the byte
 * writer, while metadata is assembled as text and goes through the text writer. Both writers make
 * the missing parent folders, so a test can name a deep path straight away.
 */
#pragma once
// Small wallpaper collections for the content tool's tests, written into a temporary folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace contentgen::testing {

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Opening this way replaces an existing file, and the temporary stream closes at the end of
    // the statement, so the next reader sees the full text.
    std::ofstream(path, std::ios::binary) << text;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    // A path that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A width x height picture of one colour.
inline engine::PixelImage Solid(int width, int height, engine::Color32 c) {
    return engine::PixelImage::Blank(width, height, c);
}

inline void WritePng(const std::filesystem::path& path, const engine::PixelImage& image) {
    WriteBytes(path, engine::ImageCodec::EncodePng(image).bytes);
}

inline void WriteJpeg(const std::filesystem::path& path, const engine::PixelImage& image) {
    WriteBytes(path, engine::ImageCodec::EncodeJpeg(image, 95).bytes);
}

// metadata.json as the collection writes it: translated names beside the plain ones.
inline std::string MetadataJson(const std::string& title, const std::vector<std::string>& authors,
                                const std::string& license) {
    std::string list;
    // The comma goes before each author but the first; no authors leave an empty "Authors" list.
    // Texts are inserted unescaped, so they must not hold quotes or backslashes.
    for (const std::string& author : authors)
        list += std::string(list.empty() ? "" : ",") + R"({"Email": "a@example.org", "Name": ")" + author +
                R"(", "Name[de]": "x"})";
    return R"({"KPlugin": {"Authors": [)" + list + R"(], "Id": "x", "License": ")" + license +
           R"(", "Name": ")" + title + R"(", "Name[fr]": "Titre"}})";
}

}  // namespace contentgen::testing
