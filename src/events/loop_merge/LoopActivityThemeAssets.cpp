/*
 * Maps the running event's theme number to the texts, sprites, store products and colours that go
 * with it. Constant tables keyed by theme, or by theme and pack tier, hold the facts; most public
 * lookups read the theme from the schedule through Theme(), search one table with Find and either
 * return the row or log the miss and fall back. The two frame colour lookups take their theme from
 * the caller and fall back silently. Nothing is cached between calls, so an answer follows the
 * schedule as soon as its theme changes. The end of the code describes the pop-up header component
 * to the engine.
 */
#include "events/loop_merge/LoopActivityThemeAssets.h"

#include <map>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/text/RichText.h"
#include "events/loop_merge/LoopActivityData.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"

namespace tessavel {

namespace {

using Assets = LoopActivityThemeAssets;
using WTier = Assets::WabaoIapTier;
using MTier = Assets::MergeIapTier;

// Rows equal to the neutral colour are still listed, because a theme without a row would give the
// same colour but log an error at each lookup. Only 10003 differs here.
const std::map<int, std::string> kWabaoOpenUIColor = {
    {10000, "#6A6A6A"}, {10001, "#6A6A6A"}, {10002, "#6A6A6A"}, {10003, "#40b0fd"}};
// Same rule as the table above: the grey rows keep known themes from being logged as misses, and
// 20005 alone has its own colour.
const std::map<int, std::string> kMergeOpenUIColor = {
    {20000, "#6A6A6A"}, {20001, "#6A6A6A"}, {20002, "#6A6A6A"}, {20003, "#6A6A6A"},
    {20004, "#6A6A6A"}, {20005, "#387aff"}, {20006, "#6A6A6A"}};

// These are names inside the kAtlas atlas, so a new theme's icon has to be in that atlas as well
// as in this table.
const std::map<int, std::string> kWabaoMagicSprite = {{10000, "sticker_icon_magic"},
                                                      {10001, "winter_icon_magic"},
                                                      {10002, "spring_icon_magic"},
                                                      {10003, "summer_icon_magic"}};
// Themes may share an icon: 20001 and 20004 both use icon_BowTie. A sprite name therefore does not
// identify the theme.
const std::map<int, std::string> kMergeItemSprite = {
    {20000, "icon_sickle"}, {20001, "icon_BowTie"},  {20002, "icon_Crayon"}, {20003, "icon_flower"},
    {20004, "icon_BowTie"}, {20005, "icon_Crayon1"}, {20006, "icon_dessert"}};

// Suffixes that Product puts after kProductPrefix. They are spelled out because they follow no
// single pattern: Wand2Pre is "stickerhunt.pickaxe" for 10001 but "stickerhunt.shovel2.original"
// for 10003. Only 10003 has Wand3 and Wand3Pre; asking another theme for them is a miss, which is
// logged and answered with an empty text.
const std::map<std::pair<int, WTier>, std::string> kWabaoIap = {
    {{10000, WTier::Wand1}, "halloween.wand1"},
    {{10000, WTier::Wand2}, "halloween.wand2"},
    {{10000, WTier::Wand2Pre}, "halloween.wand"},
    {{10001, WTier::Wand1}, "stickerhunt.pickaxe1"},
    {{10001, WTier::Wand2}, "stickerhunt.pickaxe2"},
    {{10001, WTier::Wand2Pre}, "stickerhunt.pickaxe"},
    {{10002, WTier::Wand1}, "stickerhunt.scissors1"},
    {{10002, WTier::Wand2}, "stickerhunt.scissors2"},
    {{10002, WTier::Wand2Pre}, "stickerhunt.scissors"},
    {{10003, WTier::Wand1}, "stickerhunt.shovel1"},
    {{10003, WTier::Wand2}, "stickerhunt.shovel2"},
    {{10003, WTier::Wand2Pre}, "stickerhunt.shovel2.original"},
    {{10003, WTier::Wand3}, "stickerhunt.shovel3"},
    {{10003, WTier::Wand3Pre}, "stickerhunt.shovel3.original"},
};

// Built by a lambda run once, so the regular rows can come from loops while the finished map stays
// const. Theme 20000 fits neither loop and is written out, with three tiers only.
const std::map<std::pair<int, MTier>, std::string> kMergeIap = [] {
    std::map<std::pair<int, MTier>, std::string> m = {
        {{20000, MTier::Item1}, "thanksgiving.sickle1"},
        {{20000, MTier::Item2}, "thanksgiving.sickle2"},
        {{20000, MTier::Item2Pre}, "thanksgiving.sickle"},
    };
    // The two-pack themes: item1, item2, the former price "item", and the pass.
    for (const auto& [theme, name] :
         std::map<int, std::string>{{20001, "valentine"}, {20002, "easter"}, {20003, "flower"}}) {
        m[{theme, MTier::Item1}] = name + ".item1";
        m[{theme, MTier::Item2}] = name + ".item2";
        m[{theme, MTier::Item2Pre}] = name + ".item";
        // The pass carries the bare family name with no tier part, so 20001 gives "valentine" here
        // and "valentine.item1" for its first pack.
        m[{theme, MTier::ProgressGift}] = name;
    }
    // The three-pack themes, each former price an ".original".
    for (const auto& [theme, name] :
         std::map<int, std::string>{{20004, "makeup"}, {20005, "celebration"}, {20006, "dessert"}}) {
        m[{theme, MTier::Item1}] = name + ".item1";
        m[{theme, MTier::Item2}] = name + ".item2";
        // The former price is named after its own pack, since two packs have one here: 20005 gives
        // "celebration.item2.original" and "celebration.item3.original".
        m[{theme, MTier::Item2Pre}] = name + ".item2.original";
        m[{theme, MTier::Item3}] = name + ".item3";
        m[{theme, MTier::Item3Pre}] = name + ".item3.original";
        m[{theme, MTier::ProgressGift}] = name;
    }
    return m;
}();

// One name family per merge board variant: farm, door and key, egg and step.
const std::map<int, std::string> kMergeOpenEvent = {
    {20000, "thanksgiving_event_open"}, {20001, "valentine_event_open"}, {20003, "valentine_event_open"},
    {20004, "valentine_event_open"},    {20002, "easter_event_open"},    {20005, "easter_event_open"},
    {20006, "easter_event_open"}};
// Grouped by the same families as kMergeOpenEvent: 20003 reports "valentine_item_get" just as
// 20001 does, so the event name alone does not tell the themes apart. A new theme needs a row in
// both tables.
const std::map<int, std::string> kMergeItemGetEvent = {
    {20000, "thanksgiving_sickle_get"}, {20001, "valentine_item_get"}, {20003, "valentine_item_get"},
    {20004, "valentine_item_get"},      {20002, "easter_item_get"},    {20005, "easter_item_get"},
    {20006, "easter_item_get"}};

// The fallback for both colours of a theme without a row, and the piece colour of theme 20000.
const engine::Color kWhite{1, 1, 1, 1};

// The table is a function-local static, so its colour texts are parsed on the first call rather
// than during start-up initialisation, and only once.
const std::map<int, Assets::HeadFrameColors>& MergeFrameColors() {
    static const std::map<int, Assets::HeadFrameColors> colors = {
        {20000, {Assets::Hex("#FFE1BA"), kWhite}},
        {20001, {Assets::Hex("#ffe6ed"), Assets::Hex("#fdbdcf")}},
        {20002, {Assets::Hex("#fbe1f8"), Assets::Hex("#edccea")}},
        {20003, {Assets::Hex("#dff2ce"), Assets::Hex("#c1dfa7")}},
        {20004, {Assets::Hex("#fdf8d9"), Assets::Hex("#f8dfaf")}},
        {20005, {Assets::Hex("#bde2fe"), Assets::Hex("#92c8f1")}},
        {20006, {Assets::Hex("#fff3ca"), Assets::Hex("#f7dda4")}},
    };
    return colors;
}

// Themes 10000 and 10001 have no row, so Colors answers white for both of their parts.
const std::map<int, Assets::HeadFrameColors>& WabaoFrameColors() {
    static const std::map<int, Assets::HeadFrameColors> colors = {
        {10002, {Assets::Hex("#fff3ab"), Assets::Hex("#f9d87c")}},
        {10003, {Assets::Hex("#dffeff"), Assets::Hex("#bbedef")}},
    };
    return colors;
}

// Read anew at each call. It is 0 while the schedule's record is not loaded, and no table has a
// row for 0, so an early lookup takes the miss path.
int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

// Returns a pointer into the table, or null on a miss. The pointer stays valid because the tables
// are const and live as long as the program. The key must have exactly the table's key type, since
// K is deduced from both arguments.
template <class K>
const std::string* Find(const std::map<K, std::string>& table, const K& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// A null suffix gives an empty text rather than the bare prefix, which would look like a product
// id.
std::string Product(const std::string* suffix) {
    return suffix ? std::string(Assets::kProductPrefix) + *suffix : std::string();
}

// Writes both outputs in either case, so callers need not initialise them. A miss is not logged
// here, unlike in the lookups by running theme.
void Colors(const std::map<int, Assets::HeadFrameColors>& table, int themeId, engine::Color& bg,
            engine::Color& piece) {
    auto it = table.find(themeId);
    bg = it == table.end() ? kWhite : it->second.Bg;
    piece = it == table.end() ? kWhite : it->second.Piece;
}

// An empty name marks a miss that the caller has already logged, so it stops here and the atlas is
// not asked for a nameless sprite.
engine::Sprite* SpriteOf(const Assets::AtlasSpriteRef& ref) {
    if (ref.Name.empty()) return nullptr;
    return SpriteAtlasDataManager::Instance().GetSprite(ref.Atlas, ref.Name);
}

}  // namespace

// Used here for the error lines. An unknown number is printed as it is, so a miss before the
// schedule is loaded reads "missing ... for 0".
std::string LoopActivityThemeAssets::ThemeName(int themeId) {
    switch (themeId) {
        case int(WabaoThemeId::Halloween):
            return "Halloween";
        case int(WabaoThemeId::Winter):
            return "Winter";
        case int(WabaoThemeId::Spring):
            return "Spring";
        case int(WabaoThemeId::Summer):
            return "Summer";
        case int(MergeThemeId::Thanksgiving):
            return "Thanksgiving";
        case int(MergeThemeId::Valentine):
            return "Valentine";
        case int(MergeThemeId::Easter):
            return "Easter";
        case int(MergeThemeId::Garden):
            return "Garden";
        case int(MergeThemeId::BeautyTime):
            return "BeautyTime";
        case int(MergeThemeId::Celebration):
            return "Celebration";
        case int(MergeThemeId::Dessert):
            return "Dessert";
        default:
            return std::to_string(themeId);
    }
}

// The switch has no default, which lets a compiler warn when a new tier is left out. The "?" is
// reached only by a value outside the enumeration.
const char* LoopActivityThemeAssets::TierName(WabaoIapTier tier) {
    switch (tier) {
        case WTier::Wand1:
            return "Wand1";
        case WTier::Wand2:
            return "Wand2";
        case WTier::Wand2Pre:
            return "Wand2Pre";
        case WTier::Wand3:
            return "Wand3";
        case WTier::Wand3Pre:
            return "Wand3Pre";
    }
    return "?";
}

const char* LoopActivityThemeAssets::TierName(MergeIapTier tier) {
    switch (tier) {
        case MTier::Item1:
            return "Item1";
        case MTier::Item2:
            return "Item2";
        case MTier::Item2Pre:
            return "Item2Pre";
        case MTier::Item3:
            return "Item3";
        case MTier::Item3Pre:
            return "Item3Pre";
        case MTier::ProgressGift:
            return "ProgressGift";
    }
    return "?";
}

// The event kind is checked before any table is searched. Asking the wrong kind's table would log
// a miss, because dig themes appear only in the wabao tables and merge themes only in the merge
// ones.
engine::Sprite* LoopActivityThemeAssets::GetLoopActivitySprite() {
    switch (LoopActivityManager::Instance().GetLoopActvityId()) {
        case LoopActvityId::Merge:
            return GetMergeItemSprite();
        case LoopActvityId::Wabao:
            return GetWabaoMagicSprite();
        default:
            return nullptr;
    }
}

// For theme 10003 this gives the pair "SpriteAtlas/Common" and "summer_icon_magic". On a miss both
// parts are empty, which SpriteOf turns into null.
LoopActivityThemeAssets::AtlasSpriteRef LoopActivityThemeAssets::WabaoMagicSpriteRef() {
    const int theme = Theme();
    if (const std::string* name = Find(kWabaoMagicSprite, theme)) return {std::string(kAtlas), *name};
    LogUtility::LogError("[ThemeAssets] missing wabaoMagicSprite for " + ThemeName(theme));
    return {};
}

LoopActivityThemeAssets::AtlasSpriteRef LoopActivityThemeAssets::MergeItemSpriteRef() {
    const int theme = Theme();
    if (const std::string* name = Find(kMergeItemSprite, theme)) return {std::string(kAtlas), *name};
    LogUtility::LogError("[ThemeAssets] missing mergeItemSprite for " + ThemeName(theme));
    return {};
}

engine::Sprite* LoopActivityThemeAssets::GetWabaoMagicSprite() {
    return SpriteOf(WabaoMagicSpriteRef());
}

engine::Sprite* LoopActivityThemeAssets::GetMergeItemSprite() {
    return SpriteOf(MergeItemSpriteRef());
}

// A miss still returns a usable colour text, so the caller needs no empty check, unlike with the
// product and analytics lookups.
std::string LoopActivityThemeAssets::GetWabaoOpenUIColor() {
    const int theme = Theme();
    if (const std::string* c = Find(kWabaoOpenUIColor, theme)) return *c;
    LogUtility::LogError("[ThemeAssets] missing wabaoOpenUIColor for " + ThemeName(theme));
    return std::string(kNeutralOpenColor);
}

std::string LoopActivityThemeAssets::GetMergeOpenUIColor() {
    const int theme = Theme();
    if (const std::string* c = Find(kMergeOpenUIColor, theme)) return *c;
    LogUtility::LogError("[ThemeAssets] missing mergeOpenUIColor for " + ThemeName(theme));
    return std::string(kNeutralOpenColor);
}

// For theme 10003 and Wand3 the result is kProductPrefix followed by "stickerhunt.shovel3". An
// empty result means this theme does not sell that tier, so callers must check for it before using
// it as a product id.
std::string LoopActivityThemeAssets::GetWabaoIap(WabaoIapTier tier) {
    const int theme = Theme();
    if (const std::string* suffix = Find(kWabaoIap, std::make_pair(theme, tier))) return Product(suffix);
    LogUtility::LogError("[ThemeAssets] missing wabaoIap for (" + ThemeName(theme) + ", " + TierName(tier) +
                         ")");
    return {};
}

// Theme 20000 has no Item3, Item3Pre or ProgressGift row, so those tiers give an empty text there.
std::string LoopActivityThemeAssets::GetMergeIap(MergeIapTier tier) {
    const int theme = Theme();
    if (const std::string* suffix = Find(kMergeIap, std::make_pair(theme, tier))) return Product(suffix);
    LogUtility::LogError("[ThemeAssets] missing mergeIap for (" + ThemeName(theme) + ", " + TierName(tier) +
                         ")");
    return {};
}

std::string LoopActivityThemeAssets::GetMergeOpenEvent() {
    const int theme = Theme();
    if (const std::string* name = Find(kMergeOpenEvent, theme)) return *name;
    LogUtility::LogError("[ThemeAssets] missing mergeOpenEvent for " + ThemeName(theme));
    return {};
}

std::string LoopActivityThemeAssets::GetMergeItemGetEvent() {
    const int theme = Theme();
    if (const std::string* name = Find(kMergeItemGetEvent, theme)) return *name;
    LogUtility::LogError("[ThemeAssets] missing mergeItemGetEvent for " + ThemeName(theme));
    return {};
}

// Takes the theme as an argument because a frame may belong to an event other than the running
// one; its colours then do not change with the schedule.
void LoopActivityThemeAssets::GetMergeHeadFrameColors(int themeId, engine::Color& bg, engine::Color& piece) {
    Colors(MergeFrameColors(), themeId, bg, piece);
}

void LoopActivityThemeAssets::GetWabaoHeadFrameColors(int themeId, engine::Color& bg, engine::Color& piece) {
    Colors(WabaoFrameColors(), themeId, bg, piece);
}

// A text that cannot be parsed gives alpha 0 as well, so a mistyped table colour comes out fully
// transparent, not white like a missing row.
engine::Color LoopActivityThemeAssets::Hex(std::string_view hex) {
    engine::Color32 parsed;
    if (!engine::ParseHtmlColor(hex, parsed)) return engine::Color{0, 0, 0, 0};
    return engine::Color(parsed);
}

// The strings are the names the visitor sees, independent of the C++ members. A field left out
// here is not visited at all.
void LoopActivityThemeHeader::VisitFields(engine::FieldVisitor& v) {
    v.Field("titleBgImage", titleBgImage);
    v.Field("cutdownBgImage", cutdownBgImage);
    v.Field("cutdownText", cutdownText);
    v.Field("timePointer", timePointer);
}

// The lookup first makes repeated calls harmless: the type is registered once and later calls do
// nothing.
void RegisterLoopActivityThemeHeader() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    if (!r.Find("LoopActivityThemeHeader")) r.Register<LoopActivityThemeHeader>("LoopActivityThemeHeader");
}

}  // namespace tessavel
