#pragma once
// The dig event's content for its four themes: the three tables of each theme, the home buttons'
// icons (shipped, needed before a theme is downloaded), the cells' art, and the sticker art that
// goes into one downloadable bundle per theme.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace contentgen::wabao {

inline constexpr int kThemes[] = {10000, 10001, 10002, 10003};

struct File {
    std::string path;  // relative, with extension
    std::string text;
};
struct Picture {
    std::string key;  // relative, without extension
    engine::PixelImage image;
};

// Paths are as the asset store holds them (its keys' "Assets/AssetBundles/" and "Assets/" dropped).
// "Config/WaBao/WaBaoItemList_<theme>.txt", "WaBaoLevelList_", "WaBaoLibrary_",
// and the icons' skeletons "Spines/WaBao/Icon_<theme>.json", "Spines/WaBao/GiftIcon_<theme>.json".
std::vector<File> TableFiles();
// "Sprites/WaBao/Icon_<theme>", "Sprites/WaBao/GiftIcon_<theme>" and the cell art under
// "Textures/Texture/Wabao/<theme>/".
std::vector<Picture> ShippedPictures();
// The calendar popups' art: the cards, borders, titles, strips and message plates under
// "Textures/Texture/Wabao/<theme>/", the summer picture "10003/500000010", and the end popup's books
// "Sprites/WaBao/EndBookEmpty_<theme>", "Sprites/WaBao/EndBookFull_<theme>".
std::vector<Picture> EventPopupPictures();
// The stickers of a theme and their "_frame" outlines under "Textures/Texture/WaBaoItem/<theme>/".
std::vector<Picture> StickerPictures(int theme);
// The sticker ids of a theme, in table order.
std::vector<std::string> StickerIds(int theme);

}  // namespace contentgen::wabao
