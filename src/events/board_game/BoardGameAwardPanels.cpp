/*
 * Shows the two award dialogs, each running an opening, one collecting animation and a close that
 * happens once. The single award settles its data and payment first, plays the opening, and on a
 * claim takes either the item path or the coin path; both end in ClosePanel. The mini-game dialog
 * waits for its event to supply the amount, then its button starts the collecting. Flags that are
 * never cleared keep a second press or a second close from repeating the work, and tween callbacks
 * hold a Ref to the panel because it may be gone when they run.
 */
#include "events/board_game/BoardGameAwardPanels.h"

#include <string>
#include <utility>

#include "events/board_game/ChristmasManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

using engine::Tween;

namespace {

// Swells to 1.15 and back in 0.24 seconds. The running tween is killed and the scale reset first,
// so repeated pulses start from 1 instead of building on a half-finished size.
void Pulse(engine::Transform* tf) {
    if (!tf) return;
    Tween::Kill(tf);
    tf->SetLocalScale({1, 1, 1});
    engine::Sequence s = Tween::Sequence();
    s.Append(Tween::DOScale(tf, 1.15f, 0.12f));
    s.Append(Tween::DOScale(tf, 1.0f, 0.12f));
    // Makes the sequence findable by the Kill above, and by the one in WaitHideClaimBtn.
    s.SetTarget(tf);
}

// Zero scale is set at once, not when the tween starts, so the object stays hidden through the
// delay. The sequence goes into `kept` so that the panel can kill it in OnDestroy.
void ScaleIn(engine::Transform* tf, float delay, std::vector<engine::Sequence>& kept) {
    if (!tf) return;
    tf->SetLocalScale({0, 0, 0});
    engine::Sequence s = Tween::Sequence();
    s.Insert(delay, Tween::DOScale(tf, 1.0f, 0.3f));
    s.SetLink(tf->gameObject());
    kept.push_back(s);
}

}  // namespace

// ---- Single award --------------------------------------------------------------------------------

bool ChristmasSingleAwardUIPanel::HighQuality() const {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

void ChristmasSingleAwardUIPanel::Start() {
    UIPanel::Start();
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { Claim(); });
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    UiServices::Instance().PlaySound(kSound);
    if (_centerTransform) _centerTransform->SetLocalScale(engine::Vector3::one() * (UIRoot::IsLongScreen() ? 1.3f : 1.2f));
}

void ChristmasSingleAwardUIPanel::ShowPaid(int id, int count, int levelIndex) {
    // Must precede SetData, which reads the flag to decide on paying and on the coin bar's
    // starting number.
    paidByCaller_ = true;
    SetData(id, count, levelIndex);
}

// Works in a fixed order: texts, hidden starting scales, the payment, then the opening sequences.
// The coin balance has to be read before the payment changes it.
void ChristmasSingleAwardUIPanel::SetData(int id, int count, int levelIndex) {
    _awardId = id;
    _awardCount = count;
    LocalizationManager& texts = LocalizationManager::Instance();
    std::string message = texts.GetLocalizationString(kTipKey);
    // With a pass count of 30, indexes from 28 up get the second line.
    if (levelIndex >= ChristmasManager::Instance().GetPassCount() - 2) message += "\n" + texts.GetLocalizationString(kLastLevelsKey);
    if (_contentText) _contentText->SetText(message);
    if (_itemCountText) _itemCountText->SetText("+" + std::to_string(count));
    // The light also stands in when quality is high but no particle object is set.
    if (HighQuality() && _itemParticle) {
        _itemParticle->SetActive(true);
        _itemParticle->transform()->SetLocalScale({0, 0, 0});
        Tween::DOScale(_itemParticle->transform(), 250.0f, 0.3f).SetLink(_itemParticle.get());
    } else if (_itemRotateLight) {
        _itemRotateLight->gameObject()->SetActive(true);
        _itemRotateLight->SetLocalScale({0, 0, 0});
        Tween::DOScale(_itemRotateLight.get(), 5.0f, 0.3f).SetLink(_itemRotateLight->gameObject());
    }
    if (_itemIcon) _itemIcon->SetLocalScale({0, 0, 0});

    // Paid now, before the player sees anything: a close by any path keeps it.
    GameDataManager& data = GameDataManager::Instance();
    // The bar must open on the balance without this award. With 500 coins and an award of 100, an
    // unpaid award reads 500 here, before the payment below. If the caller has paid, 600 is read
    // and the next line takes off 100, giving 500 again.
    int coinsBefore = data.UserData ? data.UserData->GetItemCount(ItemType::Gold) : 0;
    if (paidByCaller_ && id == 0) coinsBefore -= count;
    // The payment branch below is skipped for a paid award, so the item's icon has to be set here.
    // A missing sprite leaves the icon as it was.
    if (paidByCaller_ && id != 0 && _icon)
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", "IconProp_" + std::to_string(id)))
            _icon->SetSprite(s);
    if (data.UserData && !paidByCaller_) {
        if (id != 0) {
            data.UserData->UpdateItemCount(static_cast<ItemType>(id), count, true, true);
            if (_icon)
                if (engine::Sprite* s =
                        SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", "IconProp_" + std::to_string(id)))
                    _icon->SetSprite(s);
        } else {
            // The coin bar and the coin tasks hear of the coins when they land.
            data.UserData->UpdateItemCount(ItemType::Gold, count, false, true);
        }
    }
    if (_coinBarScript) _coinBarScript->UpdateInitShow(coinsBefore);

    // Appended steps run one after the other: the icon grows for 0.3 seconds, then the count fades
    // in for another 0.3.
    engine::Sequence item = Tween::Sequence();
    if (_itemIcon) item.Append(Tween::DOScale(_itemIcon.get(), 1.1f, 0.3f));
    if (_itemCountText) {
        auto* group = _itemCountText->gameObject()->GetComponent<engine::CanvasGroup>();
        // The fade needs a CanvasGroup to act on, so one is added if the text has none.
        if (!group) group = _itemCountText->gameObject()->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
        item.Append(Tween::DOFade(group, 1.0f, 0.3f));
    }
    item.SetLink(gameObject());
    _totalSequenceList.push_back(item);

    // Hidden for either kind of award; only coins (id 0) fade it in at the end of this method.
    if (_coinBar) _coinBar->SetAlpha(0);
    if (_fadeBg) {
        _fadeBg->SetAlpha(0);
        engine::Sequence bg = Tween::Sequence();
        bg.Append(Tween::DOFade(_fadeBg.get(), 1.0f, 0.3f));
        bg.SetLink(gameObject());
        _totalSequenceList.push_back(bg);
    }
    // The delays stagger the opening: title at 0.2 seconds, tip at 0.3, buttons at 0.4, the last
    // one finished at 0.7.
    ScaleIn(_titleCanvasGroup ? _titleCanvasGroup->transform() : nullptr, 0.2f, _totalSequenceList);
    ScaleIn(_tipTransform.get(), 0.3f, _totalSequenceList);
    ScaleIn(_btnGroup ? _btnGroup->transform() : nullptr, 0.4f, _totalSequenceList);
    if (id == 0 && _coinBar) Tween::DOFade(_coinBar.get(), 1.0f, 0.3f).SetLink(gameObject());
}

void ChristmasSingleAwardUIPanel::Claim() {
    // Both paths set the flag and nothing clears it, so the button and the back key together give
    // one claim.
    if (_inAnim) return;
    if (_awardId != 0) PlayGetOtherAward();
    else PlayGetCoinAnim();
}

// Fades the texts, flies the icon into the claim button and closes from `arrive`. The reward
// itself was settled in SetData, so nothing here pays.
void ChristmasSingleAwardUIPanel::PlayGetOtherAward() {
    _inAnim = true;
    if (_titleCanvasGroup) Tween::DOFade(_titleCanvasGroup.get(), 0.0f, 0.5f).SetLink(gameObject());
    if (_tipTransform) Tween::DOScale(_tipTransform.get(), 0.0f, 0.5f).SetLink(gameObject());
    if (_itemParticle) _itemParticle->SetActive(false);
    if (_itemRotateLight) _itemRotateLight->gameObject()->SetActive(false);
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
    engine::Ref<ChristmasSingleAwardUIPanel> self(this);
    auto arrive = [self] {
        if (!self) return;
        if (self->_itemIcon) self->_itemIcon->gameObject()->SetActive(false);
        if (self->_claimBtn) Pulse(self->_claimBtn->transform());
        engine::Sequence out = Tween::Sequence();
        // The wait outlasts the 0.24 second pulse, so the shrink does not compete with it for the
        // button's scale. From claim to close takes 0.5 of flight, 0.5 of waiting and 0.2 of
        // shrinking: 1.2 seconds.
        out.AppendInterval(0.5f);
        if (self->_claimBtn) {
            out.Append(Tween::DOScale(self->_claimBtn->transform(), 0.2f, 0.2f));
            if (self->_btnGroup) out.Join(Tween::DOFade(self->_btnGroup.get(), 0.0f, 0.2f));
        }
        out.AppendCallback([self] {
            if (self) self->ClosePanel();
        });
        out.SetLink(self->gameObject());
        self->_totalSequenceList.push_back(out);
    };
    // With nothing to fly, or nowhere to fly to, the ending runs directly so that the panel still
    // closes.
    if (!_itemIcon || !_claimBtn) {
        arrive();
        return;
    }
    // As a child of the button, the icon reaches it by moving to local position zero.
    _itemIcon->SetParent(_claimBtn->transform(), true);
    engine::Sequence fly = Tween::Sequence();
    fly.Append(Tween::DOLocalMove(_itemIcon.get(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::InCirc));
    fly.Join(Tween::DOScale(_itemIcon.get(), 0.2f, 0.5f).SetEase(engine::Ease::InCirc));
    fly.OnComplete(arrive);
    fly.SetLink(gameObject());
    _totalSequenceList.push_back(fly);
}

// Sends the news that SetData held back for coins. Both the coin effect and ClosePanel call it,
// and the flag keeps the tasks from counting the award twice.
void ChristmasSingleAwardUIPanel::CoinsLanded() {
    if (_landed) return;
    _landed = true;
    EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
    RecordServices::Instance().coinTasks().CheckGetCoinCountTask(_awardCount);
}

void ChristmasSingleAwardUIPanel::PlayGetCoinAnim() {
    _inAnim = true;
    if (_titleCanvasGroup) Tween::DOFade(_titleCanvasGroup.get(), 0.0f, 0.5f).SetLink(gameObject());
    if (_tipTransform) Tween::DOScale(_tipTransform.get(), 0.0f, 0.5f).SetLink(gameObject());
    engine::Ref<ChristmasSingleAwardUIPanel> self(this);
    if (_coinEffect) {
        // The first callback announces the coins, the second closes the panel; they are separate
        // so the bar can react while the burst is still playing.
        _coinEffect->CoinEffectShow(
            [self] {
                if (self) self->CoinsLanded();
            },
            [self] {
                if (self) self->ClosePanel();
            },
            1.5f, 2.0f);
    }
    WaitHideClaimBtn();
    if (_itemParticle) _itemParticle->SetActive(false);
    if (_itemRotateLight) _itemRotateLight->gameObject()->SetActive(false);
    if (_itemIcon) _itemIcon->gameObject()->SetActive(false);
    if (_itemCountText) _itemCountText->gameObject()->SetActive(false);
    // Without an effect no callback would ever close the panel. ClosePanel also announces the
    // coins in that case.
    if (!_coinEffect) ClosePanel();
}

void ChristmasSingleAwardUIPanel::WaitHideClaimBtn() {
    // Stops a tween still acting on the button's scale before the group fades out.
    if (_claimBtn) Tween::Kill(_claimBtn->transform());
    if (!_btnGroup) return;
    Tween::Kill(_btnGroup.get());
    Tween::DOFade(_btnGroup.get(), 0.0f, 0.5f).SetTarget(_btnGroup.get());
    // Each shadow's effect colour is faded along with the group, from its own alpha: one at 0.5
    // goes from 0.5 to 0 in half a second, with red, green and blue unchanged.
    for (engine::Shadow* shadow : _btnGroup->gameObject()->GetComponentsInChildren<engine::Shadow>(true)) {
        engine::Color c = shadow->effectColor();
        engine::Ref<engine::Shadow> ref(shadow);
        Tween::To([ref, c](float a) {
            if (ref) ref->SetEffectColor({c.r, c.g, c.b, a});
        }, c.a, 0.0f, 0.5f)
            .SetLink(shadow->gameObject());
    }
}

void ChristmasSingleAwardUIPanel::ClosePanel() {
    if (_closed) return;
    // Set before anything is called, so a close that comes back in through the callback or the
    // removal does nothing.
    _closed = true;
    // Coins whose burst never landed still reach the bar and the tasks.
    if (_awardId == 0) CoinsLanded();
    // Moved to a local because it is called after RemovePanel, when the panel's members may no
    // longer be usable.
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
    if (close) close();
}

void ChristmasSingleAwardUIPanel::OnDestroy() {
    // Stops the kept sequences before the base teardown, so their callbacks do not fire for a
    // panel being destroyed.
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    UIPanel::OnDestroy();
}

// ---- Mini-game result ----------------------------------------------------------------------------

void MonopolyGameGetAwardUIPanel::OnEnable() {
    UIPanel::OnEnable();
    // Listens only while enabled; OnDisable must name the same event and method to undo it.
    EventManager::Instance().RegisterEvent(EventName::MonopolyGameGetAward, this, &MonopolyGameGetAwardUIPanel::OnGetAward);
}

void MonopolyGameGetAwardUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::MonopolyGameGetAward, this,
                                             &MonopolyGameGetAwardUIPanel::OnGetAward);
    UIPanel::OnDisable();
}

void MonopolyGameGetAwardUIPanel::Start() {
    UIPanel::Start();
    if (_singleBtn) AddButtonClick(_singleBtn.get(), [this] { PlayGetCoinAnim(); });
    UiServices::Instance().PlaySound(kSound);
    if (_centerTransform) _centerTransform->SetLocalScale(engine::Vector3::one() * (UIRoot::IsLongScreen() ? 1.3f : 1.2f));
}

// Stores the amount for PlayGetCoinAnim and plays the opening. An amount of 50 reads "+50", while
// title, coins, text and button grow from zero in 0.2 seconds.
void MonopolyGameGetAwardUIPanel::OnGetAward(const int& amount) {
    _willGetAward = amount;
    auto grow = [this](engine::Transform* tf) {
        if (!tf) return;
        tf->SetLocalScale({0, 0, 0});
        Tween::DOScale(tf, 1.0f, 0.2f).SetLink(gameObject());
    };
    grow(_tittleRoot.get());
    if (_getCoins) {
        _getCoins->SetText("+" + std::to_string(amount));
        _getCoins->SetFontSize(UIRoot::IsLongScreen() ? 107 : 100);
    }
    grow(_coinRoot.get());
    grow(_getCoins ? _getCoins->transform() : nullptr);
    grow(_singleBtn ? _singleBtn->transform() : nullptr);
}

void MonopolyGameGetAwardUIPanel::PlayGetCoinAnim() {
    if (_collecting) return;
    _collecting = true;
    if (_singleBtn) _singleBtn->SetInteractable(false);
    // No coins, or no event received yet, means nothing to animate: the dialog closes at once.
    if (_willGetAward < 1) {
        Close();
        return;
    }
    engine::Ref<MonopolyGameGetAwardUIPanel> self(this);
    if (_coinRoot && _singleBtn) {
        _coinRoot->SetParent(_singleBtn->transform(), true);
        engine::Sequence fly = Tween::Sequence();
        fly.Append(Tween::DOLocalMove(_coinRoot.get(), {1, 1, 1}, 0.5f).SetEase(engine::Ease::InCirc));
        fly.Join(Tween::DOScale(_coinRoot.get(), 1.0f, 0.5f).SetEase(engine::Ease::InCirc));
        fly.OnComplete([self] {
            if (!self) return;
            if (self->_coinRoot) self->_coinRoot->gameObject()->SetActive(false);
            if (self->_singleBtn) Pulse(self->_singleBtn->transform());
        });
        fly.SetLink(gameObject());
    }
    if (_particles) _particles->SetActive(false);
    if (_getCoins) _getCoins->gameObject()->SetActive(false);
    // Runs beside the flight, not after it, so the close does not depend on the coin and button
    // objects. The one second wait covers 0.5 of flight and 0.24 of pulse; the button then shrinks
    // for 0.2 and the panel closes at 1.2 seconds.
    engine::Sequence out = Tween::Sequence();
    out.AppendInterval(1.0f);
    if (_singleBtn) {
        out.Append(Tween::DOScale(_singleBtn->transform(), 0.2f, 0.2f));
        if (auto* group = _singleBtn->gameObject()->GetComponent<engine::CanvasGroup>()) out.Join(Tween::DOFade(group, 0.0f, 0.2f));
    }
    if (_fadeBg) out.Join(Tween::DOFade(_fadeBg.get(), 0.0f, 0.2f));
    out.AppendCallback([self] {
        if (self) self->Close();
    });
    out.SetLink(gameObject());
    // The title fades out.
    if (_tittleRoot) Tween::Kill(_tittleRoot.get());
    if (_titleCanvasGroup) Tween::DOFade(_titleCanvasGroup.get(), 0.0f, 0.2f).SetLink(gameObject());
    if (_titleCircleOutline) {
        engine::Ref<engine::Shadow> outline = _titleCircleOutline;
        const engine::Color c = outline->effectColor();
        // Starts from the outline's present alpha and is gone in 0.05 seconds, well before the
        // title's 0.2 second fade ends.
        Tween::To([outline, c](float a) {
            if (outline) outline->SetEffectColor({0, 0, 0, a});
        }, c.a, 0.0f, 0.05f)
            .SetLink(gameObject());
    }
}

// The callback runs here before the panel is removed, the reverse of ClosePanel above. Clearing
// the member first means it can run only once.
void MonopolyGameGetAwardUIPanel::Close() {
    if (_closed) return;
    _closed = true;
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (close) close();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void MonopolyGameGetAwardUIPanel::OnDestroy() {
    // Kills by target, since the opening tweens were not kept in a list.
    if (_tittleRoot) Tween::Kill(_tittleRoot.get());
    if (_getCoins) Tween::Kill(_getCoins->transform());
    UIPanel::OnDestroy();
}

}  // namespace tessavel
