// The chapter dialogues of the decoration scene screen: the opening and end dialogues on the talk
// panel, typed line by line, and the scene's speech bubbles commenting on a purchase or talking at
// random while an earlier chapter is reviewed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/ui/Sprite.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "framework/StrU.h"
#include "framework/StringFormat.h"
#include "framework/assets/ResU.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HelpGameSceneUI.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

// Plays a chapter's dialogue as a small state machine. ShowTalk or ShowEndTalk fills _curTalks,
// OpenTalk resets the panel, and ShowTalkContent types the line at _curTalkIdx; the next button
// completes a line, moves on, or ends in FinishStartTalk or FinishEndTalk, which lead to the
// decorations or the photograph. _talkAnimState is 1 from opening, 2 while closing and 0 once
// closed, and _isFinished stops delayed steps of a dialogue already ended. The speech bubbles are
// apart from this and work on decorateManager's talks.
constexpr int kOpeningTalk = 1;
constexpr int kEndTalk = 2;

// A dialogue text's lines: its keys between "|", empty ones kept.
std::vector<std::string> TalkLines(const std::string& text) {
    std::vector<std::string> lines;
    // No text means no lines, which the callers take as having no dialogue.
    if (text.empty()) return lines;
    ListCache::List<std::string> pieces = StrU::Split_Str2StrVec(text, "|", "");
    // The lines are copied out before the pooled list goes back to the cache, where it may be
    // handed to someone else.
    lines.assign(pieces->begin(), pieces->end());
    ListCache::RecycleList(std::move(pieces));
    return lines;
}

// Empties a label and forgets its key, so the same key shows again when it is set next.
void EmptyText(LocalizationText* label) {
    if (!label) return;
    label->SetKey("");
    label->SetText("", true);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void ScaleSceneRoot(engine::RectTransform* sceneRoot, float scale, float seconds) {
    if (!sceneRoot) return;
    // Ends a zoom still running on the root; otherwise the opening and closing zooms would both
    // write its scale.
    engine::Tween::Kill(sceneRoot);
    engine::Tween::DOScale(sceneRoot, scale, seconds);
}

}  // namespace

// True only if a dialogue was opened. False covers the scene already being talked about, a missing
// config row and an empty dialogue, so the caller can go on without one.
bool HelpGameSceneUI::ShowTalk(int sceneId) {
    if (sceneId == _curTalkId) return false;
    const DecorationChapterVo* vo = DecorationChapterCFG::getVo(sceneId);
    if (!vo || vo->Dialog.empty()) return false;
    std::vector<std::string> lines = TalkLines(vo->Dialog);
    if (lines.empty()) return false;
    // Stored before OpenTalk, because the typing reads its lines from here and the first line is
    // passed on by reference.
    _curTalks = std::move(lines);
    _curTalkId = sceneId;
    OpenTalk(kOpeningTalk, vo->CharacterImage, vo->CharacterName, _curTalks.front());
    // Recorded on opening, not at the end, so a skipped dialogue counts as shown too.
    GameDataManager::Instance().SetHadShowHelpSceneTalk(sceneId);
    return true;
}

// Both dialogues come through here. It clears whatever the last one left on the panel, then starts
// the typing, at once if the panel is already open or after the opening animation if not.
void HelpGameSceneUI::OpenTalk(int talkType, const std::string& roleImage, const std::string& roleName,
                               const std::string& firstLine) {
    _talkType = talkType;
    _isFinished = false;
    _curTalkIdx = 0;
    SetActive(talkObj.get(), true);

    if (engine::Image* picture = roleImg.get()) {
        engine::Color clear = picture->color();
        // The old picture is made transparent and removed first, so the previous speaker does not
        // show while the new one loads. With no image name it stays that way.
        clear.a = 0;
        picture->SetColor(clear);
        picture->SetSprite(nullptr);
        if (!roleImage.empty()) {
            engine::Ref<HelpGameSceneUI> self(this);
            engine::Ref<engine::Image> target(picture);
            ResU::LoadAssetByLocation<engine::Sprite>(
                std::string(kRoleImageFolder) + roleImage,
                [self, target](const std::string& key, std::shared_ptr<engine::Sprite> sprite) {
                    // With the screen gone nobody would release the sprite later, so the key is
                    // given back on the spot. Otherwise the screen takes it on before the other
                    // checks, so that an early return still leaves it registered.
                    if (!self) {
                        ResU::UnloadAsset(key);
                        return;
                    }
                    self->AddNeedUnloadPath(key);
                    if (self->IsDestroyed() || !sprite || !target) return;
                    target->SetSprite(sprite.get());
                    target->SetNativeSize();
                    engine::Tween::DOFade(target.get(), 1.0f, kRoleFadeSeconds);
                });
        }
    }

    if (roleNameTxt) roleNameTxt->SetKey(roleName);
    if (skipTalkBtn) skipTalkBtn->transform()->SetLocalScale({1, 1, 1});
    if (skipTxt) SetActive(skipTxt->gameObject(), true);
    if (talkContent) SetActive(talkContent->gameObject(), true);
    if (talkContentTemp) SetActive(talkContentTemp->gameObject(), true);
    // Stays off until ShowTalkContent has a line to type, so a tap during the opening cannot move
    // past the first line.
    if (nextTalkBtn) nextTalkBtn->SetInteractable(false);
    EmptyText(talkContent.get());
    EmptyText(talkContentTemp.get());
    if (talkContentTemp) {
        // Only its font size is read: the opening gives it the key, the end the localized line.
        const std::string measured = talkType == kEndTalk
                                         ? LocalizationManager::Instance().GetLocalizationString(firstLine)
                                         : firstLine;
        talkContentTemp->SetText(measured, true);
    }

    // The state is set before the delay, so a second OpenTalk within it takes the other branch and
    // does not trigger the animation twice. A panel without an animator also goes there and types
    // without a zoom.
    if (talkAnim && _talkAnimState != 1) {
        _talkAnimState = 1;
        DelayTimeToDo(kTalkOpenDelay, [this] {
            // A dialogue skipped while its panel was still opening stays closed: no typing, and the
            // scene keeps its closing zoom.
            if (_isFinished) return;
            if (talkAnim) talkAnim->SetTrigger(kShowTrigger);
            _showTalkCoroutine = StartCoroutine(ShowTalkContent(kTalkTypeDelay));
            ScaleSceneRoot(sceneRoot.get(), kTalkZoomScale, kTalkZoomSeconds);
        });
    } else {
        _showTalkCoroutine = StartCoroutine(ShowTalkContent(0));
    }
}

void HelpGameSceneUI::ShowEndTalk() {
    const int chapter = GameDataManager::Instance().HelpGameData()
                            ? GameDataManager::Instance().HelpGameData()->mCurrentHelpSceneId
                            : 1;
    const DecorationChapterVo* vo = DecorationChapterCFG::getVo(chapter);
    if (!vo) {
        LogUtility::LogError(Format("装修配置错误：DecorationChapterCFG.getVo({0}) == null", chapter));
        return;
    }
    std::vector<std::string> lines = TalkLines(vo->EndDialog);
    // Without an end dialogue the photograph comes straight away; otherwise FinishEndTalk brings
    // it.
    if (lines.empty()) {
        ShowPhotograph();
        return;
    }
    _curTalks = std::move(lines);
    OpenTalk(kEndTalk, vo->EndCharacterImage, vo->EndCharacterName, _curTalks.front());
}

// Types one line. The coroutine only prepares the label and starts the tween; the typing itself
// then runs in _textTween.
engine::Routine HelpGameSceneUI::ShowTalkContent(float delay) {
    // The finishes set the index to -1 and empty the lines, so a call after them ends here.
    if (_curTalks.empty() || _curTalkIdx < 0 || _curTalkIdx >= static_cast<int>(_curTalks.size())) {
        _showTalkCoroutine = {};
        co_return;
    }
    // Copied, because _curTalks can be cleared or replaced during the waits below.
    const std::string key = _curTalks[static_cast<size_t>(_curTalkIdx)];
    // The hidden label takes the text before the wait, so at least a frame passes before its font
    // size is read.
    if (talkContentTemp) {
        talkContentTemp->SetText(key, true);
        talkContentTemp->UpdateArabic();
    }
    EmptyText(talkContent.get());
    if (delay > 0)
        co_await engine::Wait::Seconds(delay);
    else
        co_await engine::Wait::NextFrame();

    // Off again during the pause, so a tap cannot advance while no line is being typed.
    if (nextTalkBtn) nextTalkBtn->SetInteractable(false);
    if (nextTalkObj) nextTalkObj->SetActive(false);
    if (talkContent) {
        // The smaller size wins: with an original of 40, a measured 32 gives 32, while a measured
        // 48 stays at 40. The text may shrink to fit but never grows.
        const int measured = talkContentTemp ? talkContentTemp->FontSize() : _originFontSize;
        talkContent->SetFontSize(std::min(_originFontSize, measured));
    }
    co_await engine::Wait::Seconds(kTalkLinePause);

    // The dialogue may have been ended during the waits; nothing is typed then and the button
    // stays off.
    if (!_isFinished && talkContent) {
        // Switched on as the typing begins, so that a tap can complete the line early.
        if (nextTalkBtn) nextTalkBtn->SetInteractable(true);
        _textTween.Kill();
        engine::Ref<LocalizationText> label(talkContent.get());
        engine::Ref<HelpGameSceneUI> screen(this);
        // The tween grows the label's string from its current text, emptied above, to the full
        // localized line. It works through a Ref to the label, as it runs on after this coroutine
        // has ended.
        _textTween = engine::Tween::To(
                         [label] { return label ? label->GetText() : std::string(); },
                         [label](std::string typed) {
                             // A panel hidden mid-line stops the typing (one gone takes its tween along).
                             if (!label) return;
                             if (!label->transform() || !label->gameObject()->activeInHierarchy()) {
                                 // Finds the tween by its target, which is why SetTarget below
                                 // names the same label.
                                 engine::Tween::Kill(label.get());
                                 return;
                             }
                             label->SetText(typed, true);
                             label->UpdateArabic();
                         },
                         LocalizationManager::Instance().GetLocalizationString(key), kTalkTypeSeconds, true,
                         engine::ScrambleMode::None)
                         .SetTarget(talkContent.get())
                         .OnComplete([screen] {
                             if (!screen) return;
                             const int last = static_cast<int>(screen->_curTalks.size()) - 1;
                             // The sign for more appears only when another line follows: with
                             // three lines, after indexes 0 and 1 but not after 2.
                             if (screen->nextTalkObj) screen->nextTalkObj->SetActive(screen->_curTalkIdx < last);
                             screen->_textTween.Kill();
                             screen->_textTween = {};
                         });
    }
    // The handle is dropped although the typing goes on; from here _textTween tells whether a line
    // is unfinished.
    _showTalkCoroutine = {};
}

void HelpGameSceneUI::OnNextTalkBtnClick() {
    const int count = static_cast<int>(_curTalks.size());
    // A tap during the typing only completes the line: the tween stops and the key puts the whole
    // text in place. Moving on takes another tap.
    if (_textTween.IsActive()) {
        _textTween.Kill();
        _textTween = {};
        if (_curTalkIdx >= 0 && _curTalkIdx < count) {
            if (talkContent) talkContent->SetKey(_curTalks[static_cast<size_t>(_curTalkIdx)]);
            if (nextTalkBtn) nextTalkBtn->SetInteractable(true);
            if (nextTalkObj) nextTalkObj->SetActive(_curTalkIdx < count - 1);
        }
        return;
    }
    // Turned off before moving on, so that a quick double tap does not skip a line.
    if (nextTalkBtn) nextTalkBtn->SetInteractable(false);
    _curTalkIdx += 1;
    // With three lines the index goes from 2 to 3 on the last tap, fails this test and ends the
    // dialogue.
    if (_curTalkIdx >= 0 && _curTalkIdx < count) {
        _showTalkCoroutine = StartCoroutine(ShowTalkContent(0));
        return;
    }
    if (_talkType == kEndTalk)
        FinishEndTalk();
    else if (_talkType == kOpeningTalk)
        FinishStartTalk();
}

// Ends the dialogue from any line through the same finishes as the last tap; their _isFinished
// test makes a repeated press harmless.
void HelpGameSceneUI::OnSkipTalkBtnClick() {
    if (_talkType == kEndTalk)
        FinishEndTalk();
    else if (_talkType == kOpeningTalk)
        FinishStartTalk();
}

namespace {

// What both finishes do first: the typing stops and the typed text empties.
void StopTyping(HelpGameSceneUI& screen) {
    // Read by the delayed opening and by ShowTalkContent after its waits, so neither starts typing
    // again once the dialogue has ended.
    screen._isFinished = true;
    screen._textTween.Kill();
    screen._textTween = {};
    // A coroutine may still be waiting before its line, with no tween to kill yet, so both have to
    // be stopped.
    if (screen._showTalkCoroutine) screen.StopCoroutine(screen._showTalkCoroutine);
    screen._showTalkCoroutine = {};
    EmptyText(screen.talkContent.get());
}

// The panel's clean-up once its back animation has run.
void ClosePanel(HelpGameSceneUI& screen) {
    screen._textTween.Kill();
    screen._textTween = {};
    SetActive(screen.talkObj.get(), false);
    EmptyText(screen.talkContentTemp.get());
    // Back to closed, so that the next OpenTalk plays the opening animation again.
    screen._talkAnimState = 0;
}

}  // namespace

// Ends the opening dialogue: the screen's own animation comes back during the closing, and the
// decorations appear once the panel is gone.
void HelpGameSceneUI::FinishStartTalk() {
    if (_isFinished) return;
    StopTyping(*this);
    if (talkAnim && _talkAnimState != 2) {
        DelayTimeToDo(kTalkResumeShowDelay, [this] {
            // Tested when the delay is over, not before, as something else may have brought the
            // screen back by then.
            if (animator && animState() != 1) {
                SetAnimState(1);
                animator->SetTrigger(kShowTrigger);
            }
        });
        _talkAnimState = 2;
        talkAnim->SetTrigger(kBackTrigger);
        ScaleSceneRoot(sceneRoot.get(), 1.0f, kTalkZoomSeconds);
    }
    DelayTimeToDo(kTalkCloseSeconds, [this] {
        ClosePanel(*this);
        ShowDecorations();
    });
    // Cleared at once while the panel is still closing. A late tap raises the index from -1 to 0,
    // finds no lines and returns at the _isFinished test.
    _curTalks.clear();
    _curTalkIdx = -1;
    // Lets ShowTalk open the same scene's dialogue again.
    _curTalkId = -1;
}

void HelpGameSceneUI::FinishEndTalk() {
    if (_isFinished) return;
    StopTyping(*this);
    if (talkAnim && _talkAnimState != 2) {
        _talkAnimState = 2;
        talkAnim->SetTrigger(kBackTrigger);
        ScaleSceneRoot(sceneRoot.get(), 1.0f, kTalkZoomSeconds);
    }
    DelayTimeToDo(kTalkCloseSeconds, [this] { ClosePanel(*this); });
    _curTalks.clear();
    _curTalkIdx = -1;
    // Counted from now, not from the end of the closing above: the two delays run side by side.
    DelayTimeToDo(kPhotoAfterEndTalk, [this] { ShowPhotograph(); });
}

// Puts the panel and the scene's zoom back at once, without animations and without the steps that
// follow a finished dialogue.
void HelpGameSceneUI::ResetTalks() {
    _textTween.Kill();
    _textTween = {};
    SetActive(talkObj.get(), false);
    if (sceneRoot) {
        // A zoom still running would overwrite the scale set next.
        engine::Tween::Kill(sceneRoot.get());
        sceneRoot->SetLocalScale({1, 1, 0});
    }
    _curTalks.clear();
    _curTalkIdx = -1;
    _talkAnimState = 0;
    EmptyText(talkContent.get());
}

// Speaks through the first listed talk that is visible. For a TalkId of 3|7 it tries 3, then 7 if
// 3 is missing or hidden.
void HelpGameSceneUI::ShowBubbleTalk(int decorationid) {
    if (!decorateManager) return;
    const DecorationTaskVo* vo = DecorationTaskCFG::getVo(decorationid);
    if (!vo || vo->Dialog.empty()) return;
    ListCache::List<int> ids = StrU::Split_Str2IntVec(vo->TalkId, "|", 0);
    bool served = false;
    for (int id : *ids) {
        auto found = decorateManager->talkDic.find(id);
        HGSceneTalk* talk = found != decorateManager->talkDic.end() ? found->second.get() : nullptr;
        if (talk && talk->gameObject()->activeInHierarchy()) {
            talk->ShowSpecialContent(vo->Dialog);
            served = true;
            break;
        }
        // The search goes on in either case; only the reason for passing over an id is logged, and
        // only in debug mode.
        if (!AppConst::DebugMode) continue;
        if (talk)
            LogUtility::LogError(Format("decorationid:{0} 找到的对话对象处于隐藏状态 TalkId:{1}", decorationid, id));
        else
            LogUtility::LogError(Format("decorationid:{0} 存在展示气泡聊天错误配置： TalkId:{1}", decorationid, id));
    }
    // Returned ahead of the early exit, so the pooled list goes back whether or not a talk was
    // found.
    ListCache::RecycleList(std::move(ids));
    if (served) return;
    if (AppConst::DebugMode) LogUtility::LogError(Format("decorationid:{0}找不到对话 TalkId:{1}", decorationid, vo->TalkId));
    // The fallback looks at the first talk in the list alone, hidden or not; an empty list shows
    // nothing.
    for (const engine::Ref<HGSceneTalk>& first : decorateManager->talkList) {
        if (first) first->ShowSpecialContent(vo->Dialog);
        break;
    }
}

// Picks among the visible talks only, and does nothing when there are none.
void HelpGameSceneUI::RandomClickTalk() {
    if (!decorateManager) return;
    const std::vector<engine::Ref<HGSceneTalk>>& talks = decorateManager->talkList;
    ListCache::List<int> shown = ListCache::GetFreeIntList(kRandomTalkCapacity);
    for (size_t i = 0; i < talks.size(); ++i)
        if (talks[i] && talks[i]->gameObject()->activeInHierarchy()) shown->push_back(static_cast<int>(i));
    if (!shown->empty()) {
        // The draw is a place in shown, and the value there is a place in talks: with shown
        // holding 1 and 4, a draw of 1 picks talk 4.
        const int pick = (*shown)[static_cast<size_t>(RandomU::RangeInt(0, static_cast<int>(shown->size())))];
        HGSceneTalk* talk = talks[static_cast<size_t>(pick)].get();
        // Runs the talk's own click action, so a random talk behaves as if it had been tapped.
        if (talk->clickBtn && talk->clickBtn->clickAction) talk->clickBtn->clickAction();
    }
    ListCache::RecycleList(std::move(shown));
}

}  // namespace tessavel
