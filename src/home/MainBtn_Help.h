#pragma once
// The home screen's decoration entrance view: the current chapter's progress, a red point with how
// many decorations the shown balance pays for (once the entrance guide has been shown), the
// coming-soon state once every chapter is finished, three speech bubbles (normal, finished,
// loading) and the role figure, as a picture on the low tier and animated on the high one.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class HelpGameData;

class MainBtn_Help : public BaseMonoBehaviour {
public:
    static constexpr float kRefreshDelay = 0.9f;
    static constexpr float kChatGrow = 0.2f;
    static constexpr float kChatStay = 2.0f;

    engine::Ref<engine::GameObject> _roleImg;
    engine::Ref<engine::GameObject> _roleSpine;
    engine::Ref<engine::GameObject> _redPoint;
    engine::Ref<engine::Text> _redPointText;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<engine::RectTransform> _progressFront;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::GameObject> _normalState;
    engine::Ref<engine::GameObject> _comingSoonState;
    engine::Ref<engine::Text> _commingSoonText;
    engine::Ref<engine::RectTransform> _chatBgNormal;
    engine::Ref<engine::RectTransform> _chatBgFinish;
    engine::Ref<engine::RectTransform> _chatBgLoading;

    void RefreshTotalBtn();
    void RefreshView();
    void RefreshState();
    void UpdateProgress();
    void OnStarCountChange();
    void OnChangeLanguage();
    // true: the loading bubble shows; false: it goes at once when showing.
    void ShowLoading(bool show);
    void ShowChat(bool showLoading);
    engine::RectTransform* GetRoleSpineTransform() const;
    void SetOnlyOneChat() { _showOnlyOneChat = true; }

    int currGoldCount() const { return _currGoldCount; }
    int targetGoldCount() const { return _targetGoldCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRefreshEvent(const EventObject&) { RefreshTotalBtn(); }
    void OnStarEvent(const EventObject&) { OnStarCountChange(); }
    void OnChatEvent(const EventObject&) { ShowChat(false); }
    void OnProgressEvent(const EventObject&) { UpdateProgress(); }
    void OnLanguageEvent(const EventObject&) { OnChangeLanguage(); }
    HelpGameData* Progress();
    void KillChats();

    int _currGoldCount = 0;
    int _targetGoldCount = 0;
    engine::Sequence _showSequence;
    bool _haveShowChat = false;
    bool _showOnlyOneChat = false;
    HelpGameData* _helpGameData = nullptr;
    engine::RoutineHandle _refresh;
};

}  // namespace tessavel
