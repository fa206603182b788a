#pragma once
// Assorted helpers: weighted and chance draws, list comparisons and Bezier paths. The log
// operations here are silent on purpose: the few messages passed to them are dropped.
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "base/data/SerializeVector2.h"

namespace tessavel {

class GlobalFunc {
public:
    // The x of one entry, drawn with probability proportional to its y; 0 for an empty list.
    static int RandomWithWeight(const std::vector<SerializeVector2>& p);
    // The array form: an empty array is a caller error (std::invalid_argument).
    static int RandomWithWeight(std::span<const SerializeVector2> p);
    // False for a rate of 0 or less, without drawing; otherwise a draw in [0, 1] is at most rate.
    static bool GetRangeRes(float rate);
    static engine::Vector2 GetRandomV2();
    // Appends breakNum downward offsets, alternately to the left (even i) and right (odd i).
    static void GenerateRandomDirsDownHalf(std::vector<engine::Vector2>& offsets, int breakNum);

    // Same values with the same counts, in any order.
    static bool ListEquals(const std::vector<int>& raws, const std::vector<int>& ids);
    // Whether every element of ids (with repeats) is matched in raws; matched elements are removed
    // from raws, and the search stops at the first element without a match.
    template <class T>
    static bool IsSubList(const std::vector<T>& ids, std::vector<T>& raws) {
        for (const T& id : ids)
            if (!SubList(raws, id)) return false;
        return true;
    }
    // Removes the first occurrence of item; false when there is none.
    template <class T>
    static bool SubList(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    static engine::Vector3 Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos, engine::Vector3 endPos, float t);
    static engine::Vector3 Bezier3(engine::Vector3 startPos, engine::Vector3 controlPos1, engine::Vector3 controlPos2,
                                   engine::Vector3 endPos, float t);
    // The points at t = i / pointCount for i = 1..pointCount: the start is left out, the end is last.
    static std::vector<engine::Vector3> Bezier2Path(engine::Vector3 startPos, engine::Vector3 controlPos,
                                                    engine::Vector3 endPos, int pointCount);
    static std::vector<engine::Vector3> Bezier3Path(engine::Vector3 startPos, engine::Vector3 controlPos1,
                                                    engine::Vector3 controlPos2, engine::Vector3 endPos, int pointCount);

    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogError(std::string_view, std::string_view) {}
    static void WriteToLog(std::string_view) {}
    static void WriteToLogEnergy(std::string_view) {}
    static void WriteToLogRobot(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void SaveLogs() {}
};

}  // namespace tessavel
