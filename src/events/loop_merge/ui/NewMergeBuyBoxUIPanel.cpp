/*
 * Runs the box shop on screen: the panel, and the pack cards its carousel shows. Start reads the
 * theme, dresses the panel, loads one template per pack and gives itself to the list as data
 * source; the list then asks it for cells, and GetCellView sets up a new card or refreshes a used
 * one. Update polls for a video and moves the carousel to the card a drag or dot tap chose. A
 * video's reward arrives as an event, which OnVideoReward turns into a box. Pictures loaded by key
 * are noted in _sprites and released on destruction.
 */
#include "events/loop_merge/ui/NewMergeBuyBoxUIPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/const/AppConst.h"
#include "base/data/ItemType.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeBoxGrants.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "engine/core/Time.h"
#include "gamedata/game/GameDataManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/PageDot.h"
#include "level/launch/LaunchServices.h"
#include "progression/CompAllLevelGamePlayManager.h"

namespace tessavel {

namespace shop = newmergeshop;

namespace {

constexpr const char* kFolder = "Assets/Textures/Texture/NewMerge/";
constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kGetSound = "SoundCommon/FinishGetCoin";
constexpr const char* kVideoPoint = "free_event";
constexpr float kShineFirst = 0.5f;
constexpr float kShineEvery = 5.0f;
constexpr float kGlideSeconds = 0.25f;
constexpr const char* kCdInvoke = "UpdateCDTime";

// The key travels with the asset because ReleaseAll needs it to give the load back. An asset that
// is not a sprite is released on the spot and counts as missing; the pair then holds a null asset,
// which ReleaseAll skips.
std::pair<std::string, std::shared_ptr<engine::Asset>> LoadSprite(const std::string& key) {
    auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    if (asset && !dynamic_cast<engine::Sprite*>(asset->object())) {
        engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        asset.reset();
    }
    if (!asset) LogUtility::LogWarning("NewMergeBuyBox: missing picture " + key);
    return {key, std::move(asset)};
}

void ReleaseAll(std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& sprites) {
    for (auto& [key, asset] : sprites)
        if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
    sprites.clear();
}

int GiftCount(const std::string& pack, ItemType type) {
    const auto tier = AppConst::NewMergeGiftMap.find(shop::PackTier(pack));
    if (tier == AppConst::NewMergeGiftMap.end()) return 0;
    const auto it = tier->second.find(type);
    return it == tier->second.end() ? 0 : it->second;
}

// The pack's product and the one whose price it is set against (none for the starter pack).
std::pair<LoopActivityThemeAssets::MergeIapTier, std::optional<LoopActivityThemeAssets::MergeIapTier>> Tiers(
    const std::string& pack) {
    using T = LoopActivityThemeAssets::MergeIapTier;
    if (pack == shop::kUltimatePack) return {T::Item3, T::Item3Pre};
    if (pack == shop::kDeluxePack) return {T::Item2, T::Item2Pre};
    return {T::Item1, std::nullopt};
}

// Empty when the theme has no product for the tier or the store gives no price; UpdateShow then
// keeps the text already there.
std::string PriceOf(LoopActivityThemeAssets::MergeIapTier tier) {
    const std::string product = LoopActivityThemeAssets::GetMergeIap(tier);
    if (product.empty()) return {};
    return AppServices::Instance().purchases().Price(product).value_or(std::string());
}

// Moves relative to the present position, so a second call moves the node again; the callers run
// it once per card or panel. A null node is skipped, which lets them pass unset fields.
void Shift(engine::Transform* t, engine::Vector2 by) {
    if (!t || (by.x == 0 && by.y == 0)) return;
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x + by.x, p.y + by.y, p.z});
}

}  // namespace

// ---- Pack card ------------------------------------------------------------------------------------

void NewMergeBuyChild::VisitFields(engine::FieldVisitor& v) {
    RecyclingListCell::VisitFields(v);
    v.Field("_bgImage", _bgImage);
    v.Field("_iconImage", _iconImage);
    v.Field("_tipText", _tipText);
    v.Field("_boxCountText", _boxCountText);
    v.Field("_goldCountText", _goldCountText);
    v.Field("_priceText", _priceText);
    v.Field("_oldPriceText", _oldPriceText);
    v.Field("_discountText", _discountText);
    v.Field("_discountBadge", _discountBadge);
    v.Field("_buyBtn", _buyBtn);
    v.Field("_shine", _shine);
}

void NewMergeBuyChild::Awake() {
    if (_buyBtn) AddButtonClick(_buyBtn.get(), [this] { OnBuy(); });
}

// The returned sprite belongs to the asset stored in _sprites and lasts until OnDestroy releases
// it. A failed load gives null, and the callers then keep what the template shows.
engine::Sprite* NewMergeBuyChild::Keep(const std::string& relative) {
    _sprites.push_back(LoadSprite(kFolder + relative));
    const auto& asset = _sprites.back().second;
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// Sets the card up for its pack. GetCellView calls it while packType() is empty, and storing the
// name marks the card as done: a second run would load the pictures and add the shifts again.
void NewMergeBuyChild::StartChild(const std::string& packType) {
    _packType = packType;
    const int theme = LoopActivityManager::Instance().GetThemeId();
    if (const std::optional<shop::CardArt> art = shop::CardArtFor(theme, packType)) {
        if (_bgImage) {
            if (engine::Sprite* bg = Keep(art->background)) {
                _bgImage->SetSprite(bg);
                _bgImage->SetColor(engine::Color::white());
            }
            auto* rt = static_cast<engine::RectTransform*>(_bgImage->transform());
            if (art->size) rt->SetSizeDelta(*art->size);
            Shift(rt, art->offset);
        }
        if (_iconImage)
            if (engine::Sprite* icon = Keep(art->icon)) _iconImage->SetSprite(icon);
        if (_tipText)
            if (auto* outline = _tipText->gameObject()->GetComponent<engine::Outline>())
                outline->SetEffectColor(LoopActivityThemeAssets::Hex(art->tipColour));
        if (art->raiseButton) {
            if (_tipText) Shift(_tipText->transform(), {0, 18});
            if (_buyBtn) Shift(_buyBtn->transform(), {0, 18});
            if (_discountBadge) Shift(_discountBadge.get(), {25, 20});
        }
    }
    // Without the theme's pack picture the card shows the theme's box.
    engine::Sprite* box = LoopActivityThemeAssets::GetMergeItemSprite();
    if (_iconImage && !_iconImage->sprite() && box) _iconImage->SetSprite(box);
    // Looked up by path, as this image has no field. It is clear in the template and turns white
    // along with its sprite.
    if (engine::Transform* boxIcon = transform()->Find("Counts/BoxIcon"))
        if (auto* image = boxIcon->gameObject()->GetComponent<engine::Image>(); image && box) {
            image->SetSprite(box);
            image->SetColor(engine::Color::white());
        }
    if (_boxCountText) _boxCountText->SetText("+" + std::to_string(GiftCount(packType, ItemType::NewMergeBox)));
    if (_goldCountText) _goldCountText->SetText("+" + std::to_string(GiftCount(packType, ItemType::Gold)));
    if (_shine) {
        _shine->SetLocation(1.0f);
        // The timer can fire after the card is gone; the Ref is tested then, where a bare this
        // would dangle.
        engine::Ref<NewMergeBuyChild> self(this);
        DelayTimeToDo(kShineFirst, [self] {
            if (self) self->PlaySaoguangAnim();
        });
    }
    UpdateShow();
}

// Arms its own next run, so the sweep comes at about 0.5, 5.5 and 10.5 seconds and so on. While
// the card is inactive the sweep is skipped but the timer goes on, and the shine resumes by
// itself.
void NewMergeBuyChild::PlaySaoguangAnim() {
    if (!_shine) return;
    if (gameObject()->activeInHierarchy()) _shine->Play(1.0f);
    engine::Ref<NewMergeBuyChild> self(this);
    DelayTimeToDo(kShineEvery, [self] {
        if (self) self->PlaySaoguangAnim();
    });
}

// Runs at set-up, when the card is reused, and again on RefreshIapData, so a price that arrives
// late still gets shown. An empty price leaves the present text. "$4.99" and "$5.99" do not parse
// as numbers, so with them the deluxe card shows 17.
void NewMergeBuyChild::UpdateShow() {
    const auto [now, before] = Tiers(_packType);
    const std::string current = PriceOf(now);
    const std::string former = before ? PriceOf(*before) : std::string();
    if (_priceText && !current.empty()) _priceText->SetText(current);
    if (_oldPriceText && !former.empty()) _oldPriceText->SetText(former);
    if (_discountText)
        if (const std::optional<int> percent = shop::DiscountPercent(_packType, current, former))
            _discountText->SetText(GameTools::GetFormatStr(shop::kDiscountKey, std::to_string(*percent)), false);
}

void NewMergeBuyChild::OnBuy() {
    if (_packType.empty()) return;
    const std::string product = LoopActivityThemeAssets::GetMergeIap(Tiers(_packType).first);
    if (product.empty()) {
        LogUtility::LogWarning("NewMergeBuyBox: no product for " + _packType);
        return;
    }
    // The goods come through the purchase flow's grant; the answer only tells how it went.
    AppServices::Instance().purchases().Buy(product, [product](const PurchaseAnswer& answer) {
        LogUtility::Log("NewMergeBuyBox: " + product + " answered " + std::to_string(int(answer.result)));
    });
}

void NewMergeBuyChild::OnDestroy() {
    if (_shine) _shine->Stop();
    ReleaseAll(_sprites);
    RecyclingListCell::OnDestroy();
}

// ---- Panel ----------------------------------------------------------------------------------------

void NewMergeBuyBoxUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_content", _content);
    v.Field("_titleStrip", _titleStrip);
    v.Field("_topFrame", _topFrame);
    v.Field("_levelBtn", _levelBtn);
    v.Field("_levelBtnImage", _levelBtnImage);
    v.Field("_levelText", _levelText);
    v.Field("_videoBtn", _videoBtn);
    v.Field("_videoReady", _videoReady);
    v.Field("_videoLoading", _videoLoading);
    v.Field("_videoCdText", _videoCdText);
    v.Field("_videoBoxImage", _videoBoxImage);
    v.Field("_list", _list);
    v.Field("_listRect", _listRect);
    v.Field("_dots", _dots);
    for (size_t i = 0; i < _titleTexts.size(); ++i) v.Field("_titleText_" + std::to_string(20000 + i), _titleTexts[i]);
}

void NewMergeBuyBoxUIPanel::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::RefreshIapData, this, &NewMergeBuyBoxUIPanel::OnRefreshIap);
    events.RegisterEvent(EventName::NewMergeBoxRVLoadSuccess, this, &NewMergeBuyBoxUIPanel::OnVideoReward);
    events.RegisterEvent(EventName::RefreshNewMergeGetBox, this, &NewMergeBuyBoxUIPanel::OnRefreshVideo);
    events.RegisterEvent(EventName::CloseNewMergeBuyBoxUIPanel, this, &NewMergeBuyBoxUIPanel::OnCloseAtOnce);
}

// Mirrors OnEnable pair for pair; a handler added there and not removed here would stay registered
// for a disabled or destroyed panel.
void NewMergeBuyBoxUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::RefreshIapData, this, &NewMergeBuyBoxUIPanel::OnRefreshIap);
    events.UnRegisterEvent(EventName::NewMergeBoxRVLoadSuccess, this, &NewMergeBuyBoxUIPanel::OnVideoReward);
    events.UnRegisterEvent(EventName::RefreshNewMergeGetBox, this, &NewMergeBuyBoxUIPanel::OnRefreshVideo);
    events.UnRegisterEvent(EventName::CloseNewMergeBuyBoxUIPanel, this, &NewMergeBuyBoxUIPanel::OnCloseAtOnce);
}

// Sets up what needs no dressing first, then the theme's look, then the cards. For a theme without
// dressing it closes the panel and returns with _packs empty, which Update, SnapTo and GetCellView
// all accept.
void NewMergeBuyBoxUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    // The play-a-level caption and look by the next path level, or the stage once the path is done.
    IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
    const int index = path.GetCurrentCanPlayIndex();
    // The order of the test matters: a negative index ends it before GetLevelInfo is asked, and
    // the difficulty below is read for an existing level alone.
    const bool pathDone = index < 0 || !path.GetLevelInfo(index);
    const shop::LevelButtonLook look = shop::LevelButtonLookFor(pathDone ? 0 : path.GetLevelDifficulty(index), pathDone);
    if (_levelText) {
        _levelText->SetText(pathDone ? GameTools::GetFormatStr(shop::kStageCaptionKey,
                                                               LaunchServices::Instance().stages().CurrStage())
                                     : GameTools::GetFormatStr(shop::kLevelCaptionKey, index + 1));
        for (engine::Shadow* shadow : _levelText->gameObject()->GetComponents<engine::Shadow>())
            shadow->SetEffectColor(LoopActivityThemeAssets::Hex(look.shadow));
    }
    if (_levelBtnImage)
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(kCommonAtlas, look.sprite))
            _levelBtnImage->SetSprite(s);
    if (_levelBtn) AddButtonClick(_levelBtn.get(), [this] { OnLevelBtnClick(); });
    if (_videoBtn) AddButtonClick(_videoBtn.get(), [this] { OnVideoBtnClick(); });
    UpdateWatchADBtnShow();
    UiServices::Instance().PlaySound(kPopUpSound);
    if (_videoBoxImage)
        if (engine::Sprite* box = LoopActivityThemeAssets::GetMergeItemSprite()) _videoBoxImage->SetSprite(box);

    _packs.clear();
    _themeId = LoopActivityManager::Instance().GetThemeId();
    const std::optional<shop::Dressing> dressing = shop::DressingFor(_themeId);
    if (!dressing) {
        ClosePanel();
        return;
    }
    _packs = shop::PacksFor(_themeId);
    for (size_t i = 0; i < _titleTexts.size(); ++i)
        if (_titleTexts[i]) _titleTexts[i]->SetActive(int(i) + 20000 == dressing->titleStyle);
    if (_titleStrip) {
        engine::Sprite* strip = nullptr;
        if (dressing->stripInAtlas) {
            strip = SpriteAtlasDataManager::Instance().GetSprite(kCommonAtlas, dressing->titleStrip);
        } else {
            _sprites.push_back(LoadSprite(kFolder + dressing->titleStrip));
            if (_sprites.back().second) strip = dynamic_cast<engine::Sprite*>(_sprites.back().second->object());
        }
        // The template's strip is sliced and tinted; both have to go, or the theme's picture would
        // be cut by borders and coloured. Without a picture the template's look stays.
        if (strip) {
            _titleStrip->SetSprite(strip);
            _titleStrip->SetType(engine::Image::Type::Simple);
            _titleStrip->SetColor(engine::Color::white());
        }
    }
    if (_topFrame) {
        _sprites.push_back(LoadSprite(kFolder + dressing->topFrame));
        if (_sprites.back().second)
            if (auto* frame = dynamic_cast<engine::Sprite*>(_sprites.back().second->object())) {
                _topFrame->SetSprite(frame);
                _topFrame->SetType(engine::Image::Type::Simple);
                _topFrame->SetColor(engine::Color::white());
            }
    }
    if (_videoBoxImage && dressing->boxImageScale) {
        const float s = *dressing->boxImageScale;
        _videoBoxImage->transform()->SetLocalScale({s, s, 1});
    }
    Shift(_listRect.get(), dressing->listShift);
    Shift(_dots ? _dots->transform() : nullptr, dressing->dotsShift);
    Shift(_content.get(), dressing->contentShift);
    Shift(_closeBtn ? _closeBtn->transform() : nullptr, dressing->closeShift);
    // Slot i holds the template for pack i, the pairing GetCellView relies on, and both stop at
    // three. The templates have to be in place before ReloadData, as the cells are made from them.
    for (size_t i = 0; i < _packs.size() && i < 3; ++i)
        _cardTemplates[i] = engine::AssetStore::Instance().Load<engine::Template>(shop::kCardTemplatePrefix + _packs[i]);
    if (_list) {
        _list->SetDataSource(this);
        _list->ReloadData(0.0f);
    }
    // Comes after the reload so that the list has its cells to take positions from; it also draws
    // the dots for the first time.
    SnapTo(0, false);
    const std::string start = MergeBoxNotEnoughEvent(_themeId);
    if (!start.empty()) GameTools::LogNameEvent(start, false);
}

int NewMergeBuyBoxUIPanel::GetNumberOfCells(RecyclingList&) {
    return int(_packs.size());
}

float NewMergeBuyBoxUIPanel::GetCellViewSize(RecyclingList&, int) {
    return Pitch();
}

// One cell is as wide as the list itself, so cards page one at a time. Update divides by this
// value; 900 is the template's list width, used when the list node is unset.
float NewMergeBuyBoxUIPanel::Pitch() const {
    return _listRect ? _listRect->rect().width : 900.0f;
}

RecyclingListCell* NewMergeBuyBoxUIPanel::GetCellView(RecyclingList& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(_packs.size()) || dataIndex >= 3) return nullptr;
    // Each pack has its own card template, so a card is only ever reused for its own pack.
    auto* card = list.GetCellView<NewMergeBuyChild>(_cardTemplates[dataIndex]);
    if (!card) return nullptr;
    // An empty pack name marks a card just built, which needs the full set-up; a reused one has
    // its art and shifts already and gets fresh prices.
    if (card->packType().empty()) card->StartChild(_packs[size_t(dataIndex)]);
    else card->UpdateShow();
    return card;
}

void NewMergeBuyBoxUIPanel::Update() {
    UIPanel::Update();
    // While no video is ready the panel asks every frame; UpdateWatchADBtnShow clears _waiting
    // once one is.
    if (_waiting && AppServices::Instance().rewardedVideos().CheckRvAdReady(false)) UpdateWatchADBtnShow();
    engine::ScrollRect* scroll = _list ? _list->scrollRect() : nullptr;
    // With no packs the upper bound of the clamps below would be -1, under their lower bound.
    if (!scroll || _packs.empty()) return;
    const float pitch = Pitch();
    const bool dragging = scroll->isDragging();
    if (dragging) _snapTarget = -1;
    if (_wasDragging && !dragging) {
        // The drag ended: the card nearest the snap point, the list's speed and where that card's
        // left edge lies in the viewport decide the card it settles on.
        const float pos = _list->ScrollPosition();
        const int nearest = std::clamp(int(std::lround(pos / pitch)), 0, int(_packs.size()) - 1);
        const float cornerX = _list->GetCellPosition(nearest) - pos;
        SnapTo(shop::SnapTarget(nearest, scroll->velocity().x, cornerX, int(_packs.size())));
    }
    _wasDragging = dragging;
    if (_snapTarget >= 0) {
        // Repeated on each frame of the glide, as the ScrollRect's own inertia would pull against
        // the position set here.
        scroll->StopMovement();
        const float goal = _list->GetCellPosition(_snapTarget);
        const float pos = _list->ScrollPosition();
        // Constant speed, one card in a quarter second: 900 / 0.25 = 3600 units a second, or 60 in
        // a frame of 1/60 s. The last step lands exactly on the goal and does not swing past it.
        const float step = pitch / kGlideSeconds * engine::Time::deltaTime();
        if (std::fabs(goal - pos) <= step) {
            _list->SetScrollPosition(goal);
            _snapTarget = -1;
        } else {
            _list->SetScrollPosition(pos + (goal > pos ? step : -step));
        }
    }
    const int nearest =
        std::clamp(int(std::lround(_list->ScrollPosition() / pitch)), 0, int(_packs.size()) - 1);
    if (nearest != _current) {
        _current = nearest;
        Redots();
    }
}

// With glide it merely records the target and Update does the moving; without it the list jumps
// and the dots are redrawn at once. The index is clamped to the cards there are.
void NewMergeBuyBoxUIPanel::SnapTo(int index, bool glide) {
    if (_packs.empty() || !_list) return;
    index = std::clamp(index, 0, int(_packs.size()) - 1);
    if (!glide) {
        _list->SetScrollPosition(_list->GetCellPosition(index));
        _snapTarget = -1;
        _current = index;
        Redots();
        return;
    }
    _snapTarget = index;
}

void NewMergeBuyBoxUIPanel::Redots() {
    if (!_dots) return;
    _dots->RefreshAllDots(_packs, _current, [this](int i) {
        if (i != _current) SnapTo(i);
    });
}

void NewMergeBuyBoxUIPanel::LogEvent(const char* way) {
    const std::string name = MergeBoxGetEvent(_themeId);
    if (name.empty()) return;
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        parameters["way"] = way;
        GameTools::LogNameValueEvent(name, parameters, false);
    });
}

// Plays the next path level if it can be entered, else opens the stage game when that is in play;
// if neither holds, the tap is just logged.
void NewMergeBuyBoxUIPanel::OnLevelBtnClick() {
    ILaunchMainPath& path = LaunchServices::Instance().mainPath();
    if (path.CheckCanEnterNextLevel()) {
        path.EnterNextLevel();
    } else if (CompAllLevelGamePlayManager::Instance().InGamePlay()) {
        // The touch blocker stays up while the configuration loads and the stage panel opens, to
        // keep further taps out; failure and success each take it down. The callbacks capture
        // nothing, as the success one removes this very panel.
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
        CompAllLevelGamePlayManager::Instance().LoadConfigAndCheckRes([](bool ok) {
            UIManager& ui = UIManager::Instance();
            if (!ok) {
                ui.RemovePanel(kIgnoreTouchPanel, {}, false);
                return;
            }
            ui.ShowPanelAsync(kStagePanel, {}, true, {}, {}, [](UIPanel*) {
                UIManager& u = UIManager::Instance();
                u.RemovePanel(kIgnoreTouchPanel, {}, false);
                u.RemovePanel(kPanelName, {}, false);
                const std::string board = NewMergeManager::Instance().GetMainViewName();
                if (!board.empty()) u.RemovePanel(board, {}, false);
            });
        });
    }
    LogEvent("0");
}

// Puts the button back to its two normal states, a video ready or still loading, and ends any
// countdown. With _waiting set, Update calls it again once a video is there.
void NewMergeBuyBoxUIPanel::UpdateWatchADBtnShow() {
    CancelInvoke(kCdInvoke);
    _cdEndMs = 0;
    _waiting = false;
    if (_videoBtn) {
        if (auto* image = _videoBtn->gameObject()->GetComponent<engine::Image>()) image->SetMaterial(engine::Material{});
        _videoBtn->SetInteractable(true);
    }
    const bool ready = AppServices::Instance().rewardedVideos().CheckRvAdReady(false);
    if (_videoReady) _videoReady->SetActive(ready);
    if (_videoLoading) _videoLoading->SetActive(!ready);
    if (_videoCdText) _videoCdText->gameObject()->SetActive(false);
    _waiting = !ready;
}

void NewMergeBuyBoxUIPanel::StartCDTime(std::int64_t endMs) {
    CancelInvoke(kCdInvoke);
    _cdEndMs = endMs;
    _waiting = false;
    if (_videoBtn) _videoBtn->SetInteractable(false);
    if (_videoReady) _videoReady->SetActive(false);
    if (_videoLoading) _videoLoading->SetActive(false);
    if (_videoCdText) _videoCdText->gameObject()->SetActive(true);
    // Fills in the text before the first repeat a second later. If the end has already passed,
    // this call resets the button and sets _cdEndMs to 0, and the test below then starts no
    // repeating call.
    UpdateCDTime();
    if (_cdEndMs != 0) InvokeRepeating(kCdInvoke, [this] { UpdateCDTime(); }, 1.0f, 1.0f);
}

void NewMergeBuyBoxUIPanel::UpdateCDTime() {
    if (_cdEndMs == 0) return;
    // Below zero means over; at exactly 0 the text still shows zero time. The rest is cut down to
    // whole seconds, not rounded: 59,999 ms left shows 59.
    const std::int64_t left = _cdEndMs - LoopActivityManager::NowMs();
    if (left < 0) {
        UpdateWatchADBtnShow();
        return;
    }
    if (_videoCdText) _videoCdText->SetText(TimeUtility::FormatTime1(left / 1000));
}

// No box is given here. Both paths use the event NewMergeBoxRVLoadSuccess, passed to the video
// call or posted directly, and OnVideoReward grants the box.
void NewMergeBuyBoxUIPanel::OnVideoBtnClick() {
    IRewardedVideos& videos = AppServices::Instance().rewardedVideos();
    if (videos.CheckRvAdReady(true)) {
        videos.ShowRvAd({}, shop::kVideoPlace, kVideoPoint, EventName::NewMergeBoxRVLoadSuccess);
        return;
    }
    const BaseData* base = GameDataManager::Instance().BaseData.get();
    if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
        EventManager::Instance().PostNameEvent(EventName::NewMergeBoxRVLoadSuccess);
}

void NewMergeBuyBoxUIPanel::OnVideoReward(const EventObject&) {
    LogEvent("1");
    NewMergeManager& merge = NewMergeManager::Instance();
    // The shown count is set to the new total, not raised by one, so it catches up if it lagged
    // behind: 5 boxes become 6, and 6 are shown.
    merge.SetBoxCount(merge.BoxCount() + 1);
    merge.SetBoxShowCount(merge.BoxCount());
    // The box is written at once: a kill after the video keeps it.
    merge.FlushPendingSave();
    ShowGetItemAnim(_videoBoxImage ? static_cast<engine::RectTransform*>(_videoBoxImage->transform()) : nullptr, 1);
    UpdateWatchADBtnShow();
}

// The template is loaded on the first call and kept for later ones until OnDestroy. Without a node
// to start from, the flourish appears at the template's own place.
void NewMergeBuyBoxUIPanel::ShowGetItemAnim(engine::RectTransform* at, int count) {
    if (!_getItemTemplate) _getItemTemplate = engine::AssetStore::Instance().Load<engine::Template>(kGetItemTemplate);
    if (!_getItemTemplate) return;
    engine::GameObject* go = _getItemTemplate->Instantiate(transform(), false);
    if (!go) return;
    if (at) {
        const engine::Vector3 p = transform()->InverseTransformPoint(at->position());
        go->transform()->SetLocalPosition({p.x, p.y, 0});
    }
    go->transform()->SetLocalScale({1.2f, 1.2f, 1});
    if (engine::Transform* icon = go->transform()->Find("Image_icon")) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            if (engine::Sprite* box = LoopActivityThemeAssets::GetMergeItemSprite()) image->SetSprite(box);
            // Comes after the sprite, since the native size depends on it. The two scales
            // multiply: 1.2 * 0.6 shows the icon at 0.72 of that size.
            image->SetNativeSize();
        }
        icon->SetLocalScale({0.6f, 0.6f, 1});
        if (engine::Transform* unlimited = icon->Find("Image_unLimit")) unlimited->gameObject()->SetActive(false);
    }
    if (engine::Transform* text = go->transform()->Find("Text_count"))
        if (auto* t = text->gameObject()->GetComponent<engine::Text>()) t->SetText("+ " + std::to_string(count));
    UiServices::Instance().PlaySound(kGetSound);
    _lastFlourish = go;
}

// Touches the active cards alone; the others get their prices from GetCellView when the list asks
// for them again.
void NewMergeBuyBoxUIPanel::OnRefreshIap(const EventObject&) {
    if (!_list) return;
    for (const auto& cell : _list->activeCells())
        if (auto* card = dynamic_cast<NewMergeBuyChild*>(cell.get())) card->UpdateShow();
}

void NewMergeBuyBoxUIPanel::OnRefreshVideo(const EventObject&) {
    UpdateWatchADBtnShow();
}

// Shares _closed with ClosePanel, so whichever comes first removes the panel and the other does
// nothing. They differ in the last argument to RemovePanel.
void NewMergeBuyBoxUIPanel::OnCloseAtOnce(const EventObject&) {
    if (_closed) return;
    _closed = true;
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

void NewMergeBuyBoxUIPanel::ClosePanel() {
    if (_closed) return;
    _closed = true;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void NewMergeBuyBoxUIPanel::OnDestroy() {
    if (_getItemTemplate) engine::AssetStore::Instance().Release(_getItemTemplate);
    _getItemTemplate.reset();
    ReleaseAll(_sprites);
    // The list was given this panel as its data source and must not keep the pointer past this
    // point.
    if (_list) _list->SetDataSource(nullptr);
    // Runs here so that it is called whether the button, the close event or a missing theme ended
    // the panel. It is moved into a local first, and an unset one is skipped.
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

// The two types are registered together, so finding the panel's name means both are there and a
// repeat call does nothing.
void RegisterNewMergeBuyBoxComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("NewMergeBuyBoxUIPanel")) return;
    registry.Register<NewMergeBuyBoxUIPanel>("NewMergeBuyBoxUIPanel");
    registry.Register<NewMergeBuyChild>("NewMergeBuyChild");
}

}  // namespace tessavel
