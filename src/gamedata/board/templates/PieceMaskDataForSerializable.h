/*
 * Holds one template entry the way the file stores it, with cells still as text, between parsing
 * and conversion. Both records describe themselves through NrbfLayout, which pairs a stored name
 * with the field that receives it; the loader reads maps of these rows and passes them to the
 * table converters. Keeping cells as text lets a malformed one cost its own entry instead of the
 * whole file.
 */
#pragma once
// The template files' records, read by member name. Cells are "x_y" texts.
#include <cstdint>
#include <string>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

struct PieceMaskDataForSerializable {
    // Integer cells; "-1_-1" for a missing neighbour.
    std::string Pos;
    std::string LeftPos;
    std::string RightPos;
    std::string UpPos;
    std::string DownPos;
    // Same edge codes as in PieceMaskData, so the default of 0 means a straight edge.
    std::int32_t UpType = 0;
    std::int32_t DownType = 0;
    std::int32_t RightType = 0;
    std::int32_t LeftType = 0;

    static constexpr auto NrbfLayout() {
        using P = PieceMaskDataForSerializable;
        // Values are found by the quoted names, so a field can be renamed freely, but a changed
        // string no longer finds its stored value.
        return nrbf::Class<P>("PieceMaskDataForSerializable", nrbf::Member("Pos", &P::Pos),
                              nrbf::Member("LeftPos", &P::LeftPos), nrbf::Member("RightPos", &P::RightPos),
                              nrbf::Member("UpPos", &P::UpPos), nrbf::Member("DownPos", &P::DownPos),
                              nrbf::Member("UpType", &P::UpType), nrbf::Member("DownType", &P::DownType),
                              nrbf::Member("RightType", &P::RightType),
                              nrbf::Member("LeftType", &P::LeftType));
    }
};

struct PieceMaskDataForRoundForSerializable {
    std::string Id;
    // Decimal numbers with a point.
    std::string Pos;
    // Integers.
    std::string ImagePos;
    // The link lists run in parallel: position i in linkIds, LinkPoses and LinkImagePoses is about
    // the same neighbour.
    std::vector<std::string> linkIds;
    std::vector<std::string> LinkPoses;
    // Written as integers, read as decimal numbers.
    std::vector<std::string> LinkImagePoses;
    bool LeftBorder = false;
    bool TopBorder = false;
    bool RightBorder = false;
    bool BottomBorder = false;
    float Scale = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr auto NrbfLayout() {
        using P = PieceMaskDataForRoundForSerializable;
        return nrbf::Class<P>(
            "PieceMaskDataForRoundForSerializable", nrbf::Member("Id", &P::Id), nrbf::Member("Pos", &P::Pos),
            nrbf::Member("ImagePos", &P::ImagePos), nrbf::Member("linkIds", &P::linkIds),
            nrbf::Member("LinkPoses", &P::LinkPoses), nrbf::Member("LinkImagePoses", &P::LinkImagePoses),
            nrbf::Member("LeftBorder", &P::LeftBorder), nrbf::Member("TopBorder", &P::TopBorder),
            nrbf::Member("RightBorder", &P::RightBorder), nrbf::Member("BottomBorder", &P::BottomBorder),
            nrbf::Member("Scale", &P::Scale), nrbf::Member("width", &P::width),
            nrbf::Member("height", &P::height));
    }
};

}  // namespace tessavel
