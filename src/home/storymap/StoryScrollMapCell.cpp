/*
 * Binds one recycled map card to a chapter and plays its part of the unlock show. The list sets
 * the index, SetDataList supplies the chapter list, and Refresh runs InitView, which clears the
 * card, picks a look from the saved progress and loads the two covers. When the current chapter
 * has just been finished, its card plays the done routine and fires HelpGame_UnlockNextSceneCell;
 * the next chapter's card answers by reporting its index and running its own unlock routine.
 * Delayed callbacks recheck the card or its look, because it may be rebound or destroyed before
 * they run.
 */
#include "home/storymap/StoryScrollMapCell.h"

#include <memory>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/assets/FieldIO.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/ResU.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

// Gives null both for an invalid handle and for an asset that is not a sprite, so callers need
// only one test for a cover that cannot be shown.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.IsValid() ? handle.Result() : nullptr;
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// Null is accepted, so the look methods can switch parts on and off without checking each
// reference.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Changes the alpha alone; the image keeps its red, green and blue.
void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

constexpr const char* kFingerCall = "PlayStartAnim";

// Without save data the player counts as being in chapter 1, so chapters 2 and up appear locked.
int CurrentChapter() {
    const HelpGameData* data = GameDataManager::Instance().HelpGameData();
    return data ? data->mCurrentHelpSceneId : 1;
}
bool CurrentDone() {
    const HelpGameData* data = GameDataManager::Instance().HelpGameData();
    return data && data->IsCurSceneHadDecoratedFinished(-1);
}
// True once the next chapter's unlock has been shown. It separates a chapter finished just now,
// which still has its animation to play, from one whose celebration is over.
bool Played() {
    return GameDataManager::Instance().IsHadPlayedHGScrollMapUnlockAni();
}

}  // namespace

// Keeps pointers to the list and the material, not copies, so both must stay alive as long as the
// card uses them. It has to run before Refresh, since InitView reads the chapter id through this
// list.
void StoryScrollMapCell::SetDataList(const std::vector<int>* list, bool isFirstLock,
                                     const engine::Material* greyMaterial) {
    _dataList = list;
    _isLock = isFirstLock;
    if (viewBtn) viewBtn->SetInteractable(!isFirstLock);
    _greyMaterial = greyMaterial;
}

void StoryScrollMapCell::InitComponent() {
    if (mInited) return;
    RingCell::InitComponent();
    // Read before an unlock can fade the mask to 0, so that ShowLockUI has the template's own
    // value to restore.
    if (lockMaskImg) _lockMaskAlpha = lockMaskImg->color().a;
    // A cloned card carries its skeletons without their data: bound here, once per card.
    if (finishIcon && !finishIcon->skeletonData() && SetSkeletonFromStore(finishIcon.get(), kBadgeSkeletonKey)) {
        // The starting animation and its loop flag are set ahead of Initialize so that the badge
        // comes up resting; ShowHadDoneUI(true) later replaces this with a single run.
        finishIcon->SetStartingAnimation(kBadgeRest);
        finishIcon->SetStartingLoop(true);
        finishIcon->Initialize(true);
    }
    if (guideFingerSke && !guideFingerSke->skeletonData()) SetSkeletonFromStore(guideFingerSke.get(), kFingerSkeletonKey);
    newImgPath.clear();
    oldImgPath.clear();
    InitEvent();
}

void StoryScrollMapCell::Start() {
    InitEvent();
}

// Reached from both InitComponent and Start. The flag lets the first of them do the work; without
// it each click handler would be added twice.
void StoryScrollMapCell::InitEvent() {
    if (_eventsInited) return;
    _eventsInited = true;
    if (helpBtn) AddButtonClick(helpBtn.get(), [this] { HelpBtnCallback(); });
    if (viewBtn) AddButtonClick(viewBtn.get(), [this] { OnViewBtnCallback(); });
    if (greyHelpBtn) AddButtonClick(greyHelpBtn.get(), [this] { OnGreyHelpBtnCallback(); });
    if (imageBgBtn) AddButtonClick(imageBgBtn.get(), [this] { OnimageBgBtnCallback(); });
    // Registered for the card's whole life rather than in OnEnable, so the card stays subscribed
    // while disabled. OnDestroy holds the matching removal.
    EventManager::Instance().RegisterEvent(QVObserver::HelpGame_UnlockNextSceneCell, this,
                                           &StoryScrollMapCell::UnlockNextSceneCell);
}

// These two subscriptions last only while the card is enabled. A language change missed in between
// is made up for by InitView, which applies the text limits itself.
void StoryScrollMapCell::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::HelpGameScrollMapImageDownloadOver, this,
                                           &StoryScrollMapCell::OnHelpGameScrollMapImageDownloadOver);
    EventManager::Instance().RegisterEvent(EventName::ChangeLanguage, this, &StoryScrollMapCell::OnChangeLanguage);
}

void StoryScrollMapCell::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::HelpGameScrollMapImageDownloadOver, this,
                                             &StoryScrollMapCell::OnHelpGameScrollMapImageDownloadOver);
    EventManager::Instance().UnRegisterEvent(EventName::ChangeLanguage, this, &StoryScrollMapCell::OnChangeLanguage);
}

void StoryScrollMapCell::OnDestroy() {
    ReleaseCovers();
    StopBubbleAnim();
    StopAllCoroutines();
    CancelInvoke();
    UnloadAssets();
    EventManager::Instance().UnRegisterEvent(QVObserver::HelpGame_UnlockNextSceneCell, this,
                                             &StoryScrollMapCell::UnlockNextSceneCell);
    // The lock is an instance this card created. It is already null here if the unlock animation
    // ran to its end and destroyed it.
    if (_lockAnim) engine::Destroy(_lockAnim->gameObject());
    _lockAnim = nullptr;
    // The chapter-done routine stops with the card: its blocker must not outlive it. (The unlock's
    // blocker goes by its own delayed task.)
    if (_doneRunning) UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
    _doneRunning = false;
    RingCell::OnDestroy();
}

void StoryScrollMapCell::Refresh() {
    InitView();
}

// Asset keys use this mapped id, while the save, the list and the events use the chapter number.
// Without a config every chapter maps to 1.
int StoryScrollMapCell::DeveloperId(int chapter) const {
    const auto& config = GameDataManager::Instance().HelpGameConfig;
    return config ? config->GetDeveloperSceneIdByIndexSceneId(chapter) : 1;
}

// Rebuilds the card from nothing on each call, since the same object may have shown another
// chapter before. Texts are set first, then the look, then the covers.
void StoryScrollMapCell::InitView() {
    // Must come before LoadCovers, which overwrites both handles; the former chapter's sprites
    // could not be released after that.
    ReleaseCovers();
    const int index = mScrollIndex;
    // A missing list or an index out of range gives 0, the empty card. With a list of {-1, 59,
    // 58}, index 0 is the coming-soon card, index 2 is chapter 58 and index 3 falls back to 0.
    sceneId = _dataList && index >= 0 && index < static_cast<int>(_dataList->size()) ? (*_dataList)[index] : 0;
    HideAllContents();
    if (sceneId < 0) {
        _look = Look::ComingSoon;
        Show(comingSoon, true);
        if (chapterText) chapterText->SetText("", false);
        if (comingSoonText) comingSoonText->SetKey(kComingSoonKey);
        Show(levelText, false);
        Show(bottomBg, false);
        Show(finishIcon, false);
        return;
    }
    Show(levelText, true);
    Show(bottomBg, true);
    // The handler ignores its event argument, so an empty one is enough to apply the size limits
    // for the current language.
    OnChangeLanguage({});
    if (sceneId == 0) {
        _look = Look::Empty;
        if (cellShakeAnimator) cellShakeAnimator->gameObject()->SetActive(false);
        return;
    }
    if (cellShakeAnimator) cellShakeAnimator->gameObject()->SetActive(true);

    // A chapter without a row keeps the texts the recycled card had.
    _rewardConfigVo = DecorationChapterCFG::getVo(sceneId);
    if (_rewardConfigVo) {
        if (destText_Grey) destText_Grey->SetKey(_rewardConfigVo->TextBefore);
        if (destText) destText->SetKey(_rewardConfigVo->TextBefore);
        if (chapterText) chapterText->SetText(GameTools::GetFormatStr(kTitleKey, sceneId), false);
        if (comingSoonText) comingSoonText->SetKey(kComingSoonKey);
        if (levelText) {
            LevelDecorationData range;
            if (const auto& config = GameDataManager::Instance().HelpGameConfig)
                range = config->GetLevelDecorationData(sceneId);
            const std::string format = LocalizationManager::Instance().GetLocalizationString(kLevelRangeKey);
            levelText->SetText(Format(format, range.StartLevel, range.EndLevel), false);
        }
    }

    // With chapter 5 current, 4 is done and 7 is locked. Chapter 6 is locked until the unlock has
    // been played, then waits to be opened. Chapter 5 itself is done once the unlock was played,
    // plays the done animation if it is finished but not yet played, and is in progress otherwise.
    const int cur = CurrentChapter();
    const bool done = CurrentDone();
    const bool played = Played();
    if (sceneId > cur) {
        ShowLockUI();
        // The lock look is built first and then cleared by ShowOpenLook, so the lock instance
        // exists but stays hidden.
        if (sceneId == cur + 1 && played) WaitingOpenNextSceneUI();
    } else if (sceneId < cur || played) {
        ShowHadDoneUI(false);
    } else if (done) {
        ShowUnLockedUI();
        // In first-unlock mode the animation starts after a delay. The chapter id is captured and
        // compared, so a card that was rebound meanwhile does not celebrate the wrong chapter.
        if (_isLock)
            LeanTweenU::DelayCall(kDoneDelayFirstUnlock, [self = engine::Ref<StoryScrollMapCell>(this), id = sceneId] {
                if (self && self->sceneId == id) self->PlayDecorateDoneAnimation();
            });
        else
            PlayDecorateDoneAnimation();
    } else {
        ShowNotDoneUI();
    }
    LoadCovers();
}

// Reads each handle right after requesting it. A cover that is not available yet stays null, and
// OnHelpGameScrollMapImageDownloadOver runs this again once its image has arrived.
void StoryScrollMapCell::LoadCovers() {
    _newImg = nullptr;
    _oldImg = nullptr;
    const std::string id = std::to_string(DeveloperId(sceneId));
    _newSpriteHandle = GameTools::GetSprite(kNewCoverPrefix + id);
    _oldSpriteHandle = GameTools::GetSprite(kOldCoverPrefix + id);
    _newImg = SpriteOf(_newSpriteHandle);
    _oldImg = SpriteOf(_oldSpriteHandle);
    const engine::Color white{1, 1, 1, 1};
    const engine::Color clear{0, 0, 0, 0};
    if (newSceneImg) {
        newSceneImg->SetSprite(_newImg);
        // An image without a sprite is made fully transparent, as it would otherwise show as a
        // plain white rectangle. The colour includes alpha, so this replaces an alpha set earlier.
        newSceneImg->SetColor(_newImg ? white : clear);
    }
    for (const auto& image : {oldSceneImg_Grey, oldSceneImg_Normal}) {
        if (!image) continue;
        image->SetSprite(_oldImg);
        image->SetColor(_oldImg ? white : clear);
    }
}

// Gives back the handles only. The raw sprite pointers and the images keep their values until
// LoadCovers or UnloadAssets resets them.
void StoryScrollMapCell::ReleaseCovers() {
    GameTools::ReleaseSprite(_oldSpriteHandle);
    GameTools::ReleaseSprite(_newSpriteHandle);
}

void StoryScrollMapCell::UnloadAssets() {
    _newImg = nullptr;
    _oldImg = nullptr;
    if (newSceneImg) newSceneImg->SetSprite(nullptr);
    if (oldSceneImg_Grey) oldSceneImg_Grey->SetSprite(nullptr);
    if (oldSceneImg_Normal) oldSceneImg_Normal->SetSprite(nullptr);
    newImgPath.clear();
    oldImgPath.clear();
}

// Japanese and both Chinese scripts get a minimum size of 36, other languages 20, so dense
// characters are not shrunk as far as alphabetic text.
void StoryScrollMapCell::OnChangeLanguage(const EventObject&) {
    const int language = LocalizationManager::Instance().GetCurrLanguage();
    const bool wide = language == LanguageCode::Japanese || language == LanguageCode::ChineseSimplified ||
                      language == LanguageCode::ChineseTraditional;
    const int minSize = wide ? 36 : 20;
    if (destText) destText->SetMinSize(minSize);
    if (destText_Grey) destText_Grey->SetMinSize(minSize);
}

// The blank state the looks build on. It leaves levelText, bottomBg, greyHelpBtn and loadingObj
// alone, so whoever needs those in a certain state must set them. Clearing _look also makes a
// pending WaitSetAsLastSibing do nothing.
void StoryScrollMapCell::HideAllContents() {
    Show(bgParticle, false);
    Show(topParticle, false);
    Show(oldSceneImg_Grey, false);
    Show(oldSceneImg_Normal, false);
    Show(newSceneImg, false);
    Show(lockMaskImg, false);
    Show(doneImg, false);
    Show(helpBtn, false);
    Show(viewBtn, false);
    Show(lockImg, false);
    Show(newSceneMaskImg, false);
    Show(finishIcon, false);
    Show(destText, false);
    Show(guideFingerSke, false);
    // A repeat still scheduled would switch the finger back on after the card has left the waiting
    // look.
    CancelInvoke(kFingerCall);
    StopBubbleAnim();
    Show(greyBox, false);
    Show(refreshParticle, false);
    if (sealAnimator) sealAnimator->gameObject()->SetActive(false);
    Show(goldLockBox, false);
    Show(comingSoon, false);
    Show(progress, false);
    _look = Look::None;
}

void StoryScrollMapCell::ShowLockUI() {
    _look = Look::Locked;
    Show(oldSceneImg_Grey, true);
    Show(lockMaskImg, true);
    // The unlock fades the layer out; a recycled card gets it back as the template had it.
    SetAlpha(lockMaskImg, _lockMaskAlpha);
    Show(lockImg, true);
    Show(greyBox, true);
    if (greyCanvasGroup) greyCanvasGroup->SetAlpha(1);
    Show(greyHelpBtn, true);
    // Template and lock instance are each created once and reused over rebinds. After an unlock
    // has destroyed the instance, the next locked look makes a new one from the kept template.
    if (!_lockPrefab) _lockPrefab = engine::AssetStore::Instance().Load<engine::Template>(kLockPrefabKey);
    if (!_lockAnim && _lockPrefab && lockImg) {
        engine::GameObject* lock = _lockPrefab->Instantiate(lockImg.get());
        lock->transform()->SetLocalPosition({0, 0, 0});
        lock->transform()->SetLocalScale({1.2f, 1.2f, 1});
        _lockAnim = lock->GetComponent<LockAnim>();
    }
    if (_lockAnim) {
        // Greys the lock's head and body. UnlockRoutine puts a default material on the same two
        // parts before it plays the opening.
        for (const char* part : {kLockHead, kLockBody}) {
            engine::Transform* t = _lockAnim->transform()->Find(part);
            auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
            if (image && _greyMaterial) image->SetMaterial(*_greyMaterial);
        }
        _lockAnim->Init();
    }
    Show(finishIcon, false);
}

// Shared base of the waiting and in-progress looks. It clears the card itself, so it can be laid
// over a look that is already built, as happens after ShowLockUI.
void StoryScrollMapCell::ShowOpenLook(Look look, float coverAlpha) {
    HideAllContents();
    _look = look;
    Show(destText, false);
    Show(helpBtn, true);
    Show(progress, true);
    if (progress) progress->ShowSceneProgress(sceneId);
    Show(oldSceneImg_Normal, true);
    SetAlpha(oldSceneImg_Normal, coverAlpha);
}

void StoryScrollMapCell::WaitingOpenNextSceneUI() {
    ShowOpenLook(Look::Waiting, 1);
    // The look is checked again when the delay ends, because the card may have been given another
    // chapter by then.
    DelayTimeToDo(0.1f, [this] { WaitSetAsLastSibing(); });
}

void StoryScrollMapCell::WaitSetAsLastSibing() {
    if (_look != Look::Waiting) return;
    // The last sibling is drawn on top, which keeps neighbouring cards from covering the bouncing
    // button and the finger.
    transform()->SetAsLastSibling();
    PlayBubbleAnim();
}

void StoryScrollMapCell::ShowNotDoneUI() {
    // The covers load after the look: the alpha follows the before-cover the card still holds.
    ShowOpenLook(Look::InProgress, _oldImg ? 1.0f : 0.0f);
    Show(finishIcon, false);
}

// The step between finished and celebrated: the after-cover is visible, but the badge, the done
// mark and the view button wait for DecorateDoneRoutine. It hides little itself and relies on
// InitView having cleared the card.
void StoryScrollMapCell::ShowUnLockedUI() {
    _look = Look::Unlocked;
    Show(newSceneMaskImg, true);
    Show(newSceneImg, true);
    Show(destText, false);
    Show(oldSceneImg_Normal, true);
    SetAlpha(oldSceneImg_Normal, 0);
    Show(finishIcon, false);
}

// With withAnim the badge animation runs once on track 0; without it the badge keeps the animation
// it has. The text changes from TextBefore to TextAfter only if the chapter has a row, so InitView
// must look the row up first.
void StoryScrollMapCell::ShowHadDoneUI(bool withAnim) {
    _look = Look::Done;
    Show(newSceneMaskImg, true);
    Show(newSceneImg, true);
    Show(doneImg, true);
    Show(destText, true);
    Show(viewBtn, true);
    Show(finishIcon, true);
    if (withAnim && finishIcon) finishIcon->AnimationState().SetAnimation(0, kBadgeAnimation, false);
    if (_rewardConfigVo && destText) destText->SetKey(_rewardConfigVo->TextAfter);
}

// Stops the previous run first, so two sequences never drive the same button and the finger repeat
// is scheduled only once.
void StoryScrollMapCell::PlayBubbleAnim() {
    StopBubbleAnim();
    if (helpBtn) _bubbleAnimData = GameTools::PlayBubbleAnim(helpBtn->transform(), 1.0f, -1, false, 1.0f);
    CancelInvoke(kFingerCall);
    InvokeRepeating(kFingerCall, &StoryScrollMapCell::PlayStartAnim, kFingerStart, kFingerRepeat);
}

void StoryScrollMapCell::StopBubbleAnim() {
    if (_bubbleAnimData.TotalSequence && helpBtn)
        GameTools::StopBubbleAnim(helpBtn->transform(), _bubbleAnimData, 1.0f);
    _bubbleAnimData = {};
}

void StoryScrollMapCell::PlayStartAnim() {
    if (!guideFingerSke) return;
    guideFingerSke->gameObject()->SetActive(true);
    guideFingerSke->AnimationState().SetAnimation(0, kFingerAnimation, false);
}

// Raises the touch blocker before the routine starts. _doneRunning records that it is owed a
// removal, which OnDestroy makes if the card goes before the routine ends.
void StoryScrollMapCell::PlayDecorateDoneAnimation() {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    _doneRunning = true;
    StartCoroutine(DecorateDoneRoutine());
}

// Timeline: at 0 s the sound, done look, particles and shake; at 0.05 s the event for the next
// card; at 1.05 s the particles go off; at 1.55 s the blocker is removed. Input therefore stays
// blocked for about a second and a half.
engine::Routine StoryScrollMapCell::DecorateDoneRoutine() {
    UiServices::Instance().PlaySound(kParticleSound);
    ShowHadDoneUI(true);
    for (const auto& particles : {bgParticle, topParticle}) {
        if (!particles) continue;
        particles->SetActive(true);
        GameTools::PlayParticleAnim(particles->transform());
        if (particles == bgParticle && cellShakeAnimator) cellShakeAnimator->SetTrigger(kShakeTrigger);
    }
    // The shake normally starts together with the background particles in the loop above. This
    // covers a card without them, so the trigger is set once either way.
    if (!bgParticle && cellShakeAnimator) cellShakeAnimator->SetTrigger(kShakeTrigger);
    co_await engine::Wait::Seconds(0.05f);
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_UnlockNextSceneCell);
    co_await engine::Wait::Seconds(1.0f);
    Show(bgParticle, false);
    Show(topParticle, false);
    co_await engine::Wait::Seconds(0.5f);
    _doneRunning = false;
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
}

// The event reaches every registered card. With chapter 5 current, only the card showing 6 passes
// the first test, and the flag it sets stops a second event from replaying the unlock. After the
// last chapter no next card exists, so the other branch sets the flag; otherwise the done
// animation would play again on each opening.
void StoryScrollMapCell::UnlockNextSceneCell(const EventObject&) {
    GameDataManager& data = GameDataManager::Instance();
    if (sceneId == CurrentChapter() + 1 && !data.IsHadPlayedHGScrollMapUnlockAni()) {
        // Passes the position in the list, not the chapter number.
        if (unLockCallback) unLockCallback(mScrollIndex);
        data.SetIsHadPlayedHGScrollMapUnlockAni(true);
        PlayUnlockAnimation();
    } else if (const HelpGameData* help = data.HelpGameData(); help && help->IsAllScencesHadDecoratedFinished()) {
        data.SetIsHadPlayedHGScrollMapUnlockAni(true);
    }
}

void StoryScrollMapCell::PlayUnlockAnimation() {
    StartCoroutine(UnlockRoutine());
}

// Waits, plays the lock opening, goes on when it has finished or timed out, then fades from the
// locked look to the waiting look. The parts are changed one by one instead of through
// ShowOpenLook, which would hide them at once and cut the fades.
engine::Routine StoryScrollMapCell::UnlockRoutine() {
    co_await engine::Wait::Seconds(kUnlockWait);
    UiServices::Instance().PlaySound(kUnlockSound);
    Show(oldSceneImg_Grey, true);
    Show(oldSceneImg_Normal, true);
    Show(goldLockBox, true);
    // Shared by the lock's callback and the timeout, and whichever comes first releases the
    // routine. An animation that never reports its end therefore cannot hang the card.
    auto ready = std::make_shared<bool>(false);
    if (_lockAnim) {
        for (const char* part : {kLockHead, kLockBody}) {
            engine::Transform* t = _lockAnim->transform()->Find(part);
            auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
            if (image) image->SetMaterial(engine::Material{});
        }
        _lockAnim->PlayUnlockAnim([self = engine::Ref<StoryScrollMapCell>(this), ready] {
            if (!self) return;
            if (self->_lockAnim) engine::Destroy(self->_lockAnim->gameObject());
            self->_lockAnim = nullptr;
            *ready = true;
            Show(self->lockImg, false);
        });
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
        _unlocking = true;
        // The blocker goes after a second whether or not this card is still there.
        DelayTaskManager::Instance().DelayToDo(kUnlockBlocker, [self = engine::Ref<StoryScrollMapCell>(this), ready] {
            *ready = true;
            if (self) self->_unlocking = false;
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        });
    } else {
        *ready = true;
    }
    // The raw pointer stays valid during the wait because the routine's own shared pointer lives
    // until the routine ends.
    bool* readyFlag = ready.get();
    auto waitReady = engine::Wait::Until([readyFlag] { return *readyFlag; });
    co_await waitReady;
    if (!BothCovers()) ShowLoading(true);
    if (lockMaskImg) DOTweenUEx::DOFadeU(lockMaskImg.get(), 0, kCoverFade);
    if (_oldImg && oldSceneImg_Normal) DOTweenUEx::DOFadeU(oldSceneImg_Normal.get(), 1, kCoverFade);
    co_await engine::Wait::Seconds(0.25f);
    Show(helpBtn, true);
    Show(greyHelpBtn, false);
    Show(destText, true);
    transform()->SetAsLastSibling();
    _look = Look::Waiting;
    PlayBubbleAnim();
    if (greyCanvasGroup) {
        // greyHelpBtn was hidden above so that it cannot be tapped during the fade. It comes back
        // once the box is off. The group's alpha stays at 0 until ShowLockUI sets it to 1 again.
        DOTweenUEx::DOFadeU(greyCanvasGroup.get(), 0, kGreyFade)
            .OnComplete([self = engine::Ref<StoryScrollMapCell>(this)] {
                if (!self) return;
                Show(self->greyBox, false);
                Show(self->greyHelpBtn, true);
                Show(self->goldLockBox, false);
            });
    }
    co_await engine::Wait::NextFrame();
}

// The callback must not be empty. Without a downloader it runs before this method returns, so
// callers raise the blocker and the loading sign first.
void StoryScrollMapCell::DownloadScene(int chapter, std::function<void(bool)> callback) {
    // Without the downloader (not made yet, or gone) the download fails like any other.
    if (ResMgr* resMgr = ResMgr::Instance())
        resMgr->DownloadHelpScene(chapter, std::move(callback));
    else
        callback(false);
}

void StoryScrollMapCell::ShowNetworkTip() {
    GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
}

// The loading sign also stands for missing covers, so the end of a scene download does not hide it
// while a cover is still absent.
void StoryScrollMapCell::HideLoadingWhenCovers() {
    if (BothCovers()) ShowLoading(false);
}

void StoryScrollMapCell::EnterNextChapter() {
    EventManager::Instance().FireNameEvent(QVObserver::MainSceneUI_EnterNextDecorateScene);
    EventManager::Instance().PostNameEvent(EventName::RefreshDecorationProgress);
}

// The target comes from the save, not from this card's sceneId: with chapter 5 current it is 5
// while unfinished and 6 once finished.
void StoryScrollMapCell::HelpBtnCallback() {
    const int cur = CurrentChapter();
    const bool next = CurrentDone();
    const int target = next ? cur + 1 : cur;
    GameDataManager& data = GameDataManager::Instance();
    const std::string key = kScenePrefix + std::to_string(DeveloperId(target));
    if (data.IsSceneDownloaded(target)) {
        if (next) {
            // The empty callback makes this a mere warm-up: the next chapter is entered without
            // waiting for the load. For the current chapter the event is posted only from the load
            // callback.
            ResU::LoadAsset<engine::Template>(key, [](const std::string&, std::shared_ptr<engine::Template>) {});
            EnterNextChapter();
        } else {
            ResU::LoadAsset<engine::Template>(key, [](const std::string&, std::shared_ptr<engine::Template>) {
                EventManager::Instance().PostNameEvent(EventName::TryHelpCurrentScene);
            });
        }
        return;
    }
    if (!data.KeepGameData.HaveInternet()) {
        ShowNetworkTip();
        return;
    }
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    ShowLoading(true);
    // The answer may come after the card is destroyed. Work on the card is therefore guarded by
    // self, while the blocker is removed regardless, since it would otherwise keep the whole
    // screen locked.
    DownloadScene(target, [self = engine::Ref<StoryScrollMapCell>(this), target, next,
                                                  key](bool ok) {
        if (!ok) {
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            LogUtility::LogError(Format("下载场景失败{0} {1}", target, false));
            // The blocker is already gone at this point; only the loading sign and the tip wait
            // for the delay, and both are dropped if the card no longer exists.
            LeanTweenU::DelayCall(kFailTipDelay, [self] {
                if (!self) return;
                self->HideLoadingWhenCovers();
                self->ShowNetworkTip();
            });
            return;
        }
        if (AppConst::LogOpen)
            LogUtility::Log(Format("下载场景成功{0} {1}", target, GameDataManager::Instance().IsSceneDownloaded(target)));
        if (next) {
            ResU::LoadAsset<engine::Template>(key, [self](const std::string&, std::shared_ptr<engine::Template>) {
                if (self) self->HideLoadingWhenCovers();
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            });
            if (self) self->EnterNextChapter();
        } else {
            ResU::LoadAsset<engine::Template>(key, [self](const std::string&, std::shared_ptr<engine::Template>) {
                if (self) self->HideLoadingWhenCovers();
                EventManager::Instance().PostNameEvent(EventName::TryHelpCurrentScene);
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            });
        }
    });
}

void StoryScrollMapCell::OnViewBtnCallback() {
    if (_isLock) return;
    // Copied because the card can be rebound during the download; the scene shown afterwards must
    // be the one that was tapped.
    const int chapter = sceneId;
    GameDataManager& data = GameDataManager::Instance();
    if (data.IsSceneDownloaded(chapter)) {
        EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_ShowOldScene, chapter);
        return;
    }
    if (!data.KeepGameData.HaveInternet()) {
        ShowNetworkTip();
        return;
    }
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    ShowLoading(true);
    DownloadScene(chapter, [self = engine::Ref<StoryScrollMapCell>(this), chapter](bool ok) {
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        if (ok) {
            if (self) self->HideLoadingWhenCovers();
            if (AppConst::LogOpen)
                LogUtility::Log(
                    Format("下载场景成功{0} {1}", chapter, GameDataManager::Instance().IsSceneDownloaded(chapter)));
            // Fired even if the card is gone by now, as the event carries all it needs.
            EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_ShowOldScene, chapter);
            return;
        }
        LogUtility::LogError(Format("下载场景失败{0} {1}", chapter, false));
        LeanTweenU::DelayCall(kFailTipDelay, [self] {
            if (!self) return;
            self->HideLoadingWhenCovers();
            self->ShowNetworkTip();
        });
    });
}

void StoryScrollMapCell::OnGreyHelpBtnCallback() {
    if (_lockAnim) _lockAnim->PlayClickAnim();
    GameDataServices::Instance().tips().ShowTip(kLockedTipKey, TipShowTime::Middle);
}

// Makes the whole card background act as the locked button, but only while the grey box is
// switched on; on other looks the tap does nothing.
void StoryScrollMapCell::OnimageBgBtnCallback() {
    if (!greyBox || !greyBox->activeSelf()) return;
    OnGreyHelpBtnCallback();
}

// The event carries a chapter number, so it is compared with sceneId and not with the mapped id.
// Old handles are released first because LoadCovers overwrites them.
void StoryScrollMapCell::OnHelpGameScrollMapImageDownloadOver(const int& chapter) {
    if (chapter != sceneId || BothCovers()) return;
    ReleaseCovers();
    LoadCovers();
}

// Sets a cover straight from a sprite, without a handle, so ReleaseCovers will not release it. A
// null sprite clears the image and shows the loading sign, except on a card whose lock is visible.
void StoryScrollMapCell::SetNewImage(engine::Sprite* sprite) {
    _newImg = sprite;
    if (newSceneImg) {
        newSceneImg->SetSprite(sprite);
        newSceneImg->SetColor(sprite ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
    }
    if (!sprite && !(lockImg && lockImg->gameObject()->activeSelf())) ShowLoading(true);
}

// The grey and the normal image share the one before-cover, so both are always updated together.
void StoryScrollMapCell::SetOldImage(engine::Sprite* sprite) {
    _oldImg = sprite;
    for (const auto& image : {oldSceneImg_Grey, oldSceneImg_Normal}) {
        if (!image) continue;
        image->SetSprite(sprite);
        image->SetColor(sprite ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
    }
    if (!sprite && !(lockImg && lockImg->gameObject()->activeSelf())) ShowLoading(true);
}

void StoryScrollMapCell::ShowLoading(bool show) {
    Show(loadingObj, show);
}

// A FieldVisitor sees only what is listed here, so a new part of the card needs its own entry. The
// base class fields are visited first.
void StoryScrollMapCell::VisitFields(engine::FieldVisitor& v) {
    RingCell::VisitFields(v);
    v.Field("bgParticle", bgParticle);
    v.Field("topParticle", topParticle);
    v.Field("cellShakeAnimator", cellShakeAnimator);
    v.Field("imageBgBtn", imageBgBtn);
    v.Field("oldSceneImg_Grey", oldSceneImg_Grey);
    v.Field("oldSceneImg_Normal", oldSceneImg_Normal);
    v.Field("newSceneImg", newSceneImg);
    v.Field("lockMaskImg", lockMaskImg);
    v.Field("doneImg", doneImg);
    v.Field("lockImg", lockImg);
    v.Field("destText", destText);
    v.Field("destText_Grey", destText_Grey);
    v.Field("chapterText", chapterText);
    v.Field("comingSoonText", comingSoonText);
    v.Field("levelText", levelText);
    v.Field("bottomBg", bottomBg);
    v.Field("finishIcon", finishIcon);
    v.Field("helpBtn", helpBtn);
    v.Field("viewBtn", viewBtn);
    v.Field("newSceneMaskImg", newSceneMaskImg);
    v.Field("greyBox", greyBox);
    v.Field("greyCanvasGroup", greyCanvasGroup);
    v.Field("greyHelpBtn", greyHelpBtn);
    v.Field("guideFingerSke", guideFingerSke);
    v.Field("refreshanimator", refreshanimator);
    v.Field("refreshParticle", refreshParticle);
    v.Field("sealAnimator", sealAnimator);
    v.Field("goldLockBox", goldLockBox);
    v.Field("comingSoon", comingSoon);
    v.Field("progress", progress);
    v.Field("loadingObj", loadingObj);
}

}  // namespace tessavel
