#pragma once
// Piece templates: how a level's picture is cut. A grid template is one cell of a regular grid with
// its four neighbours and edge shapes; a shaped template is one drawn piece joined to its
// neighbours by their ids. Tables are keyed by the home cell (grid) or the image cell (shaped).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamedata/board/templates/Vector2Ex.h"
#include "engine/core/Vector.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

namespace piecemask {
inline void HashCombine(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b9u + (seed << 6) + (seed >> 2);
}
}  // namespace piecemask

struct PieceMaskData {
    engine::Vector2 Pos;
    // Neighbour cells; the null cell (-1, -1) where there is none.
    engine::Vector2 LeftPos;
    engine::Vector2 RightPos;
    engine::Vector2 UpPos;
    engine::Vector2 DownPos;
    // Edge shapes: 0 straight (the picture's border), 1 and 2 tabs, -1 and -2 the matching holes.
    std::int32_t UpType = 0;
    std::int32_t DownType = 0;
    std::int32_t RightType = 0;
    std::int32_t LeftType = 0;

    bool IsBorder() const {
        return Vector2Ex::IsNull(LeftPos) || Vector2Ex::IsNull(RightPos) || Vector2Ex::IsNull(UpPos) ||
               Vector2Ex::IsNull(DownPos);
    }
    bool IsCorner() const {
        const bool left = Vector2Ex::IsNull(LeftPos), right = Vector2Ex::IsNull(RightPos);
        const bool up = Vector2Ex::IsNull(UpPos), down = Vector2Ex::IsNull(DownPos);
        return (left && down) || (down && right) || (right && up) || (left && up);
    }

    // Exact, component by component: the tray lists find and remove templates by it.
    friend bool operator==(const PieceMaskData& a, const PieceMaskData& b) {
        auto same = [](engine::Vector2 p, engine::Vector2 q) { return p.x == q.x && p.y == q.y; };
        return same(a.Pos, b.Pos) && same(a.LeftPos, b.LeftPos) && same(a.RightPos, b.RightPos) &&
               same(a.UpPos, b.UpPos) && same(a.DownPos, b.DownPos) && a.UpType == b.UpType &&
               a.DownType == b.DownType && a.RightType == b.RightType && a.LeftType == b.LeftType;
    }
};

// A shaped template owns its three lists (from ListCache); whoever ends the level gives them back.
struct PieceMaskDataForRound {
    // Also the key of the piece's texture; "B..." and "C..." pieces belong to area 1, others to 2.
    std::string Id;
    // Board-local home position (origin at the board's centre) for a picture 1024 units wide.
    engine::Vector2 Pos;
    // Position in the authoring layout from its bottom-left corner, rounded down; the table key.
    engine::Vector2Int ImagePos;
    // Neighbours' ids, with their home positions and image cells in the same order.
    ListCache::List<std::string> linkIds;
    ListCache::List<engine::Vector2> LinkPoses;
    ListCache::List<engine::Vector2> LinkImagePoses;
    bool LeftBorder = false;
    bool TopBorder = false;
    bool RightBorder = false;
    bool BottomBorder = false;
    // Authoring layout to a 1024-wide picture.
    float Scale = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool IsBorder() const { return LeftBorder || TopBorder || RightBorder || BottomBorder; }

    // A copy with lists of its own, for a list that must never share another's.
    PieceMaskDataForRound Copy() const {
        PieceMaskDataForRound c;
        c.Id = Id;
        c.Pos = Pos;
        c.ImagePos = ImagePos;
        if (linkIds) c.linkIds = std::make_unique<std::vector<std::string>>(*linkIds);
        if (LinkPoses) c.LinkPoses = std::make_unique<std::vector<engine::Vector2>>(*LinkPoses);
        if (LinkImagePoses)
            c.LinkImagePoses = std::make_unique<std::vector<engine::Vector2>>(*LinkImagePoses);
        c.LeftBorder = LeftBorder;
        c.TopBorder = TopBorder;
        c.RightBorder = RightBorder;
        c.BottomBorder = BottomBorder;
        c.Scale = Scale;
        c.width = width;
        c.height = height;
        return c;
    }

    // A piece is its name.
    friend bool operator==(const PieceMaskDataForRound& a, const PieceMaskDataForRound& b) {
        return a.Id == b.Id;
    }
};

using PieceMaskTable = std::unordered_map<engine::Vector2, PieceMaskData>;
using PieceMaskTableForRound = std::unordered_map<engine::Vector2, PieceMaskDataForRound>;

}  // namespace tessavel

template <>
struct std::hash<tessavel::PieceMaskData> {
    size_t operator()(const tessavel::PieceMaskData& d) const {
        const std::hash<engine::Vector2> cell;
        const std::hash<std::int32_t> shape;
        size_t seed = 0;
        for (const engine::Vector2& p : {d.Pos, d.LeftPos, d.RightPos, d.UpPos, d.DownPos})
            tessavel::piecemask::HashCombine(seed, cell(p));
        for (std::int32_t s : {d.UpType, d.DownType, d.RightType, d.LeftType})
            tessavel::piecemask::HashCombine(seed, shape(s));
        return seed;
    }
};

// From the id, as equality is: equal templates must hash alike.
template <>
struct std::hash<tessavel::PieceMaskDataForRound> {
    size_t operator()(const tessavel::PieceMaskDataForRound& d) const {
        return std::hash<std::string>()(d.Id);
    }
};
