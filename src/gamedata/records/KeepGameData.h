#pragma once
// Run-time flags exchanged between screens, values of the remote configuration and a cache of wait
// objects. Never saved: the facade clears it (a default-made record is all zeros) and calls Init
// once per start.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "framework/WaitForSecondsU.h"
#include "base/data/ConfigData.h"

namespace tessavel {

class BaseData;

enum class PuzzleType { Levels = 0, Collections = 1, Photos = 2, Gallery = 3, None = 4 };

// The daily level just left.
struct DailyOverLevelData {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool Complete = false;
    int LevelId = 0;
};

// The collection level just left.
struct CollectionOverLevelData {
    int CollectionId = 0;
    bool Complete = false;
};

struct SelectDailyData {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

class KeepGameData {
public:
    static constexpr std::array<int, 9> DefaultADConfig = {3072, 200, 800, 500, 600, 600, 700, 600, 700};

    int LeftHintTimes = 0;
    int CueTimes = 0;
    tessavel::PuzzleType PuzzleType = tessavel::PuzzleType::Levels;
    int ListPerRowCount = 0;
    float PiecePickUpScale = 0;
    std::string DownloadTestIp;
    bool IsRussiaUser = false;
    int YandexBannerRefreshTime = 0;
    int RecordBannerCount = 0;
    bool RecordBannerState = false;
    bool UmpLoadOver = false;
    bool ShowPreviewUnForceGuide = false;
    int LoadingTipIndex = 0;
    bool CanLoadAd = false;
    std::optional<tessavel::ConfigData> ConfigData;
    bool NotificationPermissionOk = false;
    std::optional<tessavel::DailyOverLevelData> DailyOverLevelData;
    bool EnterPhotoLevel = false;
    std::optional<tessavel::CollectionOverLevelData> CollectionOverLevelData;
    bool BackToCompALlLevel = false;
    bool CanCheckOtherPopPanel = false;
    bool JumpToCompAllLevel = false;
    engine::Vector2 SelectDifficultyImagePosition;
    float SelectDifficultyImageSize = 0;
    bool LockButtonClick = false;
    tessavel::SelectDailyData SelectDailyData;
    bool CanShowHelpCommingSoonTip = false;
    bool ShowHelpGameEntranceLoading = false;
    // Debug log of analytics events by name; made in debug mode only.
    std::optional<std::unordered_map<std::string, std::vector<std::unordered_map<std::string, std::string>>>>
        DevelopEventData;
    int ActivityLastRandomIndex = 0;
    bool SupportMultiTouch = false;
    int MergePreShowItemCount = 0;
    int MonopolyPreShowItemCount = 0;
    int MonopolyNextDiceNum = 0;
    bool HaveLoadBanner = false;
    bool HaveLoadInt = false;
    bool HaveLoadRv = false;
    int EndTipRandomIndex = 0;
    bool ShowDebugCombo = false;
    bool ShowRankRefreshTime = false;
    bool CanExitHelp = false;
    engine::Ref<engine::RectTransform> HelpTalkLayer;
    bool ShowAdAtGameEnd = false;
    bool ShowMainLevelGuideBtn = false;
    bool InClearCache = false;
    bool UseNewComboData = false;
    bool CanShowMainNextLevel = false;
    bool UseLowQualityAdLoadOptimization = false;
    std::vector<double> TaiChi25Values;
    bool WaitShowIntAd = false;
    int ABTestValue = 0;
    bool ComboNewLight = false;
    bool ShowDebugBtn = false;
    bool CheckMergeRes = false;
    bool InCheckMergeRes = false;
    bool CheckWaBaoRes = false;
    bool InCheckWaBaoRes = false;
    bool BlockOptimizationV2 = false;
    bool UseUnitPieceTemplate = false;
    // Memory limits (MB) of ad loading: always-load device memory, least free memory, other kinds,
    // then banners, interstitials and rewarded ads on devices up to / above 2048 MB.
    std::array<int, 9> ADConfig{};
    int TestLevelId = 0;

    // The starting values; `baseData` backs UseTestTime and must outlive this record.
    void Init(BaseData* baseData);

    bool UseTestTime() const { return _useTestTime; }
    // Also stored in the settings, which are then saved.
    void SetUseTestTime(bool value);
    bool HaveInternet() const { return _haveInternet; }
    // Posts "UpdateInternetState".
    void SetHaveInternet(bool value);

    // One shared wait object per exact duration.
    WaitForSecondsU::WaitObject GetWaitForSeconds(float time);
    void ClearCache();

    // The remote "ADConfig": exactly nine comma-separated parts replace the limits, each part that
    // is not a decimal integer keeping its entry; any other count keeps them all.
    void ApplyADConfig(std::string_view text);

private:
    std::unordered_map<float, WaitForSecondsU::WaitObject> _waitMap;
    bool _useTestTime = false;
    bool _haveInternet = false;
    BaseData* baseData_ = nullptr;
};

}  // namespace tessavel
