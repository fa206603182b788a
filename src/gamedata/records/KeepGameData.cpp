/*
 * Sets the session's starting values, keeps the test-time switch in step with the settings record,
 * caches wait objects and reads the ad configuration from text.
 */
#include "gamedata/records/KeepGameData.h"

#include <charconv>
#include <memory>

#include "base/const/AppConst.h"
#include "engine/render/Screen.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

void KeepGameData::Init(BaseData* baseData) {
    // The pointer is kept for SetUseTestTime, so the record must outlive its use here. Null is
    // accepted.
    baseData_ = baseData;
    CueTimes = 5;
    PuzzleType = tessavel::PuzzleType::Levels;
    const int height = engine::Screen::height();
    const float ratio = height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 0.0f;
    // A 1080x1920 screen is exactly 0.5625 and gets 2; 1536x2048 is 0.75 and gets 4. A height of 0
    // also ends at 2.
    ListPerRowCount = ratio > 0.5625f ? 4 : 2;
    PiecePickUpScale = 1.05f;
    CanLoadAd = true;
    if (AppConst::DebugMode) DevelopEventData.emplace();
    MergePreShowItemCount = -1;
    MonopolyPreShowItemCount = -1;
    EndTipRandomIndex = -1;
    ShowAdAtGameEnd = true;
    UseLowQualityAdLoadOptimization = true;
    ABTestValue = 2;
    CheckMergeRes = true;
    CheckWaBaoRes = true;
    UseUnitPieceTemplate = true;
    ADConfig = DefaultADConfig;
    TestLevelId = -1;
    // Copied once: clearing the switch in the record afterwards does not change this value.
    _useTestTime = baseData_ && baseData_->UseTestTime;
    if (AppConst::LogOpen && _useTestTime) LogUtility::Log("使用测试时间");
}

void KeepGameData::SetUseTestTime(bool value) {
    _useTestTime = value;
    if (baseData_) baseData_->UseTestTime = value;
    RecordServices::Instance().saves().SaveCommonData();
}

void KeepGameData::SetHaveInternet(bool value) {
    _haveInternet = value;
    EventManager::Instance().PostNameEvent(EventName::UpdateInternetState);
}

WaitForSecondsU::WaitObject KeepGameData::GetWaitForSeconds(float time) {
    // Keyed by the exact float, one shared object per duration until ClearCache.
    auto it = _waitMap.find(time);
    if (it != _waitMap.end()) return it->second;
    auto wait = std::make_shared<const engine::Wait::SecondsWait>(engine::Wait::Seconds(time));
    _waitMap.emplace(time, wait);
    return wait;
}

void KeepGameData::ClearCache() { _waitMap.clear(); }

void KeepGameData::ApplyADConfig(std::string_view text) {
    std::array<std::string_view, 9> parts;
    size_t count = 0, start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // A tenth part ends the call before anything is written; too few parts do so below.
        if (count == parts.size()) return;
        parts[count++] = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count != parts.size()) return;
    for (size_t i = 0; i < parts.size(); ++i) {
        int value = 0;
        const auto part = parts[i];
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A bad part keeps its old value: "x" in second place leaves ADConfig[1] alone while the
        // others change.
        if (ec == std::errc() && end == part.data() + part.size() && !part.empty()) ADConfig[i] = value;
    }
}

}  // namespace tessavel
