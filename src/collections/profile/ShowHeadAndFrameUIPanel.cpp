/*
 * Waits for one event with an avatar or a frame, loads its sprite by id, sets up the images for
 * that kind and tweens the groups in. OnData does the choosing and the layout, then hands over to
 * BuyOver, which raises and fades in what OnData lowered and hid. DoCloseAnim, reached from the
 * button and the back key, shrinks _headRoot and removes the panel at the end of that tween. The
 * loaded sprite is held in _spriteHandle until OnDestroy.
 */
#include "collections/profile/ShowHeadAndFrameUIPanel.h"

#include "collections/profile/ProfileRules.h"
#include "collections/profile/ProfileServices.h"
#include "collections/profile/RewardShowRules.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

using engine::Tween;

constexpr float kRise = 100.0f;

void MoveBy(engine::Transform* t, float dy) {
    if (t) t->SetLocalPosition(t->localPosition() + engine::Vector3{0, dy, 0});
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void ShowHeadAndFrameUIPanel::Start() {
    UIPanel::Start();
    if (_confirmBtn) AddButtonClick(_confirmBtn.get(), [this] { DoCloseAnim(); });
}

void ShowHeadAndFrameUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::ShowHeadAndFrameId, this, &ShowHeadAndFrameUIPanel::OnData);
}

void ShowHeadAndFrameUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ShowHeadAndFrameId, this, &ShowHeadAndFrameUIPanel::OnData);
    UIPanel::OnDisable();
}

void ShowHeadAndFrameUIPanel::OnDestroy() {
    GameTools::ReleaseSprite(_spriteHandle);
    Action closed = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
    if (closed) closed();
}

void ShowHeadAndFrameUIPanel::OnData(const GetHeadAndFrameData& data) {
    // _hasData lets only the first event through: _headRoot and the title are lowered from where
    // they stand, and a second event would lower them again.
    if (_hasData) return;
    _hasData = true;
    _getHeadAndFrameData = data;
    const bool head = rewardshow::IsHead(data);
    GameTools::ReleaseSprite(_spriteHandle);
    // The handle stays a member because the image goes on using the sprite; OnDestroy gives it
    // back.
    _spriteHandle =
        GameTools::GetSprite(Format(head ? rewardshow::kHeadSprite : rewardshow::kHeadFrameSprite, data.Id));
    // A load without a result, or an asset that is not a sprite, ends as a null sprite, and the
    // rest of the layout still runs.
    const auto& asset = _spriteHandle.Result();
    engine::Sprite* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    const UserData* user = GameDataManager::Instance().UserData.get();
    bool owned = false;
    if (head) {
        if (_headImage) {
            _headImage->SetSprite(sprite);
            _headImage->SetColor(engine::Color::white());
        }
        if (_headFrameImage) _headFrameImage->gameObject()->SetActive(false);
        if (_headFramePieceImage) _headFramePieceImage->gameObject()->SetActive(false);
        if (_titleText) _titleText->SetKey(rewardshow::kHeadTitleKey);
        // An absent list is passed on as null. Without user data owned stays false, so the tip
        // remains.
        owned = user && profile::FindOwned(user->HeadOwnList ? &*user->HeadOwnList : nullptr, data.Id);
    } else {
        if (_headFrameImage) {
            _headFrameImage->gameObject()->SetActive(true);
            _headFrameImage->SetSprite(sprite);
        }
        if (_headFramePieceImage) _headFramePieceImage->gameObject()->SetActive(true);
        if (_titleText) _titleText->SetKey(rewardshow::kHeadFrameTitleKey);
        owned = user && profile::FindOwned(user->HeadFrameOwnList ? &*user->HeadFrameOwnList : nullptr, data.Id);
        // The running event's colours; the data's are not read.
        const HeadFrameColours colours = ProfileServices::Instance().frameColours().RunningEventFrameColours();
        // For a frame _headImage gets no sprite here, only the plate colour, while the frame's own
        // sprite goes to _headFrameImage.
        if (_headImage) _headImage->SetColor(colours.plate);
        if (_headFramePieceImage) _headFramePieceImage->SetColor(colours.piece);
    }
    if (owned && _tipCanvasGroup) _tipCanvasGroup->gameObject()->SetActive(false);

    engine::GameObject* link = gameObject();
    if (_bgCanvasGroup) {
        _bgCanvasGroup->SetAlpha(0);
        Tween::DOFade(_bgCanvasGroup.get(), 1.0f, 0.3f).SetLink(link);
    }
    for (engine::CanvasGroup* group : {_titleCanvasGroup.get(), _tipCanvasGroup.get(), _btnTextCanvasGroup.get()})
        if (group) group->SetAlpha(0);
    if (_headParticle)
        for (engine::UIParticleSystem* p : _headParticle->GetComponentsInChildren<engine::UIParticleSystem>(true))
            p->SetScale(0);
    MoveBy(_headRoot.get(), -kRise);
    MoveBy(_titleCanvasGroup ? _titleCanvasGroup->transform() : nullptr, -kRise);
    // These two are placed outright rather than shifted: set at -100, they end at 0 after
    // BuyOver's rise of 100.
    for (engine::CanvasGroup* group : {_tipCanvasGroup.get(), _btnTextCanvasGroup.get()})
        if (engine::RectTransform* rt = RectOf(group)) rt->SetAnchoredPosition({0, -kRise});
    BuyOver();
}

void ShowHeadAndFrameUIPanel::BuyOver() {
    engine::GameObject* link = gameObject();
    if (_headRoot) Tween::DOLocalMoveY(_headRoot.get(), _headRoot->localPosition().y + kRise, 0.5f).SetLink(link);
    auto rise = [link](engine::CanvasGroup* group, float delay) {
        if (!group) return;
        Tween::DOFade(group, 1.0f, 0.5f).SetDelay(delay).SetLink(link);
        engine::Transform* t = group->transform();
        Tween::DOLocalMoveY(t, t->localPosition().y + kRise, 0.3f).SetDelay(delay).SetLink(link);
    };
    // The starts are staggered by 0.05 s; the confirm button comes last at 0.6 s and settles at
    // 1.1 s.
    rise(_titleCanvasGroup.get(), 0.4f);
    rise(_tipCanvasGroup.get(), 0.45f);
    rise(_btnTextCanvasGroup.get(), 0.5f);
    // An absolute goal, unlike the rises: the button ends at (0, -11, 0) from wherever it was
    // built.
    if (_confirmBtn) Tween::DOLocalMove(_confirmBtn->transform(), {0, -11, 0}, 0.5f).SetDelay(0.6f).SetLink(link);
}

void ShowHeadAndFrameUIPanel::DoCloseAnim() {
    if (_inAnim) return;
    _inAnim = true;
    engine::GameObject* link = gameObject();
    engine::Ref<ShowHeadAndFrameUIPanel> self = this;
    auto remove = [self] {
        if (!self) return;
        // A panel that carries no name has nothing to give RemovePanel, so its object is destroyed
        // directly.
        if (self->panelName().empty())
            engine::Destroy(self->gameObject());
        else
            UIManager::Instance().RemovePanel(self->panelName(), {}, true);
    };
    // Removal hangs on the end of the scale at 0.3 s, by which time the 0.2 s fades below are
    // over. With no _headRoot there is no tween to wait for and the panel goes at once.
    if (_headRoot) {
        Tween::Kill(_headRoot.get());
        Tween::DOScale(_headRoot.get(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(link).OnComplete(remove);
    } else {
        remove();
    }
    for (engine::CanvasGroup* group : {_titleCanvasGroup.get(), _tipCanvasGroup.get(), _btnTextCanvasGroup.get()})
        if (group) Tween::DOFade(group, 0.0f, 0.2f).SetLink(link);
}

}  // namespace tessavel
