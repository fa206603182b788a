/*
 * Maps certain asset keys to a sibling folder marked _high or _low and remembers each answer. The
 * quality is asked only when a key is first resolved, so the query must be installed before that;
 * a later change affects only keys not yet in the dictionary.
 */
#include "framework/PathU.h"

#include <array>

#include "framework/Seam.h"

namespace tessavel {

namespace {
constexpr std::array<std::string_view, 8> kVariantKeys = {
    "Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial1",
    "Assets/Res/Effects/Particle/UI/HelpScene/HGFullScreenFlashParticle",
    "Assets/Res/Effects/Particle/UI/HelpScene/DecorateBtnBgParticle",
    "Assets/Res/Effects/Particle/UI/HelpScene/RoleParticle",
    "Assets/Res/Effects/Spine/UI/MainScene/GiftBoxSpine1",
    "Assets/Res/Effects/Spine/UI/MainScene/GiftBoxSpine2",
    "Assets/Res/Effects/Spine/UI/MainScene/GiftBoxSpine4",
    "Assets/Res/Effects/Spine/UI/MainScene/GiftBoxSpine6",
};

// The query is declared before the seam, whose check reads it, and so is destroyed after it.
std::function<bool()>& LowQualityQuery() {
    static std::function<bool()> query;
    // Set by the game-data facade once the tier is known (CheckQualityType).
    static SeamName seam{"PathU.lowQualityQuery", [] { return static_cast<bool>(query); }};
    return query;
}
const SeamOwner kPathUSeams([] { LowQualityQuery(); });
}  // namespace

StringBuilder& PathU::GetBuilder() {
    static StringBuilder builder;
    // Each call wipes the one shared builder, so a caller must copy its text out before anyone
    // asks for the builder again.
    builder.Clear();
    return builder;
}

std::unordered_map<std::string, std::string>& PathU::HasLowResDic() {
    static std::unordered_map<std::string, std::string> dic;
    return dic;
}

void PathU::SetLowQualityQuery(std::function<bool()> isLow) { LowQualityQuery() = std::move(isLow); }

bool PathU::IsLowQuality() {
    auto& q = LowQualityQuery();
    return q && q();
}

std::string PathU::GetResPath(std::string_view path) {
    bool known = false;
    for (auto k : kVariantKeys) known = known || k == path;
    if (!known) return std::string(path);
    auto& dic = HasLowResDic();
    std::string key(path);
    if (auto it = dic.find(key); it != dic.end()) return it->second;
    StringBuilder& sb = GetBuilder();
    // The suffix goes on the last folder, not the file name: with low quality,
    // ".../UI/HelpScene/RoleParticle" becomes ".../UI/HelpScene_low/RoleParticle". A slash is
    // certain here, since only the listed keys get this far.
    size_t slash = path.rfind('/');
    sb.Append(path.substr(0, slash)).Append(IsLowQuality() ? "_low" : "_high").Append(path.substr(slash));
    std::string resolved = sb.ToString();
    dic.emplace(std::move(key), resolved);
    return resolved;
}

void PathU::ResetForTests() {
    HasLowResDic().clear();
    LowQualityQuery() = nullptr;
}

}  // namespace tessavel
