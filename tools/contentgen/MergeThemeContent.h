#pragma once
// The merge event's theme content, which travels in the theme's remote bundle: the six tables of
// each of the seven themes and the item pictures they name. The tables are checked against the
// game's fixed theme rules (src/events/loop_merge/NewMergeThemeRules.h) as they are made.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace contentgen {

inline constexpr int kMergeThemes[] = {20000, 20001, 20002, 20003, 20004, 20005, 20006};
inline constexpr int kMergeItemPictureSize = 160;

struct MergeTableFile {
    std::string path;  // "Config/NewMerge/<table>_<theme>.txt"
    std::string text;
};
// The six tables of `theme`.
std::vector<MergeTableFile> MergeThemeTables(int theme);
// What is wrong with the tables of `theme`, one line each; empty when they agree with the rules.
std::vector<std::string> CheckMergeThemeTables(int theme, const std::vector<MergeTableFile>& tables);

struct MergePicture {
    std::string path;  // "Textures/Texture/NewMerge/<theme>/<name>" (no extension)
    engine::PixelImage image;
};
// Every picture the theme's item table names (a door's closed and open looks both).
std::vector<MergePicture> MergeItemPictures(int theme);
// The theme's announcement art: card backgrounds, border, title ribbon, countdown plate and the
// theme's extras (the hearts, the petal crown, the dessert picture).
std::vector<MergePicture> MergeNoticePictures(int theme);
// The theme's announcement card (the notice's face, or the opening's brighter one) and its ribbon colour.
engine::PixelImage MergeCardPicture(int theme, bool bright);
unsigned MergeRibbonColour(int theme);
// The picture of the theme's main-chain item of `level` (its id), as the item table draws it.
engine::PixelImage MergeChainPicture(int theme, int level);
// The picture of the theme's item `id` (a door's closed look).
engine::PixelImage MergeItemPicture(int theme, int id);
// The how-to sheet's step pictures and the bubble dialogs' cards and frames.
std::vector<MergePicture> MergeDialogPictures(int theme);
// The end pop-up's art: its backgrounds, the level strip's grey and coloured icons of every level
// and the strip's bar pictures.
std::vector<MergePicture> MergeEndPictures(int theme);
// The collection book's art: the album, its plates, cells, arrows and title, and the cell's coin.
std::vector<MergePicture> MergeBookPictures(int theme);
// The box shop's art: title strip, top frame, pack cards and pack icons; and the card the game
// ships for every theme ("frame_wand_01") with the countdowns' clock hand ("clock_hand").
std::vector<MergePicture> MergeShopPictures(int theme);
std::vector<MergePicture> MergeShopSharedPictures();
// The book coin's skeleton.
std::vector<MergeTableFile> MergeBookFiles(int theme);
// The boards' art: the backdrop in the theme's motif, the header, the light and heavy covers, the
// high-state star and the selection frame.
std::vector<MergePicture> MergeBoardPictures(int theme);
// The merge lights' skeletons ("active0", "active1", "active2", "idle") and the reward light's.
std::vector<MergeTableFile> MergeBoardFiles(int theme);
// The farm board's own art (clouds, lock and keys, plots, sickle, cow, heart, milk counter, stash
// basket, the cow's tip) and the skeletons that play it.
std::vector<MergePicture> MergeFarmPictures(int theme);
std::vector<MergeTableFile> MergeFarmFiles(int theme);
// The progress pass's card, box frame, header, ribbons, row strip and step targets.
std::vector<MergePicture> MergePassPictures(int theme);
// Other files of the announcements in the theme's bundle (the petal crown's skeleton).
std::vector<MergeTableFile> MergeNoticeFiles(int theme);

}  // namespace contentgen
