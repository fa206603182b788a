/*
 * Builds texture arrays from tall strips of square pictures and checks their shape, their pixels
 * and what is refused. Strip paints each slice so that a pixel's colour tells which slice it came
 * from. The first two tests cut strips held in memory with FromStrip. The last one writes PNG
 * files and takes the longer way through an asset store, where a loader has to be registered
 * before anything is loaded.
 */
#include "engine/assets/Texture2DArray.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "support/TempDir.h"

namespace {

using engine::Color32;
using engine::PixelImage;
using engine::Texture2DArray;

// A strip of `depth` square slices, slice k filled with (k, 10 k, 200, 255) and its top-left
// pixel marked.
PixelImage Strip(int size, int depth) {
    PixelImage strip = PixelImage::Blank(size, size * depth);
    for (int k = 0; k < depth; ++k)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Slices follow each other down the strip, so slice k starts at row k * size. With
                // size 3, pixel (1, 1) of slice 2 is in row 7, at byte (7 * 3 + 1) * 4 = 88.
                uint8_t* p = strip.data.data() + (size_t(k * size + y) * size + x) * 4;
                p[0] = uint8_t(k), p[1] = uint8_t(10 * k), p[2] = 200, p[3] = 255;
                // The mark shows up a slice that is cut at the wrong row or turned upside down, as
                // the rest of a slice is one flat colour.
                if (x == 0 && y == 0) p[2] = 7;
            }
    return strip;
}

TEST(Texture2DArray, StripsMustStackWholeSquareSlices) {
    // The height must be a whole multiple of the width: 3840 / 192 = 20 slices, while 4 x 10
    // leaves two rows over and 4 x 2 does not fill one slice.
    struct Case {
        int width, height;
        int depth;  // 0: refused
    } cases[] = {{4, 12, 3}, {4, 4, 1}, {192, 3840, 20}, {4, 10, 0}, {4, 2, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        std::string error;
        auto array = Texture2DArray::FromStrip(PixelImage::Blank(c.width, c.height), &error);
        if (c.depth == 0) {
            EXPECT_FALSE(array) << c.width << "x" << c.height;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(array) << c.width << "x" << c.height << ": " << error;
        EXPECT_EQ(array->width(), c.width);
        EXPECT_EQ(array->height(), c.width);
        EXPECT_EQ(array->depth(), c.depth);
    }
}

TEST(Texture2DArray, SlicesAreReadFromTheTopOfTheStrip) {
    auto array = Texture2DArray::FromStrip(Strip(3, 4));
    ASSERT_TRUE(array);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(array->GetPixel(k, 0, 0), Color32(k, 10 * k, 7, 255));
        EXPECT_EQ(array->GetPixel(k, 2, 2), Color32(k, 10 * k, 200, 255));
        // x = 9 becomes 2 and y = -4 becomes 0. That is the unmarked corner (2, 0), so blue is 200
        // and not 7.
        EXPECT_EQ(array->GetPixel(k, 9, -4), Color32(k, 10 * k, 200, 255));  // clamped
        ASSERT_NE(array->SlicePixels(k), nullptr);
        EXPECT_EQ(array->SlicePixels(k)[0], k);
    }
    // The slice index is not clamped as x and y are: one past either end gives no pointer, and
    // GetPixel gives transparent black.
    EXPECT_EQ(array->SlicePixels(4), nullptr);
    EXPECT_EQ(array->SlicePixels(-1), nullptr);
    EXPECT_EQ(array->GetPixel(4, 0, 0), Color32(0, 0, 0, 0));
}

TEST(Texture2DArray, StoreLoadsPngStripsAsArraysAndRefusesOtherShapes) {
    namespace fs = std::filesystem;
    engine::testing::TempDir folder;
    fs::path root = folder.path();
    fs::create_directories(root / "TemplateUnit");
    auto write = [&](const char* name, const PixelImage& image) {
        auto png = engine::ImageCodec::EncodePng(image).bytes;
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the store reads it.
        std::ofstream(root / "TemplateUnit" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    };
    write("Good.png", Strip(5, 3));
    // Twelve rows hold two slices of 5 and leave two rows over.
    write("Uneven.png", PixelImage::Blank(5, 12));

    engine::AssetStore store;
    store.AddRoot(root.string());
    // Both loaders serve the same PNG files; the type named in Load decides whether a file comes
    // back as slices or as one flat picture.
    Texture2DArray::RegisterAssetLoader(store);
    engine::Texture2D::RegisterAssetLoader(store);
    auto array = store.Load<Texture2DArray>("TemplateUnit/Good");
    ASSERT_TRUE(array);
    EXPECT_EQ(array->depth(), 3);
    EXPECT_EQ(array->width(), 5);
    EXPECT_EQ(array->GetPixel(2, 1, 1), Color32(2, 20, 200, 255));
    EXPECT_EQ(array->name(), "TemplateUnit/Good");
    EXPECT_FALSE(store.Load<Texture2DArray>("TemplateUnit/Uneven"));
    // The same file still reads as a plain texture.
    auto flat = store.Load<engine::Texture2D>("TemplateUnit/Good.png");
    ASSERT_TRUE(flat);
    // Three slices of 5 rows, unsplit.
    EXPECT_EQ(flat->height(), 15);
}

}  // namespace
