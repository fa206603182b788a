#pragma once
// The code-built templates of this library: "Main/SettingsUIPanel", "Main/ExitUIPanel",
// "Main/RemoveCacheUIPanel", "Main/VersionCheckUIPanel", "Main/EvaluationUIPanel",
// "Main/IgnoreTouchPanel", and the home screen's settings button.
#include "engine/assets/AssetStore.h"
#include "engine/core/Transform.h"

namespace tessavel {

// Label keys of the panels' own texts.
namespace UiText {
inline constexpr int SettingsTitle = 1010016;
inline constexpr int Notifications = 1010017;
inline constexpr int Sound = 1010201, Music = 1010202, Vibration = 1010203, Support = 1010204,
                     ClearCache = 1010205, QuitGame = 1010206, Terms = 1010207, Privacy = 1010208,
                     Update = 1010209, CopyId = 1010210, Edit = 1010211;
inline constexpr int ExitTitle = 1010220, ExitQuestion = 1010221, ExitQuit = 1010222, Cancel = 1010223;
inline constexpr int CacheTitle = 1010230, CacheQuestion = 1010231, CacheDone = 1010232,
                     CacheConfirm = 1010233;
inline constexpr int VersionTitle = 1010240, VersionQuestion = 1010241, VersionConfirm = 1010242;
inline constexpr int RateTitle = 1010250, RateQuestion = 1010251, RateButton = 1010252;
}  // namespace UiText

void RegisterAppUiTemplates(engine::AssetStore& store);
// The settings button of the home screen, at the top right of `parent`.
engine::GameObject* BuildSettingButton(engine::Transform* parent);

}  // namespace tessavel
