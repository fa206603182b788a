/*
 * Turns grids, awards and theme ids into plain results, keeping no state between calls; the choice
 * of rocket targets comes in through `pick`. For a rocket, PlanRockets names the target cell,
 * RocketFactors shapes the control points that RocketControls returns, and those are the inner two
 * arguments CubicBezier expects. PlanRockets and the two sticker lists pass over cells whose Id is
 * "0", while RevealOrder looks at covers alone. The award text goes through EventAward for its
 * ids, and the award title through AwardHasTip for its level limit.
 */
#include "events/dig/WaBaoDigRules.h"

#include <algorithm>

namespace tessavel::wabao {

const char* WandAnimation(int themeId) {
    return themeId == 10003 ? "actve" : "active";
}

float HitEffectScale(int themeId, float cellWidth) {
    // Themes without a case of their own take the default: a cell 204 wide gives 100. For 10000 a
    // cell 165 wide gives 150, and 10003 ignores the width.
    switch (themeId) {
        case 10000: return cellWidth * 150.0f / 165.0f;
        case 10003: return 100.0f;
        default: return cellWidth * 100.0f / 204.0f;
    }
}

// Seven points fill the bar to 1.0. The result is not clamped, so 8 points give about 1.14.
float BarFill(int points) {
    return static_cast<float>(points) / 7.0f;
}

int PlanRockets(const std::vector<WaBaoCellData>& cells, int rockets, const std::function<int(int)>& pick,
                std::vector<int>& targets) {
    targets.clear();
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (cells[std::size_t(i)].CoverCount >= 1 && cells[std::size_t(i)].Id() != "0") candidates.push_back(i);
    // A negative count becomes 0 here, so the number returned is never below zero.
    int n = std::max(0, rockets);
    if (candidates.empty() || n == 0) return n;
    if (static_cast<int>(candidates.size()) >= n) {
        while (n > 0) {
            const int count = static_cast<int>(candidates.size());
            // The clamp keeps a stray pick inside the list; without a picker, position 0 is taken
            // each time, which gives grid order.
            const int at = std::clamp(pick ? pick(count) : 0, 0, count - 1);
            targets.push_back(candidates[std::size_t(at)]);
            candidates.erase(candidates.begin() + at);
            --n;
        }
        return 0;
    }
    // Each candidate starts with the one rocket it has just been given. With covers 3 and 1 and
    // five rockets, the targets are first, second, first, first, and 1 is returned because no
    // cover is left to hit.
    std::vector<int> assigned(candidates.size(), 1);
    targets = candidates;
    n -= static_cast<int>(candidates.size());
    while (n > 0) {
        bool found = false;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const int covers = cells[std::size_t(candidates[k])].CoverCount;
            if (covers >= 2 && assigned[k] < covers) {
                targets.push_back(candidates[k]);
                ++assigned[k];
                --n;
                found = true;
                // Leaving the loop restarts the scan at the first candidate, so one cell is filled
                // up to its covers before the next gets extras.
                break;
            }
        }
        if (!found) break;
    }
    return n;
}

std::pair<float, float> RocketFactors(int slot) {
    if (slot == 0) return {4.0f / 5.0f, 5.0f / 6.0f};
    if (slot == 1) return {3.0f / 4.0f, 4.0f / 5.0f};
    return {2.0f / 3.0f, 3.0f / 4.0f};
}

std::pair<engine::Vector3, engine::Vector3> RocketControls(engine::Vector3 s, engine::Vector3 e, int slot) {
    const auto [a, b] = RocketFactors(slot);
    const float dx = e.x - s.x, dy = e.y - s.y;
    // The first point lies as far behind the start in y as the target lies ahead. From (0, 0) to
    // (100, 200) in slot 0 the points are (80, -200) and about (83.3, -100); both keep the start's
    // z.
    return {{s.x + a * dx, s.y - dy, s.z}, {s.x + b * dx, s.y - 0.5f * dy, s.z}};
}

engine::Vector3 CubicBezier(engine::Vector3 s, engine::Vector3 c1, engine::Vector3 c2, engine::Vector3 e, float t) {
    const float u = 1 - t;
    return s * (u * u * u) + c1 * (3 * t * u * u) + c2 * (3 * t * t * u) + e * (t * t * t);
}

engine::Vector3 Heading(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 d = to - from;
    const float m = d.magnitude();
    if (m <= 0.00001f) return {0, 0, 0};
    return d / m;
}

std::vector<std::string> CompletedStickers(const std::vector<WaBaoCellData>& cells) {
    std::vector<std::string> ids;
    for (const WaBaoCellData& cell : cells) {
        const std::string id = cell.Id();
        if (cell.CoverCount != 0 || id == "0" || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        // The whole grid is searched, since a covered cell of the same sticker may come before or
        // after this one. Cells A uncovered, A covered, B uncovered give only B.
        const bool covered = std::any_of(cells.begin(), cells.end(), [&id](const WaBaoCellData& c) {
            return c.Id() == id && c.CoverCount >= 1;
        });
        if (!covered) ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> GridStickers(const std::vector<WaBaoCellData>& cells) {
    std::vector<std::string> ids;
    for (const WaBaoCellData& cell : cells) {
        const std::string id = cell.Id();
        if (id != "0" && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

std::vector<int> RevealOrder(const std::vector<WaBaoCellData>& cells, int rows, int columns) {
    std::vector<int> order;
    for (int r = rows - 1; r >= 0; --r)
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            // For 3 rows and 2 columns the order is 4, 5, 2, 3, 0, 1. The bounds test lets a list
            // shorter than rows × columns pass.
            if (i >= 0 && i < static_cast<int>(cells.size()) && cells[std::size_t(i)].CoverCount > 0) order.push_back(i);
        }
    return order;
}

WaBaoAwardData EventAward(const WaBaoAwardData& award, const EventRewardIds& ids) {
    WaBaoAwardData out = award;
    if (!ids.known) return out;
    if (award.ID == 13) out.Value = ids.pictureId;
    else if (award.ID == 11) out.Value = ids.headFrameId;
    else if (award.ID == 10) out.Value = ids.headId;
    return out;
}

std::string AwardText(const std::vector<WaBaoAwardData>& awards, const EventRewardIds& ids) {
    std::string text;
    for (const WaBaoAwardData& award : awards) {
        const WaBaoAwardData a = EventAward(award, ids);
        if (!text.empty()) text += '|';
        text += std::to_string(a.ID) + "_" + std::to_string(a.Value);
    }
    return text;
}

int AwardTitleKey(int levelIndex) {
    return AwardHasTip(levelIndex) ? kLateAwardTitleKey : kAwardTitleKey;
}

bool AwardHasTip(int levelIndex) {
    return levelIndex >= kLateAwardLevel;
}

namespace {
constexpr TipContent kTips[] = {
    {10000, "sticker", {4040009, 4040010, 4040011, 4040012}},
    {10001, "winter", {4040061, 4040062, 4040011, 4040090}},
    {10002, "spring", {4040095, 4040096, 4040011, 4040097}},
    {10003, "summer", {4040095, 4040096, 4040011, 4040097}},
};
}  // namespace

const TipContent* FindTipContent(int themeId) {
    for (const TipContent& t : kTips)
        if (t.themeId == themeId) return &t;
    return nullptr;
}

std::string TipPictureKey(const TipContent& tip, int n) {
    // The zero before the number is fixed text, so n must stay a single digit: theme 10001 with n
    // = 2 ends in "10001/winter_img_illustrate_02".
    return "Assets/Textures/Texture/Wabao/" + std::to_string(tip.themeId) + "/" + tip.prefix + "_img_illustrate_0" +
           std::to_string(n);
}

}  // namespace tessavel::wabao
