#pragma once
// The decoration story's content: 59 chapters, each a scene of decorations bought with the stars
// the main path pays. One list feeds the three decoration tables and the buy-button icons of the
// "HelpGame" atlas (tools/atlasgen), so the tables never name an icon that is not drawn. The
// placeholder bundles (tools/bundlegen) carry the scenes of chapters 1 to 6, each with the points
// "Decoration_1" to "Decoration_3"; those chapters keep three decorations and their scene ids.
#include <string>
#include <vector>

namespace contentgen {

inline constexpr int kStoryChapterCount = 59;
// Main-path levels a chapter spans.
inline constexpr int kLevelsPerChapter = 5;

struct DecorationSpec {
    int number;  // the point within the scene, 1-based
    int type;    // HelpGameDecorateType: 1 Normal, 2 RoleCloth, 3 Besom, 4 Talk (never for sale)
    int cost;    // stars
};

// One side of a chapter's dialogue: the speaker's picture ("HelpGameRoles/<image>"), the text key
// of the speaker's name and the lines' text keys; an empty image means no dialogue.
struct DialogSpec {
    std::string image;
    int nameKey = 0;
    std::vector<int> lineKeys;
};

struct ChapterSpec {
    int id;       // chapter id: the order the player meets it
    int sceneId;  // developer scene id: names the scene and is the thousands part of its decorations
    int startLevel, endLevel;   // main-path levels of the chapter, 1-based, inclusive
    int textBefore, textAfter;  // story-map text keys (in the shipped text tables)
    std::string reward;         // reward set paid when the chapter is finished
    std::vector<DecorationSpec> decorations;  // for sale, in table order
    DialogSpec opening, closing;
    bool ambient = false;  // the scene's first decoration has an ambient sound
};

const std::vector<ChapterSpec>& Chapters();

inline int DecorationId(const ChapterSpec& chapter, const DecorationSpec& decoration) {
    return chapter.sceneId * 1000 + decoration.number;
}
// The scene's talk point, after its decorations.
inline int TalkId(const ChapterSpec& chapter) {
    return chapter.sceneId * 1000 + 90;
}
// The buy button's sprite in the "HelpGame" atlas.
inline std::string DecorationIcon(int decorateId) {
    return "deco_" + std::to_string(decorateId);
}
std::vector<std::string> DecorationIcons();

// The piece of furniture a Normal decoration puts in its room, turning with the chapter and the
// point; the scene draws it (tools/bundlegen) and its buy button shows the matching emoji.
enum class Furniture { Sofa, Shelf, Lamp, Plant, Painting, Bed, Table };
inline constexpr int kFurnitureKinds = 7;
inline Furniture FurnitureOf(int chapterId, int number) {
    return static_cast<Furniture>((chapterId + (number - 2) * 3) % kFurnitureKinds);
}
inline const char* FurnitureName(Furniture f) {
    static const char* const kNames[] = {"Sofa", "Shelf", "Lamp", "Plant", "Painting", "Bed", "Table"};
    return kNames[static_cast<int>(f)];
}
inline const char* FurnitureEmoji(Furniture f) {
    static const char* const kEmoji[] = {"\U0001F6CB", "\U0001F4DA", "\U0001F4A1", "\U0001FAB4",
                                         "\U0001F5BC", "\U0001F6CF", "\U0001FA91"};
    return kEmoji[static_cast<int>(f)];
}

// The speakers of the opening and closing dialogues, by picture name.
std::vector<std::string> DialogRoles();

// Text keys: the two story-map texts of every chapter, then the shared lines of the talk points,
// the speakers' names and the dialogue lines.
inline constexpr int kChapterTextBase = 1100001;  // 1100001 .. 1100118
inline constexpr int kTalkLineKeys[] = {1100211, 1100212};
inline constexpr int kRoleNameBase = 1100221;     // one per role
inline constexpr int kDialogLineBase = 1100231;   // the dialogue lines, in chapter order
// The comments a scene's talk point makes on a bought decoration (the second and third point of the
// chapters with dialogues).
inline constexpr int kBubbleLineKeys[] = {1100241, 1100242};

// The bubbles that may comment on a decoration, "|"-joined, and its comment's key; empty and 0 for
// none. The third point names a second bubble after the talk point, which the scenes do not carry:
// the talk point answers while it shows, else the scene's first bubble.
std::string BubbleTalkIds(const ChapterSpec& chapter, const DecorationSpec& decoration);
int BubbleLineKey(const ChapterSpec& chapter, const DecorationSpec& decoration);

}  // namespace contentgen
