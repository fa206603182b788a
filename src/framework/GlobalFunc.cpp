#include "framework/GlobalFunc.h"

#include <stdexcept>

#include "framework/RandomU.h"

namespace tessavel {

namespace {
int WeightedPick(std::span<const SerializeVector2> p) {
    int64_t total = 0;
    for (const auto& e : p) total += e.y;
    const int64_t r = total > 0 ? RandomU::RangeInt(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX))) : 0;
    int64_t sum = 0;
    for (const auto& e : p) {
        sum += e.y;
        if (r < sum) return e.x;
    }
    return p.front().x;
}
}  // namespace

int GlobalFunc::RandomWithWeight(const std::vector<SerializeVector2>& p) {
    if (p.empty()) return 0;
    return WeightedPick(p);
}

int GlobalFunc::RandomWithWeight(std::span<const SerializeVector2> p) {
    if (p.empty()) throw std::invalid_argument("RandomWithWeight: empty array");
    return WeightedPick(p);
}

bool GlobalFunc::GetRangeRes(float rate) {
    if (rate <= 0.0f) return false;
    return RandomU::Range01() <= rate;
}

engine::Vector2 GlobalFunc::GetRandomV2() {
    float a = RandomU::Range01();
    float b = RandomU::Range01();
    return {a, b};
}

void GlobalFunc::GenerateRandomDirsDownHalf(std::vector<engine::Vector2>& offsets, int breakNum) {
    for (int i = 0; i < breakNum; ++i) {
        float a = RandomU::Range01();
        float b = RandomU::Range01();
        offsets.push_back(i % 2 == 1 ? engine::Vector2(a, -b) : engine::Vector2(-a, -b));
    }
}

bool GlobalFunc::ListEquals(const std::vector<int>& raws, const std::vector<int>& ids) {
    if (raws.size() != ids.size()) return false;
    std::vector<int> tempIds = ids;
    for (int v : raws)
        if (!SubList(tempIds, v)) return false;
    return true;
}

engine::Vector3 GlobalFunc::Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos, engine::Vector3 endPos, float t) {
    float u = 1.0f - t;
    return startPos * (u * u) + controlPos * (2.0f * t * u) + endPos * (t * t);
}

engine::Vector3 GlobalFunc::Bezier3(engine::Vector3 startPos, engine::Vector3 controlPos1, engine::Vector3 controlPos2,
                                    engine::Vector3 endPos, float t) {
    float u = 1.0f - t;
    return startPos * (u * u * u) + controlPos1 * (3.0f * t * u * u) + controlPos2 * (3.0f * t * t * u) +
           endPos * (t * t * t);
}

std::vector<engine::Vector3> GlobalFunc::Bezier2Path(engine::Vector3 startPos, engine::Vector3 controlPos,
                                                     engine::Vector3 endPos, int pointCount) {
    std::vector<engine::Vector3> path;
    for (int i = 1; i <= pointCount; ++i)
        path.push_back(Bezier2(startPos, controlPos, endPos, static_cast<float>(i) / static_cast<float>(pointCount)));
    return path;
}

std::vector<engine::Vector3> GlobalFunc::Bezier3Path(engine::Vector3 startPos, engine::Vector3 controlPos1,
                                                     engine::Vector3 controlPos2, engine::Vector3 endPos, int pointCount) {
    std::vector<engine::Vector3> path;
    for (int i = 1; i <= pointCount; ++i)
        path.push_back(
            Bezier3(startPos, controlPos1, controlPos2, endPos, static_cast<float>(i) / static_cast<float>(pointCount)));
    return path;
}

}  // namespace tessavel
