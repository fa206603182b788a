#pragma once
// Level records: the entry of a level in the level lists, the in-memory board of a level being
// played and its stored form. The stored forms keep their member names and order, since the board
// saves and the downloaded preset boards are read by name.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"
#include "base/nrbf/Nrbf.h"

template <>
struct std::hash<engine::Vector2> {
    size_t operator()(const engine::Vector2& v) const {
        // +0 and -0 are one cell.
        auto bits = [](float f) {
            f = f == 0.0f ? 0.0f : f;
            std::uint32_t b = 0;
            std::memcpy(&b, &f, sizeof b);
            return static_cast<size_t>(b);
        };
        return bits(v.x) * 31u + bits(v.y);
    }
};

namespace tessavel {

enum class LevelDifficultyType : std::int32_t {
    Four = -2,
    UnKnow = -1,
    Six = 0,
    Eight = 1,
    Ten = 2,
    Fifteen = 3,
    Twenty = 4,
    TwentyFive = 5,
    Twelve = 6,
};

enum class PieceStateID : std::int32_t { Normal = 0, Drag = 1, Put = 2, Rotate = 3, InBox = 4, Complete = 5 };

// One level in the completed list or the unlocked-and-in-progress list. LevelType,
// LevelDifficultyType and GameMode hold values of those enumerations: they are written as integers
// and read in either form.
struct LevelGameSimpleData {
    std::int32_t LevelId = 0;
    std::int32_t LevelType = 0;
    // -1 in the unlocked-and-in-progress list: unlocked, not started.
    std::int32_t LevelDifficultyType = 0;
    bool Rotate = false;
    // Whole seconds of play.
    std::int64_t TotalTime = 0;
    std::int64_t CompleteTime = 0;
    std::int32_t GameMode = 0;

    bool operator==(const LevelGameSimpleData&) const = default;
    static constexpr auto NrbfLayout() {
        using L = LevelGameSimpleData;
        return nrbf::Class<L>(
            "LevelGameSimpleData", nrbf::Member("LevelId", &L::LevelId),
            nrbf::Member("LevelType", &L::LevelType).OrEnum("LevelType"),
            nrbf::Member("LevelDifficultyType", &L::LevelDifficultyType).OrEnum("LevelDifficultyType"),
            nrbf::Member("Rotate", &L::Rotate), nrbf::Member("TotalTime", &L::TotalTime),
            nrbf::Member("CompleteTime", &L::CompleteTime),
            nrbf::Member("GameMode", &L::GameMode).OrEnum("GameMode"));
    }
};

// One piece of a board, as the board model keeps it.
struct PieceGameData {
    std::int32_t CurPieceDirection = 0;
    engine::Vector2 Position;
    std::int32_t PieceState = static_cast<std::int32_t>(PieceStateID::InBox);
    bool IsUpJoint = false;
    bool IsLeftJoint = false;
    bool IsDownJoint = false;
    bool IsRightJoint = false;
    std::unique_ptr<std::vector<std::string>> LinkIdList;
    std::int32_t Xuanxiang = 0;
    bool BlockInTable = false;
    std::int32_t SuggestIndex = 0;
};

using PieceGameDataMap = std::unordered_map<engine::Vector2, PieceGameData>;

// The board of a level being played. Its piece map comes from DictionaryCache and the pieces'
// link lists from ListCache.
struct LevelGameSaveData {
    std::int32_t LevelDifficultyType = 0;
    bool Rotate = false;
    std::int64_t TotalTime = 0;
    bool LockArea = false;
    std::int32_t PreSelctAreaIndex = 0;
    std::int32_t LevelState = 0;
    std::int32_t LevelType = 0;
    bool UseItemPreview = false;
    bool InPreview = false;
    bool UseItemArea = false;
    std::int32_t OverProgress = 0;
    std::int32_t FreeMagnetCount = 0;
    std::unique_ptr<PieceGameDataMap> PieceDataMap;
    std::int32_t GameMode = 0;
    bool DefaultMagnet = false;
    std::int32_t progressCount = 0;
    bool HaveSendBorderComplete = false;
    engine::Vector3 PreviewPiectureData;
    std::int32_t ActivityLevelType = 0;
    std::int32_t MoveOutCount = 0;
    std::int32_t LayoutIndex = 0;
    std::int32_t XuanxiangCount = 0;
    bool StableArea = false;
    std::int32_t StableAreaIndex = 0;
    std::int32_t TukuaiLevelType = 0;
    bool ShowActivityFirstInTip = false;
    std::int32_t OverPieceCount = 0;
    std::int32_t TotalComoboCount = 0;
    std::int32_t MaxComboCount = 0;
    std::int32_t TempComboCount = 0;
    std::int32_t ComboProgressAwardType = 0;
};

// A piece as stored: Position is "x_y".
struct PieceGameDataForSerializable {
    std::int32_t CurPieceDirection = 0;
    std::optional<std::string> Position;
    std::int32_t PieceState = 0;
    bool IsUpJoint = false;
    bool IsLeftJoint = false;
    bool IsDownJoint = false;
    bool IsRightJoint = false;
    std::optional<std::vector<std::string>> LinkIdList;
    std::int32_t Xuanxiang = 0;
    bool BlockInTable = false;
    std::int32_t SuggestIndex = 0;

    bool operator==(const PieceGameDataForSerializable&) const = default;
    static constexpr auto NrbfLayout() {
        using P = PieceGameDataForSerializable;
        return nrbf::Class<P>("PieceGameDataForSerializable", nrbf::Member("CurPieceDirection", &P::CurPieceDirection),
                              nrbf::Member("Position", &P::Position), nrbf::Member("PieceState", &P::PieceState),
                              nrbf::Member("IsUpJoint", &P::IsUpJoint), nrbf::Member("IsLeftJoint", &P::IsLeftJoint),
                              nrbf::Member("IsDownJoint", &P::IsDownJoint),
                              nrbf::Member("IsRightJoint", &P::IsRightJoint),
                              nrbf::Member("LinkIdList", &P::LinkIdList), nrbf::Member("Xuanxiang", &P::Xuanxiang),
                              nrbf::Member("BlockInTable", &P::BlockInTable),
                              nrbf::Member("SuggestIndex", &P::SuggestIndex));
    }
};

// A board as stored: pieces keyed by "x_y" of their cell, the preview as "x_y_z". LevelDifficultyType,
// LevelType and GameMode are read as integers or as enum records, as in LevelGameSimpleData.
// UsePreviewPicture and InUsePreviewPicture are always written false and ignored when read.
struct LevelGameSaveDataForSerializable {
    std::int32_t LevelDifficultyType = 0;
    bool Rotate = false;
    std::int64_t TotalTime = 0;
    bool LockArea = false;
    std::int32_t PreSelctAreaIndex = 0;
    std::int32_t LevelState = 0;
    std::int32_t LevelType = 0;
    bool UseItemPreview = false;
    bool InPreview = false;
    bool UseItemArea = false;
    std::int32_t OverProgress = 0;
    std::int32_t FreeMagnetCount = 0;
    std::optional<std::unordered_map<std::string, PieceGameDataForSerializable>> PieceDataMap;
    std::int32_t GameMode = 0;
    bool DefaultMagnet = false;
    std::int32_t progressCount = 0;
    bool HaveSendBorderComplete = false;
    bool UsePreviewPicture = false;
    bool InUsePreviewPicture = false;
    std::optional<std::string> PreviewPiectureData;
    std::int32_t ActivityLevelType = 0;
    std::int32_t MoveOutCount = 0;
    std::int32_t LayoutIndex = 0;
    std::int32_t XuanxiangCount = 0;
    bool StableArea = false;
    std::int32_t StableAreaIndex = 0;
    std::int32_t TukuaiLevelType = 0;
    bool ShowActivityFirstInTip = false;
    std::int32_t OverPieceCount = 0;
    std::int32_t TotalComoboCount = 0;
    std::int32_t MaxComboCount = 0;
    std::int32_t TempComboCount = 0;
    std::int32_t ComboProgressAwardType = 0;

    static constexpr auto NrbfLayout() {
        using L = LevelGameSaveDataForSerializable;
        return nrbf::Class<L>(
            "LevelGameSaveDataForSerializable",
            nrbf::Member("LevelDifficultyType", &L::LevelDifficultyType).OrEnum("LevelDifficultyType"),
            nrbf::Member("Rotate", &L::Rotate), nrbf::Member("TotalTime", &L::TotalTime),
            nrbf::Member("LockArea", &L::LockArea), nrbf::Member("PreSelctAreaIndex", &L::PreSelctAreaIndex),
            nrbf::Member("LevelState", &L::LevelState),
            nrbf::Member("LevelType", &L::LevelType).OrEnum("LevelType"),
            nrbf::Member("UseItemPreview", &L::UseItemPreview), nrbf::Member("InPreview", &L::InPreview),
            nrbf::Member("UseItemArea", &L::UseItemArea), nrbf::Member("OverProgress", &L::OverProgress),
            nrbf::Member("FreeMagnetCount", &L::FreeMagnetCount),
            nrbf::Member("PieceDataMap", &L::PieceDataMap),
            nrbf::Member("GameMode", &L::GameMode).OrEnum("GameMode"),
            nrbf::Member("DefaultMagnet", &L::DefaultMagnet),
            nrbf::Member("progressCount", &L::progressCount),
            nrbf::Member("HaveSendBorderComplete", &L::HaveSendBorderComplete),
            nrbf::Member("UsePreviewPicture", &L::UsePreviewPicture),
            nrbf::Member("InUsePreviewPicture", &L::InUsePreviewPicture),
            nrbf::Member("PreviewPiectureData", &L::PreviewPiectureData),
            nrbf::Member("ActivityLevelType", &L::ActivityLevelType),
            nrbf::Member("MoveOutCount", &L::MoveOutCount), nrbf::Member("LayoutIndex", &L::LayoutIndex),
            nrbf::Member("XuanxiangCount", &L::XuanxiangCount), nrbf::Member("StableArea", &L::StableArea),
            nrbf::Member("StableAreaIndex", &L::StableAreaIndex),
            nrbf::Member("TukuaiLevelType", &L::TukuaiLevelType),
            nrbf::Member("ShowActivityFirstInTip", &L::ShowActivityFirstInTip),
            nrbf::Member("OverPieceCount", &L::OverPieceCount),
            nrbf::Member("TotalComoboCount", &L::TotalComoboCount),
            nrbf::Member("MaxComboCount", &L::MaxComboCount),
            nrbf::Member("TempComboCount", &L::TempComboCount),
            nrbf::Member("ComboProgressAwardType", &L::ComboProgressAwardType));
    }
};

// The own-photo level entry as stored (the level rows bring the full record).
struct LevelInfoBaseData {
    std::int32_t ID = 0;
    std::int32_t LevelType = 0;
    std::int32_t Charge = 0;
    std::int32_t ImageBuildIn = 0;
    std::int32_t Weight = 0;

    bool operator==(const LevelInfoBaseData&) const = default;
    static constexpr auto NrbfLayout() {
        using L = LevelInfoBaseData;
        return nrbf::Class<L>("LevelInfoBaseData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
                              nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
                              nrbf::Member("Weight", &L::Weight));
    }
};

}  // namespace tessavel
