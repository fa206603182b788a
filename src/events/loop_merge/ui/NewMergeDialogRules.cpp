/*
 * Fixed lookups, keyed by theme id (20000 to 20006), that supply the merge event's dialogs with
 * picture paths, text keys, sizes, colours and animation numbers. Nothing here keeps state; the
 * only outside source is the localization manager, read when a guide step's text is built. Two
 * results feed a second call: a layout supplies the scales for the entrance values, and a guide
 * step supplies the key and colour for its text. An unknown theme yields an empty optional, or 0
 * for the font size, so callers must test before use. A new theme needs an entry in each of the
 * separate tables, since none derives from another.
 */
#include "events/loop_merge/ui/NewMergeDialogRules.h"

#include "framework/localization/LocalizationManager.h"

namespace tessavel {

namespace newmergetip {

namespace {

// The 0 before the step number is a literal, so the names only stay two digits wide for steps 1 to
// 9. Folder 20001, prefix Valentine and step 2 give a path ending in
// 20001/Valentine_img_illustrate_02.
std::string Picture(int folder, const char* prefix, int step) {
    return "Assets/Textures/Texture/NewMerge/" + std::to_string(folder) + "/" + prefix + "_img_illustrate_0" +
           std::to_string(step);
}

}  // namespace

// Finds the theme's row and fills a layout from it; an unlisted theme gives nullopt.
std::optional<Layout> LayoutFor(int themeId) {
    Layout l;
    struct Row {
        int theme, layout, titleKey, folder;
        const char* prefix;
    };
    // The layout and the picture folder are separate columns because themes can borrow either one.
    // 20005 uses layout 20002 with pictures from its own folder, while 20004 takes both layout and
    // pictures from 20001. Themes 20000 to 20003 carry title key 0.
    static constexpr Row rows[] = {
        {20000, 20000, 0, 20000, "thanksgiving"}, {20001, 20001, 0, 20001, "Valentine"},
        {20002, 20002, 0, 20002, "Easter"},       {20003, 20003, 0, 20003, "Garden"},
        {20004, 20001, 4070040, 20001, "Valentine"}, {20005, 20002, 4080019, 20005, "celebration"},
        {20006, 20002, 4080027, 20006, "dessert"},
    };
    for (const Row& r : rows) {
        if (r.theme != themeId) continue;
        l.layout = r.layout;
        l.titleKey = r.titleKey;
        l.steps = themeId == 20000 ? 4 : 3;
        for (int i = 0; i < l.steps; ++i) l.images[size_t(i)] = Picture(r.folder, r.prefix, i + 1);
        // Must follow the loop, which has just written the borrowed Valentine picture into this
        // slot. Index 2 is the third step, so 20004 shows its own picture there and shares the
        // first two.
        if (themeId == 20004) l.images[2] = "Assets/Textures/Texture/NewMerge/20004/Beauty_img_illustrate_03";
        // The three-step themes change the scale of the last step and its description; EntranceOf
        // passes these on. 20000 keeps the defaults of Layout.
        if (themeId != 20000) {
            l.step3Scale = 1.2f;
            l.desc3Scale = 0.83f;
        }
        return l;
    }
    return std::nullopt;
}

// Returns 0 when no special size applies, which includes every long screen. Theme 20004 in Russian
// gives 42 on a normal screen and 0 on a long one.
int DescriptionFontSize(int themeId, int language, bool longScreen) {
    if ((themeId != 20001 && themeId != 20004) || longScreen) return 0;
    if (language == LanguageCode::French || language == LanguageCode::German) return 48;
    if (language == LanguageCode::Russian) return 42;
    return 0;
}

// The first value is 1 except for Step3 and Desc3, which take theirs from the layout, so the
// layout passed in must be the one LayoutFor returned for the same theme. For 20001, Step3 starts
// with 1.2 and Desc3 with 0.83.
Entrance EntranceOf(Element e, const Layout& layout) {
    switch (e) {
        case Element::Step1: return {1, 0.4f, 0, 0.4f, 0};
        case Element::Desc1: return {1, 0.4f, 0.2f, 0, 0};
        case Element::Arrow1: return {1, 0.4f, 0.2f, 0.4f, 0.2f};
        case Element::Step2: return {1, 0.6f, 0.2f, 0.6f, 0.2f};
        case Element::Desc2: return {1, 0.6f, 0.4f, 0, 0};
        case Element::Arrow2: return {1, 0.4f, 0.6f, 0.4f, 0.6f};
        case Element::Step3: return {layout.step3Scale, 0.6f, 0.4f, 0.6f, 0.4f};
        case Element::Desc3: return {layout.desc3Scale, 0.6f, 0.6f, 0, 0};
        case Element::Arrow3: return {1, 0.4f, 0.6f, 0.4f, 0.6f};
        case Element::Desc4: return {1, 0.6f, 0.8f, 0, 0};
        case Element::Step4: return {1, 0.6f, 0.6f, 0.6f, 0.6f};
    }
    // Reached only by a value outside the cases above: scale 1 and zeros for the rest.
    return {1, 0, 0, 0, 0};
}

}  // namespace newmergetip

namespace newmergeguide {

// Themes in one group share the guide's step numbers and mask shapes in StepFor. The grouping is
// not the layout one: 20003 has its own layout but belongs with 20001 and 20004 here.
Group GroupOf(int themeId) {
    switch (themeId) {
        case 20001:
        case 20003:
        case 20004: return Group::Door;
        case 20002:
        case 20005:
        case 20006: return Group::Egg;
        case 20000: return Group::Farm;
        default: return Group::None;
    }
}

namespace {

// Gives only the opening tag; StepText supplies the closing one. The default branch serves 20002,
// as the callers ask only for themes of the Egg group.
std::string EggColour(int themeId) {
    switch (themeId) {
        case 20006: return "<color=#f665cb>";
        case 20005: return "<color=#387aff>";
        default: return "<color=#27ac43>";
    }
}

}  // namespace

// Builds the step from the defaults of Step, setting only what differs. Door and Egg know steps 1,
// 2, 105 and 106; Farm also has 101 to 104. Other step numbers give nullopt.
std::optional<Step> StepFor(int themeId, int step, bool longScreen) {
    // Long screens enlarge by 1.14, and s is the same factor already applied to 140. Only Egg
    // sizes and distances use f and s, and only Farm uses g; the Door numbers are the same on both
    // screens.
    const float f = longScreen ? 1.14f : 1.0f;
    const float s = longScreen ? 159.6f : 140.0f;
    const float g = longScreen ? 1.07f : 1.0f;
    Step st;
    switch (GroupOf(themeId)) {
        case Group::Door:
        case Group::Egg: {
            const bool door = GroupOf(themeId) == Group::Door;
            if (step == 1) {
                st.mask = Mask::Circle;
                st.finalScale = 1.2f;
                st.textKey = 4070006;
                st.skip = true;
                return st;
            }
            if (step == 2) {
                st.payloadScale = true;
                st.sized = true;
                st.skip = true;
                if (door) {
                    st.mask = Mask::MergeH;
                    st.width = 413;
                    st.height = 210;
                    st.drag = Drag::Horizontal;
                    st.halfDistance = 106.5f;
                    st.dragScaled = true;
                    // These two themes use a text that takes a colour, so key and colour are set
                    // together. 20001 falls to the other key and leaves the colour unset, which
                    // makes StepText return that text unformatted.
                    if (themeId == 20004 || themeId == 20003) {
                        st.textKey = 4080007;
                        st.colour = themeId == 20004 ? "<color=#f665cb>" : "<color=#3bb151>";
                    } else {
                        st.textKey = 4070007;
                    }
                } else {
                    // On a long screen the mask becomes 155.04 by 319.2 and the half distance
                    // 79.8, so all three grow together.
                    st.mask = Mask::MergeV;
                    st.width = 136 * f;
                    st.height = 280 * f;
                    st.drag = Drag::Vertical;
                    st.halfDistance = f * 70;
                    st.dragScaled = true;
                    st.textKey = 4080007;
                    st.colour = EggColour(themeId);
                }
                return st;
            }
            if (step == 105 || step == 106) {
                st.mask = Mask::Single;
                st.sized = true;
                // A square mask: 200 for Door, and 140 or 159.6 for Egg depending on the screen.
                st.width = st.height = door ? 200.0f : s;
                st.payloadScale = true;
                st.bubble = Bubble::Keep;
                if (step == 106) {
                    st.textKey = 4050018;
                } else if (door) {
                    st.textKey = 4070010;
                } else {
                    st.textKey = 4080010;
                    st.colour = EggColour(themeId);
                }
                return st;
            }
            return std::nullopt;
        }
        case Group::Farm: {
            // Set before the inner switch so that it holds for the whole group; steps 1 and 103
            // then overwrite it with fixed scales that ignore the screen length.
            st.finalScale = g;
            switch (step) {
                case 1:
                    st.mask = Mask::Circle;
                    st.finalScale = 0.5f;
                    st.textKey = 4050009;
                    return st;
                case 2:
                    st.mask = Mask::MergeV;
                    st.drag = Drag::Vertical;
                    st.halfDistance = 66;
                    st.textKey = 4050010;
                    return st;
                case 101: st.mask = Mask::Single; st.textKey = 4050012; return st;
                case 102: st.mask = Mask::Single; st.textKey = 4050014; return st;
                case 103:
                    st.mask = Mask::Circle;
                    st.finalScale = 0.1f;
                    st.textKey = 4050015;
                    st.bubbleRaise = kFarm103BubbleRaise;
                    return st;
                // No text key is set for this step, and its bubble is hidden.
                case 104:
                    st.mask = Mask::Single;
                    st.bubble = Bubble::Hide;
                    return st;
                case 105: st.mask = Mask::Single; st.textKey = 4050017; return st;
                case 106: st.mask = Mask::Single; st.textKey = 4050018; return st;
                default: return std::nullopt;
            }
        }
        case Group::None: return std::nullopt;
    }
    return std::nullopt;
}

// Key 0 means the step has no text and gives an empty string without touching the localization
// manager.
std::string StepText(const Step& step) {
    if (!step.textKey) return {};
    LocalizationManager& texts = LocalizationManager::Instance();
    const std::string pattern = texts.GetLocalizationString(step.textKey);
    if (step.colour.empty()) return pattern;
    // The pattern receives the opening and closing colour tags as its two arguments, in that
    // order, so the translation decides which words they enclose.
    return LocalizationManager::FormatLocalized(pattern, step.colour, std::string("</color>"));
}

}  // namespace newmergeguide

namespace newmergebubble {

// The values are filled by position, so their order must match the members of Dressing. The
// leading id agrees with the layout LayoutFor gives the theme: 20005 and 20006 carry 20002 yet
// name art from their own folders, while 20004 shares everything with 20001. Unlike the paths from
// Picture, these start at the theme folder.
std::optional<Dressing> DressingFor(int themeId) {
    Dressing d;
    switch (themeId) {
        case 20000:
            // The farm wears its own harvest ribbon, card and wreath.
            d = {20000, "20000/cm_ribbon_orange", Effect::None, "20000/thanksgiving_frame_cm_01",
                 "20000/merge_frame_props"};
            return d;
        case 20001:
        case 20004:
            d = {20001, "20001/Valentine_header_01", Effect::Hearts, "20001/Valentine_frame_cm_01",
                 "20001/merge_frame_props"};
            return d;
        case 20002:
            d = {20002, "20002/Easter_header_01", Effect::None, "20002/Easter_frame_cm_01", "20002/merge_frame_props"};
            return d;
        case 20003:
            d = {20003, "20003/Garden_header_01", Effect::Flowers, "20003/Garden_frame_cm_01", "20003/merge_frame_props"};
            return d;
        case 20005:
            d = {20002, "20005/celebration_header_01", Effect::None, "20005/celebration_frame_cm_01",
                 "20005/celebration_merge_frame_props"};
            return d;
        case 20006:
            d = {20002, "20006/dessert_header_01", Effect::None, "20006/dessert_frame_cm_01",
                 "20006/dessert_merge_frame_props"};
            return d;
        default: return std::nullopt;
    }
}

}  // namespace newmergebubble

}  // namespace tessavel
