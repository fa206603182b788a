/*
 * Presents one newly given avatar or frame, from the data event through the entrance and the
 * player's choice to the panel's removal. OnData takes a single item, grants it and starts the
 * entrance; ClosePanel then runs a timed chain of tweens and delays that ends in Finish, where the
 * choice is written and control goes back to the opener. The later steps share _chosen, the button
 * that stays on screen during the close, and _pulsing, which tells that its bubble animation still
 * has to be stopped. Delayed steps hold a Ref to the panel and test it, since the panel may be
 * gone when they run.
 */
#include "collections/profile/GetHeadAndFrameUIPanel.h"

#include <string>

#include "collections/profile/RewardShowRules.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

using engine::Ease;
using engine::Tween;

constexpr float kStep = 0.2f;
constexpr float kItemScale = 1.4f;
constexpr float kLightScale = 4.5f;
// The particles' scale as the layout counts it: the effect at its full size.
constexpr float kParticleScale = 300.0f;

// Turns a layout scale into the effect's own: 300 gives 1, 150 gives 0.5 and 0 gives 0. The tween
// in PlayEntrance calls this on each update, so the null test also covers an effect destroyed
// halfway.
void SetParticleScale(engine::GameObject* root, float scale) {
    if (!root) return;
    for (engine::UIParticleSystem* p : root->GetComponentsInChildren<engine::UIParticleSystem>(true))
        p->SetScale(scale / kParticleScale);
}

bool High() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

}  // namespace

// Both buttons lead into ClosePanel and differ only in the flag, which travels unchanged through
// the whole chain to Finish.
void GetHeadAndFrameUIPanel::Start() {
    UIPanel::Start();
    if (_useBtn) AddButtonClick(_useBtn.get(), [this] { ClosePanel(true); });
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { ClosePanel(false); });
    UiServices::Instance().PlaySound(rewardshow::kFinishSound);
}

void GetHeadAndFrameUIPanel::OnEnable() {
    UIPanel::OnEnable();
    // The handler is bound only while the panel is enabled, so the opener has to show the panel
    // before it sends the item.
    EventManager::Instance().RegisterEvent(EventName::UpdateGetHeadAndFrameData, this, &GetHeadAndFrameUIPanel::OnData);
}

void GetHeadAndFrameUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateGetHeadAndFrameData, this,
                                             &GetHeadAndFrameUIPanel::OnData);
    UIPanel::OnDisable();
}

// The panel can be destroyed in the middle of the close, before Finish has run, so a pulse that is
// still marked as running is stopped here. After Finish the flag is already false and this step is
// skipped.
void GetHeadAndFrameUIPanel::OnDestroy() {
    GameTools::ReleaseSprite(_spriteHandle);
    if (_pulsing && _chosen) GameTools::StopBubbleAnim(_chosen.get(), _bubbleAnimData, 1.0f);
    _pulsing = false;
    UIPanel::OnDestroy();
}

void GetHeadAndFrameUIPanel::OnData(const GetHeadAndFrameData& data) {
    // One item a panel: a second data event (another opener's) is not granted here.
    if (_hasData) return;
    // Set before the grant, so that an event raised while the rest of this method runs is turned
    // away as well.
    _hasData = true;
    _getHeadAndFrameData = data;
    const bool head = rewardshow::IsHead(data);
    GameTools::ReleaseSprite(_spriteHandle);
    _spriteHandle = GameTools::GetSprite(
        Format(head ? rewardshow::kHeadSprite : rewardshow::kHeadFrameSprite, data.Id));
    // The sprite below is a bare pointer into the asset this handle holds, which is why the handle
    // stays in a member until OnDestroy. A failed load, or an asset that is not a sprite, gives
    // null and the images simply receive no picture.
    const auto& asset = _spriteHandle.Result();
    engine::Sprite* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (_titleText) _titleText->SetKey(head ? rewardshow::kHeadTitleKey : rewardshow::kHeadFrameTitleKey);
    if (head) {
        if (_headImage) {
            _headImage->SetSprite(sprite);
            // A white tint leaves the avatar's own colours as they are. In the frame branch the
            // same image serves as the tinted plate behind the frame.
            _headImage->SetColor(engine::Color::white());
        }
        if (_headFrameImage) _headFrameImage->gameObject()->SetActive(false);
        if (_headFramePieceImage) _headFramePieceImage->gameObject()->SetActive(false);
    } else {
        if (_headFrameImage) {
            _headFrameImage->gameObject()->SetActive(true);
            _headFrameImage->SetSprite(sprite);
        }
        // Colours that come with the item count only when NewColor is set; otherwise both the
        // plate and the piece take the shared defaults.
        const engine::Color plate = data.NewColor ? data.FrameBgColor : rewardshow::DefaultFramePlateColour();
        const engine::Color piece = data.NewColor ? data.FramePieceColor : rewardshow::DefaultFramePieceColour();
        if (_headImage) _headImage->SetColor(plate);
        if (_headFramePieceImage) {
            _headFramePieceImage->SetColor(piece);
            _headFramePieceImage->gameObject()->SetActive(true);
        }
    }
    // The result is only kept for granted(); the entrance plays whatever it is.
    _granted = rewardshow::GrantHeadOrFrame(data);
    PlayEntrance();
}

// Puts each part at its starting alpha or scale before its tween begins, so nothing shows at full
// size for a frame. Parts missing from the layout are skipped one by one.
void GetHeadAndFrameUIPanel::PlayEntrance() {
    engine::GameObject* link = gameObject();
    if (_bgCanvasGroup) {
        _bgCanvasGroup->SetAlpha(0);
        Tween::DOFade(_bgCanvasGroup.get(), 1.0f, kStep).SetLink(link);
    }
    if (_titleCanvasGroup) {
        _titleCanvasGroup->SetAlpha(0);
        Tween::DOFade(_titleCanvasGroup.get(), 1.0f, kStep).SetLink(link);
    }
    if (_titleRoot) {
        _titleRoot->SetLocalScale({0, 0, 1});
        Tween::DOScale(_titleRoot.get(), 1.0f, kStep).SetLink(link);
    }
    if (_headRoot) {
        _headRoot->SetLocalScale({0, 0, 1});
        Tween::DOScale(_headRoot.get(), kItemScale, kStep).SetLink(link);
    }
    // The light is the fallback both for lower quality and for a layout without the particle
    // object; the two effects are not started together.
    if (High() && _headParticle) {
        _headParticle->SetActive(true);
        engine::Ref<engine::GameObject> particle = _headParticle;
        SetParticleScale(particle.get(), 0);
        Tween::To([particle](float v) { SetParticleScale(particle.get(), v); }, 0.0f, kParticleScale, kStep)
            .SetLink(link);
    } else if (_headRotateLight) {
        _headRotateLight->gameObject()->SetActive(true);
        _headRotateLight->SetLocalScale({0, 0, 1});
        Tween::DOScale(_headRotateLight.get(), kLightScale, kStep).SetLink(link);
    }
    // All three start invisible, and only those the item calls for are scaled up below. The tip
    // stays at zero for a frame, and the use button stays at zero for the first chapter avatar.
    for (engine::Transform* t : {_useBtn ? _useBtn->transform() : nullptr,
                                 _claimBtn ? _claimBtn->transform() : nullptr,
                                 static_cast<engine::Transform*>(_tipTransform.get())})
        if (t) t->SetLocalScale({0, 0, 1});

    const bool head = rewardshow::IsHead(_getHeadAndFrameData);
    if (head) {
        const int key = rewardshow::HeadCaptionKey(_getHeadAndFrameData.Id, AppConst::HeadDataList);
        // An avatar without a caption of its own (or missing from the catalogue) shows no tip.
        const bool tip = key != 0 && !LocalizationManager::Instance().GetLocalizationString(key).empty();
        if (_tipText) _tipText->SetKey(tip ? key : 0);
        if (tip && _tipTransform) Tween::DOScale(_tipTransform.get(), 1.0f, kStep).SetLink(link);
    } else if (_headRoot && _headRoot->parent()) {
        _headRoot->parent()->SetLocalPosition({0, 0, 0});
    }

    // This avatar's use button gets no scale tween and so stays at zero, while the claim button
    // moves into its place two frames later.
    if (head && _getHeadAndFrameData.Id == rewardshow::kFirstChapterHeadId) {
        _singleButton = true;
        engine::Ref<GetHeadAndFrameUIPanel> self = this;
        DelayFrameToDo(2, [self] {
            if (self) self->MakeSingleButton();
        });
    } else if (_useBtn) {
        Tween::DOScale(_useBtn->transform(), 1.0f, kStep).SetLink(link);
    }
    // Starts 0.1 late and so ends at 0.3, just after the use button has reached full size at 0.2.
    if (_claimBtn) Tween::DOScale(_claimBtn->transform(), 1.0f, kStep).SetDelay(0.1f).SetLink(link);
}

// Makes the claim button look like the use button by copying its position, sprite, tint and
// outline colour. The use button is invisible at scale zero by now, but it must still exist as the
// source of all four.
void GetHeadAndFrameUIPanel::MakeSingleButton() {
    if (_claimBtn && _useBtn) {
        _claimBtn->transform()->SetPosition(_useBtn->transform()->position());
        auto* claim = dynamic_cast<engine::Image*>(_claimBtn->targetGraphic());
        auto* use = dynamic_cast<engine::Image*>(_useBtn->targetGraphic());
        if (claim && use) {
            claim->SetSprite(use->sprite());
            claim->SetColor(use->color());
        }
        // The word keeps the use button's shadow colour.
        auto* claimShadow = _claimBtn->gameObject()->GetComponentInChildren<CircleOutline>(true);
        auto* useShadow = _useBtn->gameObject()->GetComponentInChildren<CircleOutline>(true);
        if (claimShadow && useShadow) claimShadow->SetEffectColor(useShadow->effectColor());
    }
    // Queued even when a button is missing. The saved flag goes with the queue entry, and
    // ModifyUserInfoUIPanel clears both when it opens.
    PopQueueManager::Instance().AddPopType(PopType::NewHeadGuide);
    GameDataManager& data = GameDataManager::Instance();
    if (data.FragmentData) {
        data.FragmentData->NeedShowNewHeadGuide = true;
        data.SaveFragmentData();
    }
}

// Times count from the tap: the chosen button moves until 0.5, the item flies into it from 0.6 to
// 1.1, the button pulses until 1.55 and shrinks until 1.8, when Finish runs. _inAnim is not reset,
// so the first tap decides.
void GetHeadAndFrameUIPanel::ClosePanel(bool useNow) {
    if (_inAnim) return;
    _inAnim = true;
    engine::GameObject* link = gameObject();
    if (_titleCanvasGroup) Tween::DOFade(_titleCanvasGroup.get(), 0.0f, kStep).SetLink(link);
    if (_titleCircleOutline) {
        engine::Color clear = _titleCircleOutline->effectColor();
        clear.a = 0;
        GameTools::PlayCircleOutlineColorAnim(_titleCircleOutline.get(), clear, 0.05f).SetLink(link);
    }
    if (_tipTransform) {
        // The entrance may still be scaling the tip up; without the kill two tweens would pull the
        // same scale in opposite directions.
        Tween::Kill(_tipTransform.get());
        Tween::DOScale(_tipTransform.get(), 0.0f, kStep).SetLink(link);
    }
    if (_headParticle) _headParticle->SetActive(false);
    if (_headRotateLight) _headRotateLight->gameObject()->SetActive(false);

    engine::Transform* use = _useBtn ? _useBtn->transform() : nullptr;
    engine::Transform* claim = _claimBtn ? _claimBtn->transform() : nullptr;
    // Read before either button is hidden or moved. With both present it is the midpoint, so
    // buttons at x 100 and 500 give 300; otherwise it is the one button there is, or the panel
    // itself.
    engine::Vector3 centre = use && claim ? (use->position() + claim->position()) * 0.5f
                             : use        ? use->position()
                             : claim      ? claim->position()
                                          : transform()->position();
    engine::Transform* chosen = nullptr;
    // A button the panel will move is a button the entrance may still be scaling.
    if (useNow) {
        if (claim) claim->gameObject()->SetActive(false);
        chosen = use;
        if (use) Tween::DOMove(use, centre, 0.5f).SetLink(link);
    } else {
        if (use) use->gameObject()->SetActive(false);
        chosen = claim;
        // A single button stays where it is, and the item flies to it instead of to a midpoint.
        if (_singleButton && claim)
            centre = claim->position();
        else if (claim)
            Tween::DOMove(claim, centre, 0.5f).SetLink(link);
    }
    // Kept as a Ref in the panel because the later steps read it again and have to notice a button
    // that has gone.
    _chosen = chosen;
    engine::Ref<GetHeadAndFrameUIPanel> self = this;
    DelayToDo(0.6f, [self, centre, useNow] {
        if (!self) return;
        engine::GameObject* link = self->gameObject();
        engine::RectTransform* item = self->_headRoot.get();
        // A missing item or button cuts the animation short but still goes through Finish, so the
        // choice is written and the opener's callback runs.
        if (!item) {
            self->Finish(useNow);
            return;
        }
        Tween::DOMove(item, centre, 0.5f).SetEase(Ease::InQuart).SetLink(link);
        // Has the same length and ease as the move above, so the item reaches zero size just as it
        // arrives at the button.
        Tween::DOScale(item, 0.0f, 0.5f).SetEase(Ease::InQuart).SetLink(link).OnComplete([self, useNow] {
            if (!self) return;
            engine::Transform* button = self->_chosen.get();
            if (!button) {
                self->Finish(useNow);
                return;
            }
            self->_bubbleAnimData = GameTools::PlayBubbleAnim(button, 0.0f, 1, true, 1.0f);
            self->_pulsing = true;
            self->DelayToDo(0.45f, [self, useNow] {
                if (!self) return;
                engine::GameObject* link = self->gameObject();
                if (self->_bgCanvasGroup) Tween::DOFade(self->_bgCanvasGroup.get(), 0.0f, 0.2f).SetLink(link);
                engine::Transform* button = self->_chosen.get();
                if (!button) {
                    self->Finish(useNow);
                    return;
                }
                Tween::DOScale(button, 0.0f, 0.25f).SetLink(link).OnComplete([self, useNow] {
                    if (self) self->Finish(useNow);
                });
            });
        });
    });
}

void GetHeadAndFrameUIPanel::Finish(bool useNow) {
    GameDataManager& data = GameDataManager::Instance();
    // The first chapter avatar's one button keeps it for later, whichever button it stands in for.
    if (useNow && data.UserData) {
        if (rewardshow::IsHead(_getHeadAndFrameData)) {
            data.UserData->UpdateHeadId(_getHeadAndFrameData.Id, true);
            EventManager::Instance().PostNameEvent(EventName::RefreshHead);
        } else {
            data.UserData->UpdateHeadFrameId(_getHeadAndFrameData.Id, true);
            EventManager::Instance().PostNameEvent(EventName::UpdateHeadFrameList);
        }
        data.SaveUserData(false);
    }
    if (_pulsing && _chosen) GameTools::StopBubbleAnim(_chosen.get(), _bubbleAnimData, 1.0f);
    _pulsing = false;
    // Comes after the animation is stopped, so the button stays invisible until the panel is
    // removed, whatever scale the stop leaves behind.
    if (_chosen) _chosen->SetLocalScale({0, 0, 1});
    // Taken out of the member before it is called, so a callback that leads back here cannot run a
    // second time.
    Action closed = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (closed) closed();
    // A panel without a name cannot be removed by name through the UI manager, so its object is
    // destroyed directly.
    if (panelName().empty())
        engine::Destroy(gameObject());
    else
        UIManager::Instance().RemovePanel(panelName(), {}, true);
}

}  // namespace tessavel
