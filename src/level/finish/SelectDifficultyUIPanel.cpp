/*
 * Shows the chosen level's picture, the difficulty strip and the rewards, and starts the level
 * with what was picked. Two events feed it: SelectLevelId brings the level, and
 * SelectDifficultyType, sent by the strip, brings the difficulty; either may be handled while the
 * other is still outstanding, so level data is checked for null wherever it is used. A difficulty
 * change refreshes the border, reward counts and guide and saves the choice, and OnStartClick
 * passes the collected state to LevelSession. The lower half builds the panel's node tree,
 * collects the nodes in SelectDifficultyViews and hands them over through Assign.
 */
#include "level/finish/SelectDifficultyUIPanel.h"

#include <any>
#include <string>

#include "base/const/AppConst.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelFlowServices.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/Seam.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/finish/DifficultyRules.h"
#include "level/finish/FinishServices.h"
#include "level/finish/PanelFeed.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/DeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

const SeamOwner kFinishSeams([] { FinishServices::Instance(); });

// Gives null for an invalid handle, a failed load or an asset that is not a sprite. The pointer
// owns nothing: the handle has to be kept as long as the sprite is on show.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.IsValid() ? handle.Result() : nullptr;
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

void LoadSpriteInto(engine::AssetHandle<engine::Asset>& handle, const std::string& key,
                    engine::Image* image) {
    // The earlier sprite is released before the handle is overwritten; otherwise each change of
    // difficulty would leave one border sprite held. If the new key cannot be loaded, the image
    // gets a null sprite, not the released one.
    GameTools::ReleaseSprite(handle);
    handle = GameTools::GetSprite(key);
    engine::Sprite* sprite = SpriteOf(handle);
    if (!sprite) LogUtility::LogWarning("missing sprite " + key);
    if (image) image->SetSprite(sprite);
}

void SetCount(engine::Text* text, int value) {
    if (text) text->SetText(std::to_string(value));
}

using finish::LevelOf;

}  // namespace

void SelectDifficultyUIPanel::Assign(const SelectDifficultyViews& views) {
    _views = views;
}

void SelectDifficultyUIPanel::Awake() {
    // Read once, before Start chooses the skin by it, so a theme change while the panel is open
    // does not restyle it.
    _themeType = GameTools::GetThemeType();
}

// Registration follows enable and disable, and OnDisable must name the same three handlers. An
// event fired before the panel is enabled is lost to it, so whoever opens the panel sends
// SelectLevelId afterwards.
void SelectDifficultyUIPanel::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::SelectLevelId, this, &SelectDifficultyUIPanel::OnSelectLevelId);
    events.RegisterEvent(EventName::SelectDifficultyType, this,
                         &SelectDifficultyUIPanel::OnSelectDifficultyType);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &SelectDifficultyUIPanel::OnTextureLoadSuccess);
}

void SelectDifficultyUIPanel::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::SelectLevelId, this, &SelectDifficultyUIPanel::OnSelectLevelId);
    events.UnRegisterEvent(EventName::SelectDifficultyType, this,
                           &SelectDifficultyUIPanel::OnSelectDifficultyType);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this,
                           &SelectDifficultyUIPanel::OnTextureLoadSuccess);
}

void SelectDifficultyUIPanel::Start() {
    if (_views.closeBtn) AddButtonClick(_views.closeBtn, [this] { ClosePanel(); });
    if (_views.startBtn) AddButtonClick(_views.startBtn, [this] { OnStartClick(); });
    ApplySkin();
    ApplyEventRows();
    // Replaces the preferred height of 960 that the template gives the picture area.
    if (_views.centerRoot && UIRoot::IsLongScreen())
        _views.centerRoot->SetPreferredHeight(kLongScreenCenterHeight);
}

void SelectDifficultyUIPanel::ApplySkin() {
    const std::optional<difficulty::Skin> skin = difficulty::SkinFor(_themeType);
    // Without a skin for the theme the template's plain colours stay and no sprite is loaded, so
    // the three skin handles remain empty.
    if (!skin) return;
    LoadSpriteInto(_themeBgHandle, difficulty::SkinBackgroundKey(*skin), _views.bgImage);
    // An image's colour multiplies its sprite, so the template's card tint is reset to white to
    // show the background in its own colours.
    if (_views.bgImage) _views.bgImage->SetColor(engine::Color::white());
    LoadSpriteInto(_themeTopHandle, difficulty::SkinTopKey(*skin), _views.halloweenTopImage);
    if (_views.halloweenTopImage) _views.halloweenTopImage->gameObject()->SetActive(true);
    LoadSpriteInto(_borderHandle, difficulty::SkinBorderKey(*skin), _views.leftDifficultyBorderImage);
    // Both borders use one sprite, loaded once into _borderHandle. It must be released once, and
    // not while either side still shows it.
    if (_views.rightDifficultyBorderImage)
        _views.rightDifficultyBorderImage->SetSprite(SpriteOf(_borderHandle));
    if (_views.difficultySelectBgImage) _views.difficultySelectBgImage->SetColor(skin->stripTint);
}

void SelectDifficultyUIPanel::ApplyEventRows() {
    const LevelFlowServices& flow = LevelFlowServices::Instance();
    const ILoopMergeLooks& looks = FinishServices::Instance().loopMergeLooks();
    const IDigLooks& wandLooks = FinishServices::Instance().digLooks();
    const LoopActvityId loop = flow.loopMerge().GetLoopActvityId();
    // The wand row and the merge row each need their event open and the loop pointing at them. As
    // loop has a single value, at most one of the two shows.
    const bool wand = flow.dig().WaBaoIsOpen() && loop == LoopActvityId::Wabao;
    if (_views.awardWaBaoRoot) _views.awardWaBaoRoot->SetActive(wand);
    if (wand && _views.awardWaBaoImage) {
        const std::string key = wandLooks.WaBaoMagicSpriteKey();
        if (!key.empty()) _views.awardWaBaoImage->SetSprite(SpriteOf(GameTools::GetSprite(key)));
        // A theme without a scale of its own leaves the icon at the size it was built with.
        if (auto scale = difficulty::WandIconScale(looks.LoopEventThemeId()))
            _views.awardWaBaoImage->transform()->SetLocalScale({*scale, *scale, 1});
    }
    const bool merge = flow.loopMerge().NewMergeIsOpen() && loop == LoopActvityId::Merge;
    if (_views.awardNewMergeRoot) _views.awardNewMergeRoot->SetActive(merge);
    if (merge && _views.awardNewMergeImage) {
        const std::string key = looks.MergeItemSpriteKey();
        if (!key.empty()) _views.awardNewMergeImage->SetSprite(SpriteOf(GameTools::GetSprite(key)));
    }
    // Independent of the loop, so the dice row can stand beside the wand row or the merge row.
    if (_views.awardChristmasRoot) _views.awardChristmasRoot->SetActive(flow.boardGame().ChristmasIsOpen());
}

void SelectDifficultyUIPanel::OnSelectLevelId(const EventObject& data) {
    std::shared_ptr<const LevelInfoBaseData> level = LevelOf(data);
    // On a payload without a level the panel keeps the level it had, if any, and just logs the
    // error.
    if (!level) {
        LogUtility::LogError("SelectLevelId without a level");
        return;
    }
    _levelInfoBaseData = std::move(level);
    // Tells the strip, which takes the value as its minimum for the opening choice. Other level
    // types send nothing, so the strip keeps what it has.
    if (_levelInfoBaseData->LevelType == int(LevelType::Daily))
        EventManager::Instance().FireValueEvent(EventName::SetCanSelectDifficultySix,
                                                LevelDifficultyType::Six);
    // Tried at once and without a fade. If there is no picture to show yet the border is hidden,
    // and a later TextureLoadSuccess brings both in.
    UpdateImage(false);
    const int id = _levelInfoBaseData->ID;
    const std::string path = FileConfig::GetLevelImagePersistentPath(id, false);
    // The download is queued only when the file is absent, so reopening a level already fetched
    // costs no traffic. The panel does not listen for the two notify names set below; it waits for
    // TextureLoadSuccess.
    if (!FileUtility::FileExisted(path)) {
        DownloadTaskData task;
        task.Link = FileConfig::GetLevelImageDownloadLink(id, false);
        task.SaveFilePath = path;
        task.SuccessNotifyName = std::string(EventName::ImageDownloadSuccess);
        task.FailedNotifyName = std::string(EventName::ImageDownloadFailed);
        task.Retry = true;
        DownloadSimpleManager::Instance().InsertTask(std::make_shared<DownloadImageTask>(task));
    }
}

void SelectDifficultyUIPanel::UpdateImage(bool withFade) {
    if (!_levelInfoBaseData) return;
    // The slot reports whether a picture is up, and the border follows it, so an empty frame is
    // never drawn around nothing.
    const bool shown = _picture.Update(_levelInfoBaseData->ID, withFade, PictureViews());
    if (_views.border) _views.border->gameObject()->SetActive(shown);
}

void SelectDifficultyUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    if (!_levelInfoBaseData) return;
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    // The path is then compared with this level's picture, since textures loaded for other screens
    // raise the same event.
    const auto* path = std::any_cast<std::string>(&data);
    if (!path || !LevelPictureSlot::IsLittlePicture(_levelInfoBaseData->ID, *path)) return;
    // Fades in when nothing was showing; a picture that is already up is replaced without a fade,
    // which would make it flicker.
    UpdateImage(!_picture.shown());
}

void SelectDifficultyUIPanel::OnSelectDifficultyType(const LevelDifficultyType& type) {
    _levelDifficultyType = type;
    GameDataManager& data = GameDataManager::Instance();
    // A difficulty can arrive before any level has; the badge then stays off instead of asking
    // about an unknown id.
    if (_views.haveCompleteState)
        _views.haveCompleteState->SetActive(_levelInfoBaseData &&
                                            data.CheckCompleteDifficulty(_levelInfoBaseData->ID, type));
    UserData* user = data.UserData.get();
    // All four conditions must hold. For a player whose first-time flag is set, Six without
    // rotation gives alpha 1; moving on to another difficulty gives 0, and coming back to Six
    // gives 1 again.
    const bool guide =
        !_rotateState && type == LevelDifficultyType::Six && user && user->NewPlayerFirstSelectDifficulty;
    if (_views.startGuideSpine) _views.startGuideSpine->SetAlpha(guide ? 1.0f : 0.0f);
    // Taken from the strip before the border is updated and the choice is saved, because both
    // depend on the mode as well as the difficulty.
    if (_views.selectDifficulty) _gameMode = _views.selectDifficulty->gameMode();
    UpdateBorderImage();
    // Stored on each change, not on start, so the next opening begins from the last card looked at
    // even if the panel was just closed.
    if (user) {
        user->LastSelectGameMode = int(_gameMode);
        user->LastSelectDifficulty = int(type);
        data.SaveUserData(false);
    }
    UpdateGetCoins(false);
    // The flag lets StartAnim run once per panel. Without it each change of difficulty would start
    // the button's animation and the repeating guide again.
    if (!_startBubbleAnim) {
        _startBubbleAnim = true;
        DoNextFrame([this] { StartAnim(); });
    }
}

void SelectDifficultyUIPanel::UpdateBorderImage() {
    // The key depends on both difficulty and mode, so either one changing means a new sprite.
    _borderKey = difficulty::BorderKey(_levelDifficultyType, _gameMode);
    LoadSpriteInto(_loadBorderHandle, _borderKey, _views.border);
}

void SelectDifficultyUIPanel::UpdateGetCoins(bool) {
    std::optional<LevelDifficultyData> row =
        GameDataManager::Instance().FindLevelDifficultyData(_levelDifficultyType);
    // Without a table row the counts of the previous difficulty stay on screen.
    if (!row) return;
    // The rotation state takes part in the amounts, so the same difficulty can pay differently
    // with rotation on.
    const difficulty::Rewards r = difficulty::RewardsFor(*row, _rotateState);
    SetCount(_views.awardCountText, r.coins);
    SetCount(_views.awardMergeBoxCountText, r.mergeBoxes);
    // The WaBao row is built on the same spot, so the two must not show together.
    if (_views.awardMergeBoxRoot) _views.awardMergeBoxRoot->SetActive(false);
    SetCount(_views.awardWaBaoMagicWandCountText, r.magicWands);
    SetCount(_views.awardNewMergeBoxCountText, r.newMergeBoxes);
    SetCount(_views.awardChristmasDiceCountText, r.dice);
}

void SelectDifficultyUIPanel::StartAnim() {
    // The returned data is kept because StopBubbleAnim needs it to end this same animation.
    if (_views.startBtn)
        _bubbleAnimData = GameTools::PlayBubbleAnim(_views.startBtn->transform(), 1.0f, -1, false, 1.0f);
    // Repeats until the panel goes; PlayStartAnim decides on each call whether there is anything
    // to play.
    InvokeRepeating("PlayStartAnim", &SelectDifficultyUIPanel::PlayStartAnim, kGuideFirstDelay, kGuideRepeat);
}

void SelectDifficultyUIPanel::PlayStartAnim() {
    if (!_canShowStartGuide || !_views.startGuideSpineAnim) return;
    // The template leaves the hand inactive, so it first appears here. Whether it can be seen is a
    // separate matter: the alpha set on a difficulty change hides it even while the animation
    // runs.
    _views.startGuideSpineAnim->gameObject()->SetActive(true);
    // Played without looping; the next repeat starts it again from the beginning.
    _views.startGuideSpineAnim->AnimationState().SetAnimation(0, kGuideAnimation, false);
}

void SelectDifficultyUIPanel::StopBubbleAnim() {
    if (_views.startBtn) GameTools::StopBubbleAnim(_views.startBtn->transform(), _bubbleAnimData, 1.0f);
}

void SelectDifficultyUIPanel::OnStartClick() {
    if (!_levelInfoBaseData) return;
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    if (_views.border) {
        // Position and width go into KeepGameData, which outlives this panel. The position is in
        // world space while the width is the node's own, 860 as the template builds it, so the two
        // are not in the same units when the canvas is scaled.
        const engine::Vector3 p = _views.border->transform()->position();
        keep.SelectDifficultyImagePosition = {p.x, p.y};
    }
    if (_views.imageRoot) keep.SelectDifficultyImageSize = _views.imageRoot->rect().width;
    const int id = _levelInfoBaseData->ID;
    const bool online =
        platform::Device::Current().InternetReachability() != platform::NetworkReachability::NotReachable;
    // A picture already on disk is enough to play offline; without one a network is needed. With
    // neither, the tip appears and the panel stays open for another try.
    if (FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(id, false)) || online) {
        LevelSession::Instance().WaitEnterGame(id, LevelType(_levelInfoBaseData->LevelType), _levelDifficultyType,
                                 _rotateState, _gameMode, _needShowAd, ActivityLevelType::Normal);
        return;
    }
    GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
}

void SelectDifficultyUIPanel::ClosePanel() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void SelectDifficultyUIPanel::OnDestroy() {
    // The picture slot is released first, while the views it draws into are still passed along
    // with it.
    _picture.Release(PictureViews());
    StopBubbleAnim();
    GameTools::ReleaseSprite(_loadBorderHandle);
    GameTools::ReleaseSprite(_themeBgHandle);
    GameTools::ReleaseSprite(_themeTopHandle);
    GameTools::ReleaseSprite(_borderHandle);
    GameDataManager& data = GameDataManager::Instance();
    // Cleared when the panel goes, whether or not a level was started, so the guide hand belongs
    // to the first opening alone. Data is saved only when the flag really changes.
    if (UserData* user = data.UserData.get(); user && user->NewPlayerFirstSelectDifficulty) {
        user->NewPlayerFirstSelectDifficulty = false;
        data.SaveUserData(false);
    }
    _levelInfoBaseData.reset();
    // The base class comes last, after this class has released its own handles and level.
    UIPanel::OnDestroy();
}

// ---- Template --------------------------------------------------------------------------------------

namespace {

using engine::Color;
using engine::Vector2;

const Color kCardColour{0.98f, 0.96f, 0.92f, 1};
const Color kInk{0.36f, 0.28f, 0.22f, 1};
// The strip: cards 280 wide, 320 apart, in a view 960 wide, the first card centred.
constexpr float kCell = 280, kSpacing = 40, kViewWidth = 960, kViewHeight = 300;

// Zero size with the anchors in opposite corners makes the node exactly as large as its parent and
// lets it follow every resize.
engine::RectTransform* Stretch(const char* name, engine::Transform* parent) {
    auto* rt = RectNode(name, parent, {0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    return rt;
}

// Raycasts are off unless asked for, so decoration does not swallow touches meant for the controls
// behind it.
engine::Image* Fill(engine::RectTransform* rt, Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* Label(engine::RectTransform* rt, int size, Color colour, engine::TextAnchor alignment) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    // A count or caption wider than its box runs on over the edge instead of wrapping to a second
    // line.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

engine::Button* Btn(const char* name, engine::Transform* parent, Vector2 size, Vector2 position, Color colour,
                    const char* caption) {
    auto* rt = RectNode(name, parent, size, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The background is the part that takes raycasts; the caption above has them switched off and
    // lets touches through.
    button->SetTargetGraphic(Fill(rt, colour, true));
    Label(Stretch("Text", rt), 56, Color::white(), engine::TextAnchor::MiddleCenter)->SetText(caption);
    return button;
}

// An award row: an icon and its count, side by side.
engine::GameObject* AwardRow(const char* name, engine::Transform* parent, Vector2 position, Color icon,
                             engine::Image** iconImage, engine::Text** count) {
    // Icon and count are passed back through optional out pointers; a caller with no use for one
    // passes nullptr, as the merge box row does for its icon.
    auto* row = RectNode(name, parent, {220, 90}, position);
    auto* image = Fill(RectNode("Icon", row, {80, 80}, {-60, 0}), icon);
    auto* text = Label(RectNode("Count", row, {120, 90}, {50, 0}), 56, kInk, engine::TextAnchor::MiddleLeft);
    if (iconImage) *iconImage = image;
    if (count) *count = text;
    return row->gameObject();
}

engine::SkeletonGraphic* GuideHand(engine::RectTransform* rt) {
    auto* hand = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hand->SetRaycastTarget(false);
    SetSkeletonFromStore(hand, "Guide/HandSkeleton");
    return hand;
}

engine::GameObject* BuildSelectDifficultyPanel(engine::Transform* parent) {
    SelectDifficultyViews v;
    auto* root = Stretch(SelectDifficultyUIPanel::kPanelName, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    Fill(Stretch("FadeBg", root), {0, 0, 0, 0.55f}, true);
    auto* content = Stretch("AnimiNode", root);

    auto* card = RectNode("Bg", content, {1000, 1640});
    v.bgImage = Fill(card, kCardColour, true);
    auto* top = RectNode("Top", card, {1000, 160}, {0, 800});
    v.halloweenTopImage = Fill(top, Color::white());
    // Hidden until ApplySkin has a sprite for it; without a skin it would be a plain white bar.
    top->gameObject()->SetActive(false);
    v.closeBtn = Btn("Close", card, {100, 100}, {430, 750}, {0.85f, 0.45f, 0.35f, 1}, "✕");

    auto* center = RectNode("Center", card, {1000, 960}, {0, 260});
    v.centerRoot = center->gameObject()->AddComponent<engine::LayoutElement>();
    v.centerRoot->SetPreferredHeight(960);
    v.imageRoot = RectNode("ImageRoot", center, {860, 860});
    v.picture = v.imageRoot->gameObject()->AddComponent<engine::RawImage>();
    v.picture->SetRaycastTarget(false);
    auto* veil = Stretch("Dark", v.imageRoot);
    // A child of the picture node, so it draws over the picture, and its CanvasGroup lets its
    // opacity be changed apart from the picture's.
    Fill(veil, {0.1f, 0.1f, 0.1f, 1});
    v.bgDarkCanvasGroup = veil->gameObject()->AddComponent<engine::CanvasGroup>();
    // At 900 against the picture's 860 the frame reaches 20 past it on each side.
    auto* border = RectNode("Border", v.imageRoot, {900, 900});
    v.border = Fill(border, Color::white());
    v.loadingState = RectNode("LoadingState", v.imageRoot, {120, 120});
    auto* badge = RectNode("HaveComplete", v.imageRoot, {200, 70}, {-300, 380});
    Fill(badge, {0.2f, 0.65f, 0.35f, 1});
    Label(Stretch("Text", badge), 40, Color::white(), engine::TextAnchor::MiddleCenter)->SetText("DONE");
    v.haveCompleteState = badge->gameObject();
    v.haveCompleteState->SetActive(false);

    auto* strip = RectNode("DifficultySelect", card, {1000, 340}, {-0.0f, -390});
    v.difficultySelectBgImage = Fill(strip, {0.95f, 0.90f, 0.80f, 1});
    // The side borders fill 480 to 500 on either side of the centre, which is just outside the 960
    // wide view between them.
    v.leftDifficultyBorderImage =
        Fill(RectNode("LeftBorder", strip, {20, 340}, {-490, 0}), {0.85f, 0.75f, 0.6f, 1});
    v.rightDifficultyBorderImage =
        Fill(RectNode("RightBorder", strip, {20, 340}, {490, 0}), {0.85f, 0.75f, 0.6f, 1});
    auto* view = RectNode("ScrollView", strip, {kViewWidth, kViewHeight});
    // Kept inactive while its components are added and configured, and switched on again once
    // content, viewport and the strip's pager are in place, so the pager does not start half set
    // up.
    view->gameObject()->SetActive(false);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Almost invisible, but it takes raycasts, so a drag can also begin in the gaps between cards.
    Fill(view, {1, 1, 1, 0.01f}, true);
    auto* cards = RectNode("Content", view, {0, kViewHeight});
    // The content is anchored to both sides of the view with no extra width, and to its middle in
    // height.
    cards->SetAnchorMin({0, 0.5f});
    cards->SetAnchorMax({1, 0.5f});
    cards->SetPivot({0.5f, 0.5f});
    auto* grid = cards->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({kCell, kCell});
    grid->SetSpacing({kSpacing, 0});
    // (960 - 280) / 2 = 340 puts the first card's centre at 340 + 140 = 480, the middle of the
    // view. The same padding at the far end leaves room for the last card to be centred too, and
    // each page lies 280 + 40 = 320 further on. The vertical padding is (300 - 280) / 2 = 10.
    const int side = int((kViewWidth - kCell) / 2);
    grid->SetPadding({side, side, int((kViewHeight - kCell) / 2), 0});
    auto* pager = view->gameObject()->AddComponent<ScrollRect_AutoAdsorption_Inertia>();
    pager->scrollRectType = ScrollRectType::Horizontal;
    pager->useDynamicScale = true;
    pager->_dragSensitively = true;
    pager->SetContent(cards);
    pager->SetViewport(view);
    pager->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    v.selectDifficulty = strip->gameObject()->AddComponent<SelectDifficulty>();
    // The strip builds no cards without this pager, so it must be assigned before the strip's
    // Start.
    v.selectDifficulty->Assign(pager);
    view->gameObject()->SetActive(true);

    auto* awards = RectNode("Award", card, {1000, 100}, {0, -610});
    engine::Image* coinIcon = nullptr;
    v.awardRoot = AwardRow("Coin", awards, {-330, 0}, {0.96f, 0.77f, 0.09f, 1}, &coinIcon, &v.awardCountText);
    // The coin's own picture where the store has it; the gold square otherwise.
    if (engine::Sprite* coin =
            root->gameObject()->AddComponent<SpriteKeeper>()->Keep("Sprites/Common/Coin")) {
        coinIcon->SetSprite(coin);
        // White removes the gold tint, which would otherwise colour the picture.
        coinIcon->SetColor(Color::white());
        coinIcon->SetPreserveAspect(true);
    }
    v.awardMergeBoxRoot =
        AwardRow("MergeBox", awards, {-110, 0}, {0.55f, 0.42f, 0.75f, 1}, nullptr, &v.awardMergeBoxCountText);
    v.awardWaBaoRoot = AwardRow("WaBao", awards, {-110, 0}, {0.4f, 0.6f, 0.9f, 1}, &v.awardWaBaoImage,
                                &v.awardWaBaoMagicWandCountText);
    v.awardNewMergeRoot = AwardRow("NewMerge", awards, {110, 0}, {0.9f, 0.5f, 0.6f, 1}, &v.awardNewMergeImage,
                                   &v.awardNewMergeBoxCountText);
    engine::Image* diceIcon = nullptr;
    v.awardChristmasRoot = AwardRow("Christmas", awards, {330, 0}, {0.85f, 0.25f, 0.25f, 1}, &diceIcon,
                                    &v.awardChristmasDiceCountText);
    // The board game's die where the store has it; the red square otherwise.
    if (engine::Sprite* die = root->gameObject()->GetComponent<SpriteKeeper>()->Keep("Sprites/Christmas/Die")) {
        diceIcon->SetSprite(die);
        diceIcon->SetColor(Color::white());
        diceIcon->SetPreserveAspect(true);
    }
    // The event rows start hidden and are switched on by ApplyEventRows; the coin row is left out
    // because it shows at all times.
    for (engine::GameObject* row :
         {v.awardMergeBoxRoot, v.awardWaBaoRoot, v.awardNewMergeRoot, v.awardChristmasRoot})
        row->SetActive(false);

    v.startBtn = Btn("Start", card, {460, 150}, {0, -740}, {0.33f, 0.67f, 0.38f, 1}, "START");
    auto* hand = RectNode("Guide", v.startBtn->transform(), {160, 160}, {150, -60});
    // The alpha sits on a CanvasGroup of its own, so the hand can be hidden without stopping its
    // animation. It starts at 0 until the first difficulty arrives.
    v.startGuideSpine = hand->gameObject()->AddComponent<engine::CanvasGroup>();
    v.startGuideSpine->SetAlpha(0);
    v.startGuideSpineAnim = GuideHand(hand);
    hand->gameObject()->SetActive(false);

    // Awake and OnEnable may run inside AddComponent, before Assign has passed the views, so they
    // must not touch _views; Start is where they are first used.
    auto* panel = root->gameObject()->AddComponent<SelectDifficultyUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    return root->gameObject();
}

}  // namespace

void RegisterSelectDifficultyTemplates() {
    // The strip loads the card template from the store while it builds its cards, so it is
    // registered along with the panel that needs it.
    RegisterDifficultyItemTemplate();
    engine::AssetStore::Instance().RegisterTemplate(
        std::string("Main/") + SelectDifficultyUIPanel::kPanelName, BuildSelectDifficultyPanel);
}

}  // namespace tessavel
