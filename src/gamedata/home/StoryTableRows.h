#pragma once
// Rows of the story's dialogue and item tables. The game declares them beside the decoration tables
// but loads none of them: no key, loader or reader exists for them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "base/data/SerializeVector2.h"
#include "base/data/TableData.h"

namespace tessavel {

struct DialogTableData : TableData<int> {
    std::int32_t ID = 0;
    std::int32_t DialogType = 0;
    std::int32_t Direction = 0;
    std::string DialogBox;
    std::string DialogColor;
    std::string DialogIconBg;
    std::string DialogIcon;
    std::string DialogName;
    std::string DialogText;
    std::string DialogImage;

    // DialogColor read as an HTML colour; opaque white when it is not one.
    engine::Color GetDialogColor() const;
};

struct DialogGroupTableData : TableData<int> {
    std::int32_t ID = 0;
    std::vector<std::int32_t> Group;
};

struct StoryItemTableData : TableData<int> {
    std::int32_t ID = 0;
    std::int32_t Index = 0;
    std::int32_t Aquarium = 0;
    std::int32_t Group = 0;
    std::int32_t Gold = 0;
    std::string Icon;
    std::vector<SerializeVector2> StoryRewards_Single;
    SerializeVector2 Pos;
};

}  // namespace tessavel
