// The decoration scene screen: loading a chapter's scene, decoration mode, the exits, the review of
// an earlier chapter, the story map, the banner offset and the back key.
#include "home/scene/HelpGameSceneUI.h"

#include "home/storymap/StoryScrollMapAlert.h"

namespace tessavel {

HelpGameSceneUI::HelpGameSceneUI() = default;

void HelpGameSceneUI::SetAnimState(int value) { _animState = value; }
void HelpGameSceneUI::HideAnim() {}

void HelpGameSceneUI::UpdateBackground(int, bool) {}
void HelpGameSceneUI::OnUpdateScene(const bool&) {}
void HelpGameSceneUI::OnUpdateSceneOnly(bool) {}
void HelpGameSceneUI::AddWaiter(std::function<void()>) {}
void HelpGameSceneUI::RunWaiters() {}
void HelpGameSceneUI::BackToCurrentMap() {}

void HelpGameSceneUI::OnChangeHelpModule(const EventObject&) {}
void HelpGameSceneUI::OnChangeHelpSceneModule() {}
void HelpGameSceneUI::ShowDecorations() {}
void HelpGameSceneUI::ShowGuideFinger() {}
void HelpGameSceneUI::ExitButtonCallback() {}
void HelpGameSceneUI::OnExitButton(bool) {}
void HelpGameSceneUI::OnExit() {}
void HelpGameSceneUI::OnExitHelpGameUIPanel(const EventObject&) {}
void HelpGameSceneUI::OnExitHelpMode(const EventObject&) {}

void HelpGameSceneUI::RefreshToOldScene(int) {}
void HelpGameSceneUI::OnShowOldScene(const EventObject&) {}
void HelpGameSceneUI::ExitReviewOldBtnCallback() {}
void HelpGameSceneUI::SetGameObjectActive_IsReviewOldScene(bool) {}
void HelpGameSceneUI::CloseRoot(bool) {}

void HelpGameSceneUI::StoryMapBtnCallback() {}
void HelpGameSceneUI::LoadStoryMapAssets() {}
void HelpGameSceneUI::AutoShowMap() {}
void HelpGameSceneUI::OnHelpGameAutoShowMap(const EventObject&) {}
void HelpGameSceneUI::OnTryHelpCurrentScene(const EventObject&) {}
void HelpGameSceneUI::AddStoryMapCloseAction(StoryScrollMapAlert&) {}

void HelpGameSceneUI::GiftBoxBtnCallback() {}
void HelpGameSceneUI::OnBgBtnClick() {}
void HelpGameSceneUI::StopAllDecorationSound(const EventObject&) {}
void HelpGameSceneUI::OnSystemEscape(const EventObject&) {}
void HelpGameSceneUI::OnAdBannerHeightUpdate(const EventObject&) {}
void HelpGameSceneUI::OnStarChange() {}
void HelpGameSceneUI::BindButtons() {}
void HelpGameSceneUI::UnbindButtons() {}

void HelpGameSceneUI::VisitFields(engine::FieldVisitor&) {}

void HelpGameSceneUI::Awake() {}
void HelpGameSceneUI::OnEnable() {}
void HelpGameSceneUI::Start() {}
void HelpGameSceneUI::OnDisable() {}
void HelpGameSceneUI::OnDestroy() { BaseMonoBehaviour::OnDestroy(); }
void HelpGameSceneUI::OnApplicationPause(bool) {}

void HelpGameSceneUI::RegisterEvents() {}
void HelpGameSceneUI::RemoveEvents() {}

void RegisterHelpGameSceneUIComponent() {}

}  // namespace tessavel
