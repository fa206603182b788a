/*
 * Defines records with compile-time layouts and fills them with fixed values for encoding,
 * decoding and comparing. Each NrbfLayout pairs a stored member name with a pointer to the C++
 * member; the names and their order are data and have to agree with the peer. The value records
 * compare with a defaulted operator==, while the slot graph holds raw pointers and is compared as
 * text through DescribeRing, which uses PlaceOf to turn addresses into list places. An optional
 * stands for a reference that may be null, which is distinct from one that is present but empty.
 */
#pragma once
// Test records covering every shape the game's records use; peer/FixtureRecords.cs declares the same
// classes for the reference runtime, and the Make* functions build the same content as its driver.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel::fixtures {

// The numbers are part of the stored data, so they are written out and the underlying type is
// fixed at 32 bits; reordering the names must not change them.
enum class FxKind : std::int32_t { None = 0, Gold = 1, Hint = 5, Unknown = 9999 };
// The parameter only picks the overload by its type and its value is ignored; being in the enum's
// namespace lets a call find it by argument-dependent lookup.
constexpr std::string_view NrbfEnumName(FxKind) { return "FxKind"; }

// The records laid out with nrbf::Struct are value types of the runtime, so here they are held
// directly and never in an optional.
struct FxPair {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const FxPair&) const = default;
    // A field added to the struct joins operator== by itself but has to be added to this list by
    // hand; left out, it would not be carried along and a non-default value would compare unequal.
    static constexpr auto NrbfLayout() {
        return nrbf::Struct<FxPair>("FxPair", nrbf::Member("x", &FxPair::x), nrbf::Member("y", &FxPair::y));
    }
};

struct FxStrPair {
    std::string x;
    std::string y;
    bool operator==(const FxStrPair&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Struct<FxStrPair>("FxStrPair", nrbf::Member("x", &FxStrPair::x), nrbf::Member("y", &FxStrPair::y));
    }
};

struct FxFloatPair {
    float x = 0;
    float y = 0;
    bool operator==(const FxFloatPair&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Struct<FxFloatPair>("FxFloatPair", nrbf::Member("x", &FxFloatPair::x),
                                         nrbf::Member("y", &FxFloatPair::y));
    }
};

struct FxOwned {
    std::int32_t HeadFrameId = 0;
    std::int64_t EndTime = 0;
    bool operator==(const FxOwned&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxOwned>("FxOwned", nrbf::Member("HeadFrameId", &FxOwned::HeadFrameId),
                                    nrbf::Member("EndTime", &FxOwned::EndTime));
    }
};

struct FxRating {
    bool CanAutoShow = false;
    // nullopt is a null list and an empty vector is a list without entries; the comparison keeps
    // the two apart.
    std::optional<std::vector<std::int32_t>> HaveShowDifficultyList;
    std::int64_t LastShowLoginTime = 0;
    bool operator==(const FxRating&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxRating>("FxRating", nrbf::Member("CanAutoShow", &FxRating::CanAutoShow),
                                     nrbf::Member("HaveShowDifficultyList", &FxRating::HaveShowDifficultyList),
                                     nrbf::Member("LastShowLoginTime", &FxRating::LastShowLoginTime));
    }
};

struct FxPlayer {
    bool NewPlayer = true;
    std::optional<std::string> UserName;
    std::int32_t LoginType = 0;
    std::optional<std::map<std::int32_t, std::int32_t>> ItemMap;
    // The layout string repeats this spelling and is the stored name, so changing it on one side
    // only would break the match with the peer.
    std::int64_t FristLoginTime = 0;
    std::optional<FxRating> EvaluationData;
    float Volume = 0;
    double Ratio = 0;
    std::optional<std::vector<FxOwned>> HeadFrameOwnList;
    std::vector<FxOwned> HeadOwnList;
    FxKind Kind = FxKind::None;
    std::string DeviceId;
    std::string Motto;
    bool operator==(const FxPlayer&) const = default;
    static constexpr auto NrbfLayout() {
        using P = FxPlayer;
        return nrbf::Class<P>(
            "FxPlayer", nrbf::Member("NewPlayer", &P::NewPlayer), nrbf::Member("UserName", &P::UserName),
            nrbf::Member("LoginType", &P::LoginType), nrbf::Member("ItemMap", &P::ItemMap),
            nrbf::Member("FristLoginTime", &P::FristLoginTime), nrbf::Member("EvaluationData", &P::EvaluationData),
            nrbf::Member("Volume", &P::Volume), nrbf::Member("Ratio", &P::Ratio),
            nrbf::Member("HeadFrameOwnList", &P::HeadFrameOwnList), nrbf::Member("HeadOwnList", &P::HeadOwnList),
            nrbf::Member("Kind", &P::Kind), nrbf::Member("DeviceId", &P::DeviceId), nrbf::Member("Motto", &P::Motto));
    }
};

// Covers each integer width with and without sign, both float sizes, the two time types, and an
// empty text next to a null one.
struct FxSettings {
    bool Flag = false;
    std::uint8_t U8 = 0;
    std::int8_t I8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F32 = 0;
    double F64 = 0;
    nrbf::DateTime When;
    nrbf::TimeSpan Span;
    std::string Empty;
    std::optional<std::string> Missing;
    bool operator==(const FxSettings&) const = default;
    static constexpr auto NrbfLayout() {
        using S = FxSettings;
        return nrbf::Class<S>("FxSettings", nrbf::Member("Flag", &S::Flag), nrbf::Member("U8", &S::U8),
                              nrbf::Member("I8", &S::I8), nrbf::Member("I16", &S::I16), nrbf::Member("U16", &S::U16),
                              nrbf::Member("I32", &S::I32), nrbf::Member("U32", &S::U32), nrbf::Member("I64", &S::I64),
                              nrbf::Member("U64", &S::U64), nrbf::Member("F32", &S::F32), nrbf::Member("F64", &S::F64),
                              nrbf::Member("When", &S::When), nrbf::Member("Span", &S::Span),
                              nrbf::Member("Empty", &S::Empty), nrbf::Member("Missing", &S::Missing));
    }
};

struct FxPiece {
    std::int32_t CurPieceDirection = 0;
    std::string Position;
    std::int32_t PieceState = 0;
    bool IsUpJoint = false;
    bool IsLeftJoint = false;
    bool IsDownJoint = false;
    bool IsRightJoint = false;
    std::optional<std::vector<std::string>> LinkIdList;
    std::int32_t Xuanxiang = 0;
    bool BlockInTable = false;
    std::int32_t SuggestIndex = 0;
    bool operator==(const FxPiece&) const = default;
    static constexpr auto NrbfLayout() {
        using P = FxPiece;
        return nrbf::Class<P>("FxPiece", nrbf::Member("CurPieceDirection", &P::CurPieceDirection),
                              nrbf::Member("Position", &P::Position), nrbf::Member("PieceState", &P::PieceState),
                              nrbf::Member("IsUpJoint", &P::IsUpJoint), nrbf::Member("IsLeftJoint", &P::IsLeftJoint),
                              nrbf::Member("IsDownJoint", &P::IsDownJoint),
                              nrbf::Member("IsRightJoint", &P::IsRightJoint), nrbf::Member("LinkIdList", &P::LinkIdList),
                              nrbf::Member("Xuanxiang", &P::Xuanxiang), nrbf::Member("BlockInTable", &P::BlockInTable),
                              nrbf::Member("SuggestIndex", &P::SuggestIndex));
    }
};

struct FxBoard {
    std::int32_t LevelDifficultyType = 0;
    bool Rotate = false;
    std::int64_t TotalTime = 0;
    bool LockArea = false;
    std::int32_t PreSelctAreaIndex = 0;
    std::int32_t LevelState = 0;
    // The map orders its entries by key text, not by insertion, so 0_1 comes before 1_0 although
    // MakeBoard adds 1_0 first.
    std::optional<std::map<std::string, FxPiece>> PieceDataMap;
    std::int32_t progressCount = 0;
    std::string PreviewPiectureData;
    std::int32_t MaxComboCount = 0;
    bool operator==(const FxBoard&) const = default;
    static constexpr auto NrbfLayout() {
        using B = FxBoard;
        return nrbf::Class<B>("FxBoard", nrbf::Member("LevelDifficultyType", &B::LevelDifficultyType),
                              nrbf::Member("Rotate", &B::Rotate), nrbf::Member("TotalTime", &B::TotalTime),
                              nrbf::Member("LockArea", &B::LockArea),
                              nrbf::Member("PreSelctAreaIndex", &B::PreSelctAreaIndex),
                              nrbf::Member("LevelState", &B::LevelState), nrbf::Member("PieceDataMap", &B::PieceDataMap),
                              nrbf::Member("progressCount", &B::progressCount),
                              nrbf::Member("PreviewPiectureData", &B::PreviewPiectureData),
                              nrbf::Member("MaxComboCount", &B::MaxComboCount));
    }
};

struct FxPlatform {
    std::string Version;
    std::string DownloadLink;
    bool Audit = false;
    bool operator==(const FxPlatform&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxPlatform>("FxPlatform", nrbf::Member("Version", &FxPlatform::Version),
                                       nrbf::Member("DownloadLink", &FxPlatform::DownloadLink),
                                       nrbf::Member("Audit", &FxPlatform::Audit));
    }
};

struct FxConfig {
    std::optional<FxPlatform> Android;
    std::optional<FxPlatform> Ios;
    bool operator==(const FxConfig&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxConfig>("FxConfig", nrbf::Member("Android", &FxConfig::Android),
                                     nrbf::Member("Ios", &FxConfig::Ios));
    }
};

struct FxLevel {
    std::int32_t LevelId = 0;
    std::int32_t LevelType = 0;
    std::int32_t LevelDifficultyType = 0;
    bool Rotate = false;
    std::int64_t TotalTime = 0;
    std::int64_t CompleteTime = 0;
    std::int32_t GameMode = 0;
    bool operator==(const FxLevel&) const = default;
    static constexpr auto NrbfLayout() {
        using L = FxLevel;
        return nrbf::Class<L>("FxLevel", nrbf::Member("LevelId", &L::LevelId), nrbf::Member("LevelType", &L::LevelType),
                              nrbf::Member("LevelDifficultyType", &L::LevelDifficultyType),
                              nrbf::Member("Rotate", &L::Rotate), nrbf::Member("TotalTime", &L::TotalTime),
                              nrbf::Member("CompleteTime", &L::CompleteTime), nrbf::Member("GameMode", &L::GameMode));
    }
};

struct FxTable {
    std::int32_t MainKey = 0;
    // nrbf::Array marks a fixed array of the runtime, while std::vector stands for its list type.
    // The two are different types in the stored data even with equal elements, as in Rewards and
    // Pairs, so they can't be exchanged here.
    nrbf::Array<FxPair> Rewards;
    nrbf::Array<std::int32_t> Numbers;
    nrbf::Array<std::optional<std::string>> Names;
    nrbf::Array<FxKind> Kinds;
    nrbf::Array<FxFloatPair> Floats;
    FxStrPair Label;
    FxPair Origin;
    std::vector<FxKind> KindList;
    std::vector<double> Thresholds;
    std::map<std::string, std::int32_t> Counts;
    std::map<FxKind, std::int32_t> ByKind;
    std::vector<std::vector<std::int32_t>> Nested;
    std::vector<FxPair> Pairs;
    std::map<std::string, std::optional<std::string>> Texts;
    std::optional<nrbf::Array<std::int32_t>> NoArray;
    std::map<std::int32_t, std::int32_t> EmptyMap;
    bool operator==(const FxTable&) const = default;
    static constexpr auto NrbfLayout() {
        using T = FxTable;
        return nrbf::Class<T>(
            "FxTable", nrbf::Member("MainKey", &T::MainKey), nrbf::Member("Rewards", &T::Rewards),
            nrbf::Member("Numbers", &T::Numbers), nrbf::Member("Names", &T::Names), nrbf::Member("Kinds", &T::Kinds),
            nrbf::Member("Floats", &T::Floats), nrbf::Member("Label", &T::Label), nrbf::Member("Origin", &T::Origin),
            nrbf::Member("KindList", &T::KindList), nrbf::Member("Thresholds", &T::Thresholds),
            nrbf::Member("Counts", &T::Counts), nrbf::Member("ByKind", &T::ByKind), nrbf::Member("Nested", &T::Nested),
            nrbf::Member("Pairs", &T::Pairs), nrbf::Member("Texts", &T::Texts), nrbf::Member("NoArray", &T::NoArray),
            nrbf::Member("EmptyMap", &T::EmptyMap));
    }
};

// A graph: a base-typed list owns slots of the base and two subclasses, linked as a ring both ways;
// the ring record and an event slot hold further references into it.
struct FxSlot {
    std::int32_t Index = 0;
    std::int32_t SlotType = 0;
    // Both links are borrowed: FxRing::MapSlotData owns the slots, so a link is valid only as long
    // as that list keeps its target. The links run in a circle, so code that follows them needs
    // its own stop condition.
    FxSlot* NextSlot = nullptr;
    FxSlot* PreSlot = nullptr;
    // Needed because the list deletes subclass objects through a base pointer, and because
    // DescribeRing's dynamic_cast works only from a type with a virtual function.
    virtual ~FxSlot() = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxSlot>("FxSlot", nrbf::Member("Index", &FxSlot::Index),
                                   nrbf::Member("SlotType", &FxSlot::SlotType),
                                   nrbf::Member("NextSlot", &FxSlot::NextSlot),
                                   nrbf::Member("PreSlot", &FxSlot::PreSlot));
    }
};

// The runtime records a subclass's own members first, then the inherited ones.
struct FxRewardSlot : FxSlot {
    std::int32_t RewardNum = 0;
    static constexpr auto NrbfLayout() {
        using S = FxRewardSlot;
        // The inherited members are listed again, since this layout stands alone for its class.
        // &S::Index still has the type of a pointer to a member of FxSlot, because Index is
        // declared there.
        return nrbf::Class<S>("FxRewardSlot", nrbf::Member("RewardNum", &S::RewardNum),
                              nrbf::Member("Index", &S::Index), nrbf::Member("SlotType", &S::SlotType),
                              nrbf::Member("NextSlot", &S::NextSlot), nrbf::Member("PreSlot", &S::PreSlot));
    }
};

struct FxEventSlot : FxSlot {
    // Another borrowed pointer. MakeRing sets it only for slot 2, so the event slots 5, 8 and so
    // on keep it null.
    FxSlot* LastData = nullptr;
    bool hadBack = false;
    static constexpr auto NrbfLayout() {
        using S = FxEventSlot;
        return nrbf::Class<S>("FxEventSlot", nrbf::Member("LastData", &S::LastData),
                              nrbf::Member("hadBack", &S::hadBack), nrbf::Member("Index", &S::Index),
                              nrbf::Member("SlotType", &S::SlotType), nrbf::Member("NextSlot", &S::NextSlot),
                              nrbf::Member("PreSlot", &S::PreSlot));
    }
};

// Links the base to the concrete types that a list of FxSlot may hold; the answer lies in the
// return type and the returned value is empty. A new slot subclass has to be added here and
// declared above this line.
constexpr nrbf::Subclasses<FxRewardSlot, FxEventSlot> NrbfSubclasses(nrbf::ClassTag<FxSlot>) { return {}; }

struct FxRing {
    std::int32_t DiceCount = 0;
    // The sole owner of the slots, which makes FxRing movable but not copyable. Moving a ring
    // leaves the slots where they are on the heap, so the links between them, CurSlot and LastSlot
    // stay valid.
    std::optional<std::vector<std::unique_ptr<FxSlot>>> MapSlotData;
    FxSlot* CurSlot = nullptr;
    FxSlot* LastSlot = nullptr;
    std::int32_t GuideStep = 0;
    static constexpr auto NrbfLayout() {
        using R = FxRing;
        return nrbf::Class<R>("FxRing", nrbf::Member("DiceCount", &R::DiceCount),
                              nrbf::Member("MapSlotData", &R::MapSlotData), nrbf::Member("CurSlot", &R::CurSlot),
                              nrbf::Member("LastSlot", &R::LastSlot), nrbf::Member("GuideStep", &R::GuideStep));
    }
};

// Null and empty in every place that holds a reference: a text, a record, the entries of a list and
// of a map, and "" held twice (the runtime's one empty string, the second place a reference to it).
struct FxNulls {
    std::optional<std::string> Text;
    std::optional<FxOwned> Owned;
    std::optional<std::vector<std::optional<std::string>>> Names;
    std::optional<std::vector<std::optional<FxOwned>>> Owneds;
    std::optional<std::map<std::int32_t, std::optional<std::string>>> Combos;
    std::optional<std::string> Again;
    std::optional<std::vector<std::int32_t>> First;
    std::optional<std::vector<std::int32_t>> Second;
    bool operator==(const FxNulls&) const = default;
    static constexpr auto NrbfLayout() {
        using N = FxNulls;
        return nrbf::Class<N>("FxNulls", nrbf::Member("Text", &N::Text), nrbf::Member("Owned", &N::Owned),
                              nrbf::Member("Names", &N::Names), nrbf::Member("Owneds", &N::Owneds),
                              nrbf::Member("Combos", &N::Combos), nrbf::Member("Again", &N::Again),
                              nrbf::Member("First", &N::First), nrbf::Member("Second", &N::Second));
    }
};

using FxLevels = std::vector<FxLevel>;
using FxInts = std::vector<std::int32_t>;
using FxDifficulties = std::map<std::int32_t, std::vector<std::int32_t>>;
using FxCombos = std::map<std::int32_t, std::string>;

// Gives every member a value other than its default, so a member that is lost on the way shows up
// in the comparison.
inline FxPlayer MakePlayer() {
    FxPlayer p;
    p.NewPlayer = false;
    p.UserName = "Puzzler";
    p.LoginType = 2;
    p.ItemMap = std::map<std::int32_t, std::int32_t>{{0, 200}, {1, 3}, {2, 1}, {7, 1}};
    p.FristLoginTime = 1767225600000;
    p.EvaluationData = FxRating{true, std::vector<std::int32_t>{0, 2, 5}, 1767300000000};
    p.Volume = 0.75f;
    p.Ratio = 0.1;
    p.HeadFrameOwnList = std::vector<FxOwned>{{1001, -1}, {1002, 1767400000000}};
    p.HeadOwnList = {{7, -1}};
    p.Kind = FxKind::Hint;
    p.DeviceId = "dev-1767225600123";
    // The literal is split before the e because a hex escape takes every hex digit that follows
    // it; unsplit, \x9F would run on into the e. The text has bytes outside ASCII, so its length
    // in bytes is greater than its number of characters.
    p.Motto = "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\xA7\xA9";
    return p;
}

// Leaves the optionals null and NewPlayer true, so it covers the null side of the members that
// MakePlayer fills.
inline FxPlayer MakeFreshPlayer() {
    FxPlayer p;
    p.Volume = 1.0f;
    p.Motto = "fresh";
    return p;
}

inline FxSettings MakeSettings() {
    FxSettings s;
    s.Flag = true;
    // Each unsigned value is too large for the signed type of the same width, such as 250 against
    // 127 or 60000 against 32767, so reading it with the wrong sign changes it.
    s.U8 = 250;
    s.I8 = -100;
    s.I16 = -30000;
    s.U16 = 60000;
    s.I32 = -2000000000;
    s.U32 = 4000000000u;
    s.I64 = -9000000000000000000;
    s.U64 = 18000000000000000000u;
    s.F32 = -1.5e-3f;
    s.F64 = 3.141592653589793;
    // The top two bits hold the kind, and 2^62 marks UTC: 4611686018427387904 + 639083164292500000
    // ticks of 100 ns, counted from the start of year 1, gives the number stored here.
    s.When.data = 5250769182719887904u;  // 2026-03-05 14:07:09.250 UTC
    s.Span.ticks = 15000000;
    s.Empty = "";
    return s;
}

inline FxBoard MakeBoard(int pieces) {
    FxBoard b;
    b.LevelDifficultyType = 3;
    b.Rotate = true;
    b.TotalTime = 1234;
    b.PreSelctAreaIndex = -1;
    b.LevelState = 1;
    b.progressCount = 7;
    b.PreviewPiectureData = "1.5_-2_0";
    b.MaxComboCount = 4;
    // The map is created before the loop, so with pieces at 0 the board has an empty map and not a
    // null one.
    auto& map = b.PieceDataMap.emplace();
    for (int i = 0; i < pieces; ++i) {
        FxPiece p;
        // The remainders cycle at different lengths, so neighbouring pieces differ. Piece 5 gets
        // direction 1, state 2, no up or left joint, position 15.5_25 and SuggestIndex -5.
        p.CurPieceDirection = i % 4;
        p.Position = std::to_string(10 + i) + ".5_" + std::to_string(20 + i);
        p.PieceState = i % 3;
        p.IsUpJoint = i % 2 == 0;
        p.IsLeftJoint = i % 3 == 0;
        p.IsRightJoint = true;
        p.Xuanxiang = i;
        p.BlockInTable = i % 5 == 0;
        p.SuggestIndex = -i;
        // Three cases by i % 3: 0 leaves the list null, 1 makes it present but empty, 2 fills it
        // with five texts, for piece 2 L2a to L2e.
        if (i % 3 == 1) p.LinkIdList.emplace();
        if (i % 3 == 2) p.LinkIdList = std::vector<std::string>{};
        if (i % 3 == 2)
            for (const char* suffix : {"a", "b", "c", "d", "e"}) {
                std::string link = std::to_string(i);
                link.insert(0, 1, 'L');
                link += suffix;
                p.LinkIdList->push_back(std::move(link));
            }
        // Remainder and quotient by 4 together identify i, so no key repeats and emplace never
        // drops a piece: 5 becomes 1_1, 11 becomes 3_2. p is moved from here and not used again.
        map.emplace(std::to_string(i % 4) + "_" + std::to_string(i / 4), std::move(p));
    }
    return b;
}

inline FxConfig MakeConfig() {
    // The values go in by position, so reordering the members of FxPlatform would change their
    // meaning or stop the build. The two records differ in every field, so a swap of Android and
    // Ios is seen.
    return FxConfig{FxPlatform{"1.2.3", "https://example.invalid/app", false},
                    FxPlatform{"1.2.4", "https://example.invalid/ios", true}};
}

inline FxTable MakeTable() {
    FxTable t;
    t.MainKey = 42;
    t.Rewards = {{1, 2}, {3, 4}};
    t.Numbers = {5, -6, 7};
    t.Names = {std::string("alpha"), std::nullopt, std::string("beta")};
    t.Kinds = {FxKind::Gold, FxKind::Hint};
    t.Floats = {{0.5f, -0.25f}};
    t.Label = {"left", "right"};
    t.Origin = {9, -9};
    t.KindList = {FxKind::Hint, FxKind::None, FxKind::Gold};
    t.Thresholds = {0.5, 1e-9, 12345.678};
    t.Counts = {{"a1", 1}, {"b2", 2}};
    t.ByKind = {{FxKind::Gold, 10}, {FxKind::Hint, 20}};
    t.Nested = {{1}, {}, {2, 3}};
    t.Pairs = {{7, 8}};
    t.Texts = {{"k1", std::string("v1")}, {"k2", std::nullopt}};
    return t;
}

inline FxLevels MakeLevels() {
    FxLevels list;
    // The fields are filled by position in FxLevel's order. For i = 3 that is id 103, type 0,
    // difficulty 1, Rotate true, TotalTime 180, CompleteTime 1767225603 and GameMode 1; difficulty
    // starts at -2, so negative values occur too.
    for (int i = 0; i < 5; ++i)
        list.push_back(FxLevel{100 + i, i % 3, i - 2, i % 2 == 1, 60 * i, 1767225600 + i, i % 2});
    return list;
}

// The ring the peer's driver writes: slot i is a plain, reward or event slot by i % 3 (count >= 5).
inline FxRing MakeRing(int count) {
    FxRing ring;
    ring.DiceCount = 3;
    ring.GuideStep = 2;
    auto& slots = ring.MapSlotData.emplace();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<FxSlot> slot;
        if (i % 3 == 1) {
            auto reward = std::make_unique<FxRewardSlot>();
            reward->RewardNum = 10 * i;
            slot = std::move(reward);
        } else if (i % 3 == 2) {
            auto event = std::make_unique<FxEventSlot>();
            event->hadBack = i % 2 == 0;
            slot = std::move(event);
        } else {
            slot = std::make_unique<FxSlot>();
        }
        slot->Index = i;
        slot->SlotType = i % 3;
        slots.push_back(std::move(slot));
    }
    // Linking needs a loop of its own, since both neighbours of a slot have to exist before their
    // addresses can be taken.
    for (int i = 0; i < count; ++i) {
        slots[i]->NextSlot = slots[(i + 1) % count].get();
        // Adding count before subtracting keeps the left side from going negative: for slot 0 of 5
        // it is 4 % 5 = 4, while -1 % 5 would be -1.
        slots[i]->PreSlot = slots[(i + count - 1) % count].get();
    }
    // Slot 2 is an event slot because 2 % 3 is 2, which makes the unchecked static_cast valid.
    // Slot 4, used next, is the reason for the minimum of 5.
    static_cast<FxEventSlot&>(*slots[2]).LastData = slots[1].get();
    ring.CurSlot = slots[4].get();
    // Slot 1 is now reached from the list, its neighbours, slot 2's LastData and LastSlot; after
    // decoding these have to lead to one object again.
    ring.LastSlot = slots[1].get();
    return ring;
}

// Place of `slot` in the ring's list: -1 for null, -2 for a slot the list does not hold.
inline int PlaceOf(const FxRing& ring, const FxSlot* slot) {
    if (!slot) return -1;
    if (!ring.MapSlotData) return -2;
    for (std::size_t i = 0; i < ring.MapSlotData->size(); ++i)
        if ((*ring.MapSlotData)[i].get() == slot) return static_cast<int>(i);
    return -2;
}

// Everything a ring holds, references as places in its list: equal texts mean the same values and
// the same sharing.
inline std::string DescribeRing(const FxRing& ring) {
    std::string out = "dice " + std::to_string(ring.DiceCount) + " guide " + std::to_string(ring.GuideStep) +
                      " cur " + std::to_string(PlaceOf(ring, ring.CurSlot)) + " last " +
                      std::to_string(PlaceOf(ring, ring.LastSlot));
    if (!ring.MapSlotData) return out + " no list";
    for (const auto& slot : *ring.MapSlotData) {
        out += "\n";
        // A null entry still gets a line of its own, so the lines keep matching the places that
        // PlaceOf reports.
        if (!slot) {
            out += "null";
            continue;
        }
        // The two subclasses are siblings, so the order of these tests doesn't matter. A further
        // subclass would be printed as plain, without its own fields, until it gets a branch here.
        if (auto* reward = dynamic_cast<const FxRewardSlot*>(slot.get())) {
            out += "reward " + std::to_string(reward->RewardNum);
        } else if (auto* event = dynamic_cast<const FxEventSlot*>(slot.get())) {
            out += "event back " + std::to_string(event->hadBack) + " last " +
                   std::to_string(PlaceOf(ring, event->LastData));
        } else {
            out += "plain";
        }
        // Slot 2 of MakeRing(5) ends up as: event back 1 last 1 index 2 type 2 next 3 pre 1.
        out += " index " + std::to_string(slot->Index) + " type " + std::to_string(slot->SlotType) + " next " +
               std::to_string(PlaceOf(ring, slot->NextSlot)) + " pre " + std::to_string(PlaceOf(ring, slot->PreSlot));
    }
    return out;
}

// Unsorted and with 1 and 5 repeated, so both order and duplicates have to be kept.
inline FxInts MakeInts() { return {3, 1, 4, 1, 5, 9, 2, 6, 5}; }
inline FxDifficulties MakeDifficulties() { return {{1, {0, 1}}, {2, {}}, {5, {3}}}; }
inline FxCombos MakeCombos() { return {{10, "3/5"}, {11, "0/2"}, {12, "7/7"}}; }

inline FxNulls MakeNullsNull() { return {}; }
inline FxNulls MakeNullsEmpty() {
    FxNulls n;
    n.Text = "";
    // A present record whose fields are zero, which does not equal a null one.
    n.Owned = FxOwned{};
    n.Names.emplace();
    n.Owneds.emplace();
    n.Combos.emplace();
    n.Again = "";
    n.First.emplace();
    n.Second.emplace();
    return n;
}
inline FxNulls MakeNullsEntries() {
    FxNulls n;
    n.Text = "t";
    n.Owned = FxOwned{1, 2};
    n.Names = std::vector<std::optional<std::string>>{std::string("a"), std::nullopt, std::string()};
    // Null and all-zero records stand side by side, so a reader that takes one for the other is
    // caught.
    n.Owneds = std::vector<std::optional<FxOwned>>{std::nullopt, FxOwned{}, FxOwned{3, 4}};
    n.Combos = std::map<std::int32_t, std::optional<std::string>>{{1, std::nullopt}, {2, std::string()}, {3, "5/7"}};
    n.Again = "";
    n.First = std::vector<std::int32_t>{1};
    return n;
}

}  // namespace tessavel::fixtures
