#pragma once
// The kinds of item the player holds, as stored in save files.
namespace tessavel {

enum class ItemType {
    Gold = 0,
    Hint = 1,
    HintFree = 2,
    MonoType = 3,  // preview
    AreaFree = 4,
    Area = 5,
    MonoTypeFree = 6,
    CreatePhoto = 7,
    DoubleCoin = 8,
    Magnet = 9,
    Head = 10,
    HeadFrame = 11,
    MagicWand = 12,
    Gallery = 13,
    NewMergeBox = 14,
    ChristmasDice = 15,
    ChristmasDecoration = 16,
    DailyPiece = 17,
    MonoTypeUnHint = 1001,
    MonoTypeUnLimit = 1002,
    AreaUnUnlimit = 1004,
    None = 9999,
};

}  // namespace tessavel
