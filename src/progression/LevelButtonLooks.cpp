/*
 * Shows a level button's state on nodes built elsewhere: one difficulty look with its text, the
 * piece and event badges, the shines and the bubble. The methods work on the references stored by
 * Assign, which therefore has to come first. A look change lends up to two looks to animated
 * holders and takes them back through PutBack; _from, _to, _steps and two flags carry its state
 * between the sequence's callbacks.
 */
#include "progression/LevelButtonLooks.h"

#include "engine/anim/ParticleSystem.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/finish/FinishServices.h"

namespace tessavel {

namespace {

// A null node is skipped, so callers can pass views that a button doesn't have.
void Show(engine::Transform* t, bool visible) {
    if (t) t->gameObject()->SetActive(visible);
}

}  // namespace

void LevelButtonLooks::Assign(const LevelButtonViews& views, const LevelButtonLookParams& params) {
    _views = views;
    _params = params;
}

engine::RectTransform* LevelButtonLooks::GetShowNode(int levelDifficulty) const {
    switch (level_button::LookOf(levelDifficulty)) {
        case level_button::LevelLook::Hard:
            return _views.hardState.get();
        case level_button::LevelLook::Middle:
            return _views.middleState.get();
        default:
            return _views.normalState.get();
    }
}

// Row indices start at 0 and shown levels at 1, so index 0 reads as level 1.
std::string LevelButtonLooks::LevelText(int levelIndex) {
    return GameTools::GetFormatStr(level_button::kLevelFormatKey, levelIndex + 1);
}

void LevelButtonLooks::ShowLook(int levelDifficulty, const std::string& levelText) {
    const level_button::LevelLook look = level_button::LookOf(levelDifficulty);
    Show(_views.normalState.get(), look == level_button::LevelLook::Normal);
    Show(_views.middleState.get(), look == level_button::LevelLook::Middle);
    Show(_views.hardState.get(), look == level_button::LevelLook::Hard);
    // Only the chosen look's text is written; the two hidden looks keep their old text until they
    // are shown through here again.
    LocalizationText* text = look == level_button::LevelLook::Hard     ? _views.hardLevelText.get()
                             : look == level_button::LevelLook::Middle ? _views.middleLevelText.get()
                                                                       : _views.normalLevelText.get();
    if (text) text->SetText(levelText, false);
}

void LevelButtonLooks::ShowNoLevel(int key) {
    Show(_views.normalState.get(), true);
    Show(_views.middleState.get(), false);
    Show(_views.hardState.get(), false);
    if (_views.normalLevelText) _views.normalLevelText->SetKey(key);
    ShowPieceReward(false);
    HideEventBadge();
}

// Hiding leaves the old text in place. Showing without an award writes "+0", since pieceAward
// defaults to 0.
void LevelButtonLooks::ShowPieceReward(bool visible, int pieceAward) {
    Show(_views.hardReward.get(), visible);
    if (visible && _views.hardRewardText)
        _views.hardRewardText->SetText(level_button::PlusText(pieceAward), false);
}

void LevelButtonLooks::ResetShines() {
    for (engine::ShineSweep* shine :
         {_views.normalShiny.get(), _views.middleShiny.get(), _views.hardShiny.get()})
        if (shine) shine->SetLocation(1.0f);
}

void LevelButtonLooks::PlayShines() {
    const std::pair<engine::RectTransform*, engine::ShineSweep*> looks[] = {
        {_views.normalState.get(), _views.normalShiny.get()},
        {_views.middleState.get(), _views.middleShiny.get()},
        {_views.hardState.get(), _views.hardShiny.get()}};
    // At most one look is normally active, but during a change two can be, and then both shines
    // play.
    for (auto [look, shine] : looks)
        if (look && shine && look->gameObject()->activeSelf()) shine->Play();
}

// Reads the node's own active flag, so a look standing in a change holder still counts as shown.
bool LevelButtonLooks::LookShown(int levelDifficulty) const {
    engine::RectTransform* look = GetShowNode(levelDifficulty);
    return look && look->gameObject()->activeSelf();
}

void LevelButtonLooks::HideEventBadge() {
    Show(_views.activityTransform.get(), false);
}

// The count text belongs to one item, yet the item images follow their flags separately: dig and
// christmas can both be set, and then both images show with the dig count.
void LevelButtonLooks::ShowEventBadge(const level_button::EventBadge& badge, int themeId) {
    if (!badge.any()) {
        HideEventBadge();
        return;
    }
    if (_views.acivityAwardCountText) _views.acivityAwardCountText->SetText(badge.countText, false);
    const ILoopMergeLooks& looks = FinishServices::Instance().loopMergeLooks();
    const IDigLooks& wandLooks = FinishServices::Instance().digLooks();
    if (badge.dig) {
        SetItemSprite(_views.wabaoImage.get(), wandLooks.WaBaoMagicSpriteKey());
        // The scale goes on the image's own transform. In the built scene the wand node is 210
        // wide, so a scale of 0.27 gives 56.7, close to the 56 of the christmas item.
        if (_views.wabaoImage)
            _views.wabaoImage->transform()->SetLocalScale(
                engine::Vector3::one() * level_button::WandScale(themeId, _params.wandScales));
    }
    if (badge.merge) SetItemSprite(_views.newMergeImage.get(), looks.MergeItemSpriteKey());
    Show(_views.wabaoImageTransform.get(), badge.dig);
    Show(_views.newMergeImageTransform.get(), badge.merge);
    Show(_views.christmasImageTransform.get(), badge.christmas);
    Show(_views.activityTransform.get(), true);
}

// An empty key or a sprite that can't be had leaves the image's present sprite in place. The
// keeper is looked up on this object first, so the one added by the scene builder is reused.
void LevelButtonLooks::SetItemSprite(engine::Image* image, const std::string& key) {
    if (!image || key.empty()) return;
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
    if (engine::Sprite* sprite = keeper->Keep(key)) image->SetSprite(sprite);
}

// A fresh snapshot on each call; nothing is cached, so a badge built from it has to be rebuilt
// when an event opens or closes.
level_button::EventState LevelButtonLooks::CurrentEventState() {
    const LevelFlowServices& flow = LevelFlowServices::Instance();
    const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
    level_button::EventState s;
    s.digOpen = flow.dig().WaBaoIsOpen();
    s.mergeOpen = flow.loopMerge().NewMergeIsOpen();
    s.christmasOpen = flow.boardGame().ChristmasIsOpen();
    s.loopId = flow.loopMerge().GetLoopActvityId();
    s.digUnlockLevel = unlocks.GetUnlockLevel(FunctionType::WaBao);
    s.mergeUnlockLevel = unlocks.GetUnlockLevel(FunctionType::NewMerge);
    s.christmasUnlockLevel = unlocks.GetUnlockLevel(FunctionType::Christmas);
    s.themeId = FinishServices::Instance().loopMergeLooks().LoopEventThemeId();
    return s;
}

void LevelButtonLooks::SetTagAnimating(bool animating) {
    if (_views.levelTag) _views.levelTag->SetEnabled(animating);
}

bool LevelButtonLooks::tagAnimating() const {
    return _views.levelTag && _views.levelTag->enabled();
}

void LevelButtonLooks::StartLookChange(engine::RectTransform* from, engine::RectTransform* to,
                                       LookChangeSteps steps) {
    // PutBack must run before _from and _to are overwritten, or the previous looks would stay in
    // the holders. The interrupted change's remaining steps are dropped without being called.
    if (_changing) {
        _change.Kill();
        PutBack();
        Show(_views.changeAnimParticle.get(), false);
        _changing = false;
    }
    _from = from;
    _to = to;
    _steps = std::move(steps);
    _changing = true;
    _putBackDone = false;
    Show(_views.changeAnimRoot.get(), true);
    if (from && _views.changeAnimPreNode) from->SetParent(_views.changeAnimPreNode.get(), false);
    // When both looks are the same node it stays in the pre holder, as a node can have only one
    // parent.
    if (to && to != from && _views.changeAnimNowNode) to->SetParent(_views.changeAnimNowNode.get(), false);
    engine::Ref<LevelButtonLooks> self(this);
    _change = engine::Tween::Sequence();
    _change.InsertCallback(level_button::kSwapAt, [self] {
        LevelButtonLooks* looks = self.get();
        if (!looks) return;
        Show(looks->_views.changeAnimParticle.get(), true);
        if (looks->_views.changeAnimParticle)
            if (auto* fx = looks->_views.changeAnimParticle->gameObject()
                               ->GetComponentInChildren<engine::ParticleSystem>())
                fx->Play();
        if (looks->_steps.swap) looks->_steps.swap();
    });
    _change.InsertCallback(level_button::kPutBackAt, [self] {
        LevelButtonLooks* looks = self.get();
        if (!looks) return;
        looks->PutBack();
        if (looks->_steps.putBack) looks->_steps.putBack();
    });
    // particleEndAt should not be earlier than kPutBackAt, because this callback clears _steps and
    // the putBack step would be lost with them.
    _change.InsertCallback(_params.particleEndAt, [self] {
        LevelButtonLooks* looks = self.get();
        if (!looks) return;
        Show(looks->_views.changeAnimParticle.get(), false);
        looks->_changing = false;
        // The state is cleared and the step moved to a local before it is called, so `end` can
        // start another change without overwriting the function that is running.
        auto end = std::move(looks->_steps.end);
        looks->_steps = {};
        if (end) end();
    });
    _change.SetLink(gameObject());
}

void LevelButtonLooks::PutBack() {
    // Between the put-back at 0.4167 s and the particle's end a change still counts as running;
    // this flag keeps an interruption in that span from moving the looks a second time.
    if (_putBackDone) return;
    _putBackDone = true;
    engine::Transform* home = _views.looksRoot.get();
    for (engine::RectTransform* look : {_from.get(), _to.get()})
        if (look && home) look->SetParent(home, false);
    for (engine::RectTransform* look :
         {_views.normalState.get(), _views.middleState.get(), _views.hardState.get()})
        if (look) look->SetLocalScale(engine::Vector3::one());
    if (_to) _to->SetAsFirstSibling();
    // Hidden only after the looks have left the holders, which sit under this root.
    Show(_views.changeAnimRoot.get(), false);
}

void LevelButtonLooks::PlayBubble() {
    if (!_views.clickBtn) return;
    _bubbleAnimData =
        GameTools::PlayBubbleAnim(_views.clickBtn->transform(), 0.0f, 1, false, _params.baseScale);
}

// Takes the scale from the caller rather than from _params, and uses the data saved by the last
// PlayBubble.
void LevelButtonLooks::StopBubble(float baseScale) {
    if (_views.clickBtn) GameTools::StopBubbleAnim(_views.clickBtn->transform(), _bubbleAnimData, baseScale);
    _bubbleAnimData = {};
}

void LevelButtonLooks::OnDestroy() {
    // Stops pending callbacks; the looks are not put back and no remaining step is called.
    _change.Kill();
}

}  // namespace tessavel
