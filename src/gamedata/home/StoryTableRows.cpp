/*
 * Turns a dialogue row's colour text into an engine colour, falling back when parsing fails.
 */
#include "gamedata/home/StoryTableRows.h"

#include "engine/text/RichText.h"

namespace tessavel {

engine::Color DialogTableData::GetDialogColor() const {
    engine::Color32 parsed;
    if (!engine::ParseHtmlColor(DialogColor, parsed)) return engine::Color::white();
    return engine::Color(parsed);
}

}  // namespace tessavel
