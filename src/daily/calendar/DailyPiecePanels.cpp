/*
 * Runs two popups for a picture uncovered piece by piece: one celebrates a new piece, the other
 * shows the picture so far. OnPieceData stores the data, sets the masks, requests the picture and
 * starts the entrance together with a set of timers. A timer later sets _canClose, which TryClose
 * needs before CloseWithAnim may play and end in ClosePanel. The last piece takes another path:
 * _canClose stays false and Finale closes the panel by itself. Delayed steps hold a Ref to the
 * panel and test it, as it may be gone by then.
 */
#include "daily/calendar/DailyPiecePanels.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "daily/calendar/CalendarRules.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

using engine::Ease;
using engine::Tween;

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// The object is switched on before its animation is set, and the animation plays once on track 0
// without looping.
void PlayActive(engine::SkeletonGraphic* skeleton) {
    if (!skeleton) return;
    skeleton->gameObject()->SetActive(true);
    skeleton->AnimationState().SetAnimation(0, DailyPiecePanelBase::kActive, false);
}

}  // namespace

// ---- Both panels -----------------------------------------------------------------------------------

void DailyPiecePanelBase::OnEnable() {
    // Listens only while enabled. A registration added here needs its twin in OnDisable, or the
    // event manager keeps calling a disabled panel.
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::DailyGetDailyPieceData, this, &DailyPiecePanelBase::OnData);
    e.RegisterEvent(EventName::TextureLoadSuccess, this, &DailyPiecePanelBase::OnTextureLoadSuccess);
}

void DailyPiecePanelBase::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::DailyGetDailyPieceData, this, &DailyPiecePanelBase::OnData);
    e.UnRegisterEvent(EventName::TextureLoadSuccess, this, &DailyPiecePanelBase::OnTextureLoadSuccess);
}

void DailyPiecePanelBase::OnDestroy() {
    // The callback is moved to a local and run last, after the picture is released and the base
    // class has finished, so whatever it opens next does not overlap this panel's teardown.
    Action closed = std::move(CloseCallback);
    CloseCallback = nullptr;
    DestroyTexture();
    UIPanel::OnDestroy();
    if (closed) closed();
}

void DailyPiecePanelBase::TryClose() {
    // A tap that comes too early is dropped, not remembered; the player has to tap again.
    if (_canClose) CloseWithAnim();
}

void DailyPiecePanelBase::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    // The event reports any loaded texture, so the path is matched against this level's little
    // picture. The pointer form of any_cast gives null on another payload type instead of
    // throwing, and LevelId 0 means no data has come yet.
    if (!path || _dailyGetDailyPieceData.LevelId == 0 ||
        !LevelPictureSlot::IsLittlePicture(_dailyGetDailyPieceData.LevelId, *path))
        return;
    // Fades in only when nothing is shown yet; a picture already on screen is updated without a
    // fade.
    UpdateImage(!_picture.shown());
}

// Start values are set at once and the tweens follow with delays, so no part is visible before its
// turn: background at 0 s, title at 0.1, icon at 0.3, tip at 0.5. With `over` the tip is set to
// alpha 0 and gets no tween, so it stays hidden.
void DailyPiecePanelBase::PlayEntranceAnimation(bool over) {
    engine::GameObject* link = gameObject();
    if (_p.bgCanvasGroup) {
        _p.bgCanvasGroup->SetAlpha(0);
        Tween::DOFade(_p.bgCanvasGroup, 1.0f, 0.3f).SetLink(link);
    }
    if (_p.titleCanvasGroup) {
        _p.titleCanvasGroup->SetAlpha(0);
        Tween::DOFade(_p.titleCanvasGroup, 1.0f, 0.2f).SetDelay(0.1f).SetLink(link);
    }
    if (_p.tittleRoot) {
        _p.tittleRoot->SetLocalScale({0, 0, 1});
        Tween::DOScale(_p.tittleRoot, 1.0f, 0.2f).SetDelay(0.1f).SetLink(link);
    }
    if (_p.iconRoot) {
        _p.iconRoot->SetLocalScale({0, 0, 1});
        Tween::DOScale(_p.iconRoot, 1.0f, 0.2f).SetDelay(0.3f).SetEase(Ease::OutBack).SetLink(link);
    }
    if (_p.tipCanvasGroup) {
        _p.tipCanvasGroup->SetAlpha(0);
        if (!over) Tween::DOFade(_p.tipCanvasGroup, 1.0f, 0.5f).SetDelay(0.5f).SetLink(link);
    }
}

void DailyPiecePanelBase::UpdateImage(bool withFade) {
    _picture.Update(_dailyGetDailyPieceData.LevelId, withFade, {_p.iconImage, _p.bgDarkCanvasGroup, nullptr});
}

void DailyPiecePanelBase::DestroyTexture() {
    // Gets the same image and dark cover as UpdateImage, so what was filled there is what gets
    // released.
    _picture.Release({_p.iconImage, _p.bgDarkCanvasGroup, nullptr});
}

void DailyPiecePanelBase::ClosePanel() {
    // Without a panel name there is nothing for the UI manager to remove by, so the object
    // destroys itself.
    if (panelName().empty())
        engine::Destroy(gameObject());
    else
        UIManager::Instance().RemovePanel(panelName(), {}, false);
}

// ---- A new piece -------------------------------------------------------------------------------------

void DailyGetDailyPieceUIPanel::Start() {
    if (_v.bgBtn) AddButtonClick(_v.bgBtn, [this] { TryClose(); });
    if (_v.labelRectMask2d) _labelPadding = _v.labelRectMask2d->padding().z;
}

void DailyGetDailyPieceUIPanel::OnPieceData(const DailyGetDailyPieceData& data) {
    _dailyGetDailyPieceData = data;
    const int p = data.PieceCount;
    const int n = static_cast<int>(_p.masks.size());
    const bool end = n == p;
    _finale = end;
    // Masks from the new piece onward stay on. With 6 masks and PieceCount 3, masks 0 and 1 go off
    // and 2 to 5 stay; mask 2, the new piece, is lifted by the timer below.
    for (int i = 0; i < n; ++i)
        if (_p.masks[size_t(i)]) _p.masks[size_t(i)]->gameObject()->SetActive(i >= p - 1);
    if (_v.tipText) _v.tipText->SetText(std::to_string(p) + "/" + std::to_string(n));
    UpdateImage(false);
    PlayEntranceAnimation(end);
    // Data may arrive before Start has read the padding, so it is read here too, and the larger
    // value wins so that a narrower one cannot replace the full width.
    if (_v.labelRectMask2d) {
        engine::Vector4 pad = _v.labelRectMask2d->padding();
        _labelPadding = std::max(_labelPadding, pad.z);
    }
    // The count starts at 1 and the lists at 0. A count of 0 gives -1, and with no matching entry
    // `place` stays null: the piece then plays where the template put it.
    const int index = p - 1;
    engine::RectTransform* place =
        index >= 0 && index < static_cast<int>(_v.positions.size()) ? _v.positions[size_t(index)] : nullptr;
    engine::Ref<DailyGetDailyPieceUIPanel> self = this;
    DelayToDo(kPieceAt, [self, index, place] {
        if (!self) return;
        // The mask goes in the same step that starts the piece's animation, so the gap is not seen
        // uncovered beforehand.
        if (index >= 0 && index < static_cast<int>(self->_p.masks.size()) && self->_p.masks[size_t(index)])
            self->_p.masks[size_t(index)]->gameObject()->SetActive(false);
        if (engine::SkeletonGraphic* piece = self->_v.pieceSkeletonGraphic) {
            if (place) {
                piece->transform()->SetLocalPosition(place->localPosition());
                piece->transform()->SetLocalRotation(place->localRotation());
            }
            PlayActive(piece);
        }
    });
    DelayToDo(kSoundAt, [] { UiServices::Instance().PlaySound(kPieceSound); });
    // The particle takes over at the spot where the piece's animation is hidden. It copies only
    // the position, not the rotation.
    DelayToDo(kCanCloseAt, [self, end, place] {
        if (!self) return;
        Show(self->_v.pieceSkeletonGraphic, false);
        if (engine::RectTransform* particle = self->_v.pieceParticle) {
            if (place) particle->SetLocalPosition(place->localPosition());
            particle->gameObject()->SetActive(true);
        }
        // On the last piece taps stay blocked, since the finale does the closing and a tap would
        // cut it short.
        if (!end) self->_canClose = true;
    });
    if (end) Finale();
}

// The steps are separate timers all counted from this call, not a chain, so changing one constant
// moves only its own step and can alter the order.
void DailyGetDailyPieceUIPanel::Finale() {
    engine::Ref<DailyGetDailyPieceUIPanel> self = this;
    DelayToDo(kLabelAt, [self] {
        if (self) self->PlayLabelAnim({});
    });
    DelayToDo(kHeartAt, [self] {
        if (self) PlayActive(self->_v.heardSkeletonGraphic);
    });
    DelayToDo(kHeartParticleAt, [self] {
        if (!self) return;
        Show(self->_v.heardParticle, true);
        if (self->_p.titleCanvasGroup)
            Tween::DOFade(self->_p.titleCanvasGroup, 0.0f, 0.2f).SetDelay(0.1f).SetLink(self->gameObject());
    });
    // The picture swells to 1.2 and back in two halves of 0.5 s. The second tween starts from the
    // first one's end, so the transform is held in a Ref and tested again.
    DelayToDo(kBorderAt, [self] {
        if (!self) return;
        PlayActive(self->_v.borderSkeletonGraphic);
        if (engine::CanvasGroup* group = self->_p.iconRootCanvasGroup) {
            engine::Transform* t = group->transform();
            engine::Ref<engine::Transform> held = t;
            Tween::DOScale(t, 1.2f, 0.5f).SetLink(self->gameObject()).OnComplete([held] {
                if (held) Tween::DOScale(held.get(), 1.0f, 0.5f).SetLink(held->gameObject());
            });
        }
    });
    // The outline is gone after 0.45 + 0.3 = 0.75 s, the rest after 0.5 + 0.5 = 1 s. The panel is
    // removed when the icon group's fade ends; without that group a 1 s timer closes it at the
    // same moment.
    DelayToDo(kFadeAt, [self] {
        if (!self) return;
        engine::GameObject* link = self->gameObject();
        if (CircleOutline* outline = self->_v.labelOutLine)
            GameTools::PlayCircleOutlineFadeAnim(outline, 0.0f, 0.3f).SetDelay(0.45f).SetLink(link);
        for (engine::SkeletonGraphic* s : {self->_v.labelSkeletonGraphic, self->_v.borderSkeletonGraphic})
            if (s) Tween::DOColor(s, engine::Color{1, 1, 1, 0}, 0.5f).SetDelay(0.5f).SetLink(link);
        if (self->_p.bgCanvasGroup) Tween::DOFade(self->_p.bgCanvasGroup, 0.0f, 0.5f).SetDelay(0.5f).SetLink(link);
        if (engine::CanvasGroup* group = self->_p.iconRootCanvasGroup) {
            Tween::DOFade(group, 0.0f, 0.5f).SetDelay(0.5f).SetLink(link).OnComplete([self] {
                if (self) self->ClosePanel();
            });
        } else {
            self->DelayToDo(1.0f, [self] {
                if (self) self->ClosePanel();
            });
        }
    });
}

// The callback runs on both paths, at once when there is no mask to wipe, so a caller waiting for
// it is not left hanging. It may be empty, as in Finale.
void DailyGetDailyPieceUIPanel::PlayLabelAnim(std::function<void()> callback) {
    PlayActive(_v.labelSkeletonGraphic);
    engine::RectMask2D* mask = _v.labelRectMask2d;
    if (!mask) {
        if (callback) callback();
        return;
    }
    // The label is wiped in from the left: its right padding goes from the template's to 0.
    engine::Vector4 pad = mask->padding();
    // Put back to the full width first, so the wipe starts from a covered label whatever the
    // padding is now.
    pad.z = _labelPadding;
    mask->SetPadding(pad);
    engine::Ref<engine::RectMask2D> held = mask;
    Tween::To([held](float z) {
                  if (!held) return;
                  // Read anew on each step so that only the right side changes and the other three
                  // keep their values.
                  engine::Vector4 p = held->padding();
                  p.z = z;
                  held->SetPadding(p);
              },
              _labelPadding, 0.0f, 0.2f)
        .SetEase(Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([callback] {
            if (callback) callback();
        });
}

// _closing lets the animation start only once, and clearing _canClose makes further taps stop in
// TryClose. All three tweens last 0.2 s, so removing the panel at the end of the icon's shrink
// cuts off neither fade. Without the icon group the panel goes at once.
void DailyGetDailyPieceUIPanel::CloseWithAnim() {
    if (_closing) return;
    _closing = true;
    _canClose = false;
    engine::GameObject* link = gameObject();
    if (_p.titleCanvasGroup) Tween::DOFade(_p.titleCanvasGroup, 0.0f, 0.2f).SetLink(link);
    if (_p.bgCanvasGroup) Tween::DOFade(_p.bgCanvasGroup, 0.0f, 0.2f).SetLink(link);
    engine::Ref<DailyGetDailyPieceUIPanel> self = this;
    if (engine::CanvasGroup* group = _p.iconRootCanvasGroup) {
        Tween::DOScale(group->transform(), 0.0f, 0.2f).SetEase(Ease::InBack).SetLink(link).OnComplete([self] {
            if (self) self->ClosePanel();
        });
    } else {
        ClosePanel();
    }
}

// ---- The picture shown -------------------------------------------------------------------------------

void DailyShowPieceUIPanel::Start() {
    if (_v.closeBtn) AddButtonClick(_v.closeBtn, [this] { TryClose(); });
}

void DailyShowPieceUIPanel::OnPieceData(const DailyGetDailyPieceData& data) {
    _dailyGetDailyPieceData = data;
    const int p = data.PieceCount;
    const int n = static_cast<int>(_p.masks.size());
    // Here a mask stays on only when its index is above PieceCount. With 6 masks, a value of 2
    // clears masks 0 to 2 and leaves 3 to 5, and a value of 5 clears them all, which is the full
    // case tested below.
    for (int i = 0; i < n; ++i)
        if (_p.masks[size_t(i)]) _p.masks[size_t(i)]->gameObject()->SetActive(i > p);
    LocalizationManager& texts = LocalizationManager::Instance();
    auto* localized = _v.tipText ? _v.tipText->gameObject()->GetComponent<LocalizationText>() : nullptr;
    if (p == n - 1) {
        // Every mark reached: the picture's own name above it, no title.
        Show(_p.tittleRoot, false);
        // The other-levels table holds only picture rows.
        const auto* level = static_cast<const LevelInfoOtherData*>(
            GameDataManager::Instance().GetLevelInfoData(LevelType::Others, data.LevelId));
        // Key 0 means there is no name, either because the level row was not found or because it
        // has none; plain text is then left empty.
        const int key = level ? level->LocalizationKey : 0;
        if (localized)
            localized->SetKey(key);
        else if (_v.tipText)
            _v.tipText->SetText(key ? texts.GetLocalizationString(key) : std::string());
        // The raise is added to the current position, so the icon and the text move up by the same
        // amount from where the template placed them.
        for (engine::Transform* t : {static_cast<engine::Transform*>(_p.iconRoot),
                                     _v.tipText ? _v.tipText->transform() : nullptr})
            if (t) t->SetLocalPosition(t->localPosition() + engine::Vector3{0, kAllPiecesRaise, 0});
    } else if (_v.tipText) {
        const int nameKey = calendar::MonthPictureNameKey(data.Year, data.Month);
        const std::string name = nameKey ? texts.GetLocalizationString(nameKey) : std::string();
        // The tip is built from a format and the month picture's name, which no single key can
        // give, so the component's key is cleared before the text is set.
        if (localized) localized->SetKey(0);
        _v.tipText->SetText(Format(texts.GetLocalizationString(kTipKey), name));
        if (localized) localized->UpdateArabic();
    }
    UpdateImage(false);
    engine::Ref<DailyShowPieceUIPanel> self = this;
    DelayToDo(kCanCloseAt, [self] {
        // The _closing test keeps a late timer from allowing taps again once the panel is on its
        // way out.
        if (self && !self->_closing) self->_canClose = true;
    });
    PlayEntranceAnimation(n == p);
}

// Beyond what the new-piece panel does, the tip and the text outlines fade here too, each with its
// own 0.2 s tween, so they finish together with the icon's shrink, whose end removes the panel.
void DailyShowPieceUIPanel::CloseWithAnim() {
    if (_closing) return;
    _closing = true;
    _canClose = false;
    engine::GameObject* link = gameObject();
    if (_p.titleCanvasGroup) Tween::DOFade(_p.titleCanvasGroup, 0.0f, 0.2f).SetLink(link);
    // Only the alpha is changed, so the outline keeps its hue while fading. The `true` includes
    // inactive children, which matters because the title is switched off when the picture is full.
    if (_p.tittleRoot)
        if (auto* outline = _p.tittleRoot->gameObject()->GetComponentInChildren<CircleOutline>(true)) {
            engine::Color c = outline->effectColor();
            c.a = 0;
            GameTools::PlayCircleOutlineColorAnim(outline, c, 0.2f).SetLink(link);
        }
    if (_p.bgCanvasGroup) Tween::DOFade(_p.bgCanvasGroup, 0.0f, 0.2f).SetLink(link);
    if (_p.tipCanvasGroup) Tween::DOFade(_p.tipCanvasGroup, 0.0f, 0.2f).SetLink(link);
    if (_v.tipText)
        if (auto* outline = _v.tipText->gameObject()->GetComponent<CircleOutline>())
            GameTools::PlayCircleOutlineFadeAnim(outline, 0.0f, 0.2f).SetLink(link);
    engine::Ref<DailyShowPieceUIPanel> self = this;
    if (engine::CanvasGroup* group = _p.iconRootCanvasGroup) {
        Tween::DOScale(group->transform(), 0.0f, 0.2f).SetEase(Ease::InBack).SetLink(link).OnComplete([self] {
            if (self) self->ClosePanel();
        });
    } else {
        ClosePanel();
    }
}

}  // namespace tessavel
