/*
 * Keeps one card's data, state and running animations apart from the scene objects it draws with.
 * Assign hands over the scene parts and SetData the day; the getters then let the panel and
 * scripts read the result without touching a view. Movement goes through the position, scale and
 * alpha accessors, which the deck animation's methods share with outside callers. The panel, the
 * stamp instance and the tweens sit in members that outlast a single call, since the reveal and
 * the deck moves run over many frames.
 */
#pragma once
// One card of the calendar's carousel: a dated picture with its day label, title once solved, the
// progress of a started puzzle, the stamp, the running events' badges and one action button (go on,
// play through the difficulty choice, or unlock a missed day for a video or 150 gold). It plays
// the reveal after a win, the day-1 guide of the new rules and the deck animation's steps.
#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/FragmentData.h"
#include "board/core/LevelFlow.h"
#include "gamedata/records/LevelRecords.h"
#include "daily/calendar/CalendarRules.h"
#include "level/finish/LevelPictureSlot.h"

namespace tessavel {

// Named here only as a pointer and inside a Ref, so a declaration is enough and this header need
// not include the panel's.
class DailyUIPanel;

// Plain pointers that own nothing. Each starts null, so a part that was not handed over reads as
// null and has to be tested before use.
struct DailyDayViews {
    engine::GameObject* visibleRoot = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Image* bgImage = nullptr;
    engine::RawImage* bg = nullptr;
    engine::CanvasGroup* bgDark = nullptr;
    engine::GameObject* finishBg = nullptr;
    engine::GameObject* finishNormalBg = nullptr;
    engine::Text* finishNormalTotalCount = nullptr;
    engine::GameObject* finishComboBg = nullptr;
    engine::Text* finishComboTotalCount = nullptr;
    engine::RectTransform* shine = nullptr;
    LocalizationText* comboProgressText = nullptr;
    engine::GameObject* progressBg = nullptr;
    engine::Image* progress = nullptr;
    engine::Text* progressText = nullptr;
    engine::CanvasGroup* progressCanvasGroup = nullptr;
    engine::Button* downloadBtn = nullptr;
    engine::CanvasGroup* downloadCanvasGroup = nullptr;
    engine::Button* startBtn = nullptr;
    engine::GameObject* startRvState = nullptr;
    engine::GameObject* startGoldState = nullptr;
    LocalizationText* startGoldPreText = nullptr;
    LocalizationText* startGoldAfterText = nullptr;
    engine::Text* startGoldCostText = nullptr;
    engine::GameObject* adImage = nullptr;
    LocalizationText* btnText = nullptr;
    engine::GameObject* futureCover = nullptr;
    engine::CanvasGroup* polaroid = nullptr;
    engine::GameObject* activity = nullptr;
    engine::GameObject* wabao = nullptr;
    engine::Image* wabaoImage = nullptr;
    engine::GameObject* newMerge = nullptr;
    engine::Image* newMergeImage = nullptr;
    engine::GameObject* christmas = nullptr;
    LocalizationText* dayText = nullptr;
    LocalizationText* finishDayText = nullptr;
    engine::CanvasGroup* finishDayCanvasGroup = nullptr;
    LocalizationText* futureDayText = nullptr;
    LocalizationText* tipText = nullptr;
    engine::CanvasGroup* comboCountCanvasGroup = nullptr;
    engine::RectTransform* fadeTransform = nullptr;
    engine::CanvasGroup* fadeCanvasGroup = nullptr;
};

class DailyDayItem : public BaseMonoBehaviour {
public:
    // Taken from the calendar rules instead of being written again, so the price on the card and
    // the price in the rules cannot drift apart.
    static constexpr int GoldCost = calendar::kGoldCost;
    static constexpr const char* kTemplate = "DailyDayItem";

    // Replaces the whole set: a pointer left out of the new struct becomes null even if the card
    // had it before. Nothing is redrawn here.
    void Assign(const DailyDayViews& views) { _v = views; }

    void SetData(DailyUIPanel* uIPanel, int index, const LevelInfoDailyData& levelInfoDailyData, bool useRv);
    void SetBgImage(engine::Sprite* sprite);
    void SetItemVisible(bool visible);
    void ResetFadeBg();
    void SetOffset(float offsets);
    engine::Vector3 GetPosition() const;
    int GetIndex() const { return _index; }

    engine::Transform* transRoot() const;
    engine::Vector3 Scale() const;
    void SetScale(engine::Vector3 scale);
    float Alpha() const;
    void SetAlpha(float alpha);
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);

    void ShowPolariodAnim(std::function<void()> callback);
    // The deck animation's steps.
    void PreHide(bool withAnim);
    void EndShow();
    // Unlike the Open move below, this one takes a callback, so only here can a caller pass in
    // work to follow the move.
    float RefreshAnimMoveToPositionClose(int index, engine::Vector3 localPosition, float alpha, engine::Vector3 scale,
                                         bool right, std::function<void()> callback);
    float RefreshAnimMoveToPositionOpen(int index, engine::Vector3 localPosition, float alpha, engine::Vector3 scale,
                                        bool right);

    // A reference to the card's own member: it shows the new day as soon as the member changes, so
    // copy it if the old day is needed later.
    const LevelInfoDailyData& day() const { return _levelInfoDailyData; }
    // ID 0 stands for "no day", so a real day must not use it.
    bool bound() const { return _levelInfoDailyData.ID != 0; }
    // Starts as Playable even before a day is set, so a reader should ask bound() first.
    calendar::CardState state() const { return _state; }
    bool useRv() const { return _useRv; }
    bool revealing() const { return _revealing; }
    // A bare pointer taken out of the Ref, null while there is no stamp. Fetch it again when
    // needed instead of storing it, since the stamp can be destroyed in between.
    engine::GameObject* stampInstance() const { return _stampInstance.get(); }
    const DailyDayViews& views() const { return _v; }

    // The start button's tap (also the script's way in, through the button).
    void OnStartClick();
    // After a gold payment or a video: the day unlocked, the difficulty choice opened.
    void WaitSelectDifficulty(const LevelInfoDailyData& levelData);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateState();
    // The fade is the caller's choice, so a picture can also be put up at once.
    void UpdateImage(bool withFade);
    void SetProgress(const LevelSaveDataProgress& progressData, bool withAnim);
    void UpdateTexts();
    void ShowSolved();
    void UpdateBadges();
    void SetBadgeSprite(engine::Image* image, const std::string& key);
    void PlayKingComboSaoGuang();
    void StopBubbleAnim();
    void StartBubbleAnim();
    bool PulseDue() const;
    bool KingCombo() const;
    void PayGold();
    void RemoveRevealBlocker();
    void PressStamp(bool king, bool emptyCombo, std::function<void()> callback);
    void ReleaseStampAsset();

    // Two kinds of handler follow: this one and OnRefreshDailyStartState receive a typed payload,
    // while those taking EventObject get a type-erased value and must check its type before
    // reading it. A handler with an unnamed parameter uses the event only as a signal.
    void OnLevelSaveDataProgress(const LevelSaveDataProgress& data);
    void OnTextureLoadSuccess(const EventObject& data);
    void OnUnlockRv(const EventObject& data);
    void OnChangeLanguage(const EventObject&);
    void OnRefreshDailyStartState(const bool& useRv);
    void OnShowNewDailyGuide(const EventObject&);

    DailyDayViews _v;
    LevelPictureSlot _picture;
    LevelInfoDailyData _levelInfoDailyData;
    int _index = 0;
    FragmentData* _fragmentData = nullptr;
    // A Ref can be tested for a panel that is already gone, which a plain pointer could not tell.
    engine::Ref<DailyUIPanel> _uiPanel;
    bool _useRv = false;
    calendar::CardState _state = calendar::CardState::Playable;
    engine::Sequence _bubble;
    engine::Tween _shineTween;
    engine::Tween _progressFade;
    bool _revealing = false;
    // Separate from _revealing, so the blocker's presence can be tested by itself.
    bool _blockerUp = false;
    // The stamp asset, loaded by the first reveal and released when it ends, and its instance.
    engine::AssetHandle<engine::Template> _loaderCompleteHande;
    // Held apart from the asset handle: the instance is a scene object with its own lifetime, and
    // the Ref reads as null once it is destroyed.
    engine::Ref<engine::GameObject> _stampInstance;
};

}  // namespace tessavel
