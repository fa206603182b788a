/*
 * Runs the sticker album: the panel loads the theme's backdrop, slot layout and reward pictures,
 * and the slots show which stickers are collected. Start finds the look for the current theme,
 * instantiates its layout and calls Init on each slot in it, while WaBaoManager supplies the
 * collected stickers, paid rewards and progress. Taps open another panel and pass it an id or key
 * by event once it is shown. A level picture that is not ready during Start is picked up later
 * through the texture event. Loaded handles stay in members until OnDestroy gives them back.
 */
#include "events/dig/WaBaoBookPanels.h"

#include <utility>

#include "base/data/ItemType.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/BorrowTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoPopups.h"
#include "events/dig/WaBaoShopRules.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kGalleryPreview = "ShowGalleryUIPanel";
constexpr const char* kHeadPreview = "ShowHeadAndFrameUIPanel";

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

// Gives null when nothing was loaded or the asset is not a sprite. Callers then leave the image as
// the template built it.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// The data is sent from the shown callback, because the preview panel has to exist before it can
// receive the event. The type and id are captured by value, so the album may close in the
// meantime.
void OpenHeadPreview(ItemType type, int id) {
    UIManager::Instance().ShowPanelAsync(kHeadPreview, {}, true, {}, {}, [type, id](UIPanel*) {
        GetHeadAndFrameData data;
        data.itemType = type;
        data.Id = id;
        data.NewColor = false;
        data.FrameBgColor = engine::Color{0, 0, 0, 0};
        data.FramePieceColor = engine::Color{0, 0, 0, 0};
        EventManager::Instance().FireValueEvent(EventName::ShowHeadAndFrameId, data);
    });
}

}  // namespace

// ---- A slot -----------------------------------------------------------------------------------------

void WabaoBookitem::Init(int themeId) {
    // For theme 3 and key "2.5" the sticker path ends in "3/2.5" and its frame's in "3/2.5_frame".
    const std::string prefix = std::string(WaBaoManager::kStickerPrefix) + std::to_string(themeId) + "/" + _key;
    // Gives back the sprites of an earlier Init before their handles are overwritten; otherwise
    // those could no longer be released.
    GameTools::ReleaseSprite(_spriteBgHandle);
    GameTools::ReleaseSprite(_spriteHandle);
    _spriteBgHandle = GameTools::GetSprite(prefix + "_frame");
    _spriteHandle = GameTools::GetSprite(prefix);
    if (_bgImage)
        if (engine::Sprite* s = SpriteOf(_spriteBgHandle)) {
            _bgImage->SetSprite(s);
            _bgImage->SetNativeSize();
        }
    // Read once and kept; OnClick relies on this value. A sticker collected while the album is
    // open shows only after another Init.
    _collected = WaBaoManager::Instance().CheckHaveCollectTieZhi(_key);
    if (_frontImage) {
        if (engine::Sprite* s = SpriteOf(_spriteHandle)) {
            _frontImage->SetSprite(s);
            _frontImage->SetNativeSize();
        }
        // Only the sticker is hidden while uncollected. Its frame stays, so the empty place can
        // still be seen and tapped.
        _frontImage->gameObject()->SetActive(_collected);
    }
    if (_button) {
        // Clears the earlier listener, so a second Init does not make one tap act twice.
        _button->onClick().RemoveAllListeners();
        AddButtonClick(_button.get(), [this] { OnClick(); });
    }
}

void WabaoBookitem::OnClick() {
    if (!_collected) {
        GameDataServices::Instance().tips().ShowTip(kUncollectedTipKey, TipShowTime::Middle);
        return;
    }
    // A copy for the callback, which may run after this slot has been destroyed.
    const std::string key = _key;
    UIManager::Instance().ShowPanelAsync(WaBaoShowTieZhiInfo::kPanelName, {}, true, {}, {}, [key](UIPanel*) {
        EventManager::Instance().FireObjectEvent(EventName::UpdateWaBaoTieZhi, key);
    });
}

void WabaoBookitem::OnDestroy() {
    GameTools::ReleaseSprite(_spriteBgHandle);
    GameTools::ReleaseSprite(_spriteHandle);
    BaseMonoBehaviour::OnDestroy();
}

// ---- The album --------------------------------------------------------------------------------------

void WabaoBookUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this, &WabaoBookUIPanel::OnTextureLoadSuccess);
}

void WabaoBookUIPanel::OnDisable() {
    // Pairs with the registration in OnEnable, so a disabled album is no longer called through its
    // raw `this`.
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &WabaoBookUIPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

void WabaoBookUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_firstRewardBtn)
        AddButtonClick(_firstRewardBtn.get(), [this] {
            // Copied at the time of the tap, so the callback does not need the album to be alive
            // when the gallery opens.
            const int id = _rewardLevelId;
            UIManager::Instance().ShowPanelAsync(kGalleryPreview, {}, true, {}, {}, [id](UIPanel*) {
                EventManager::Instance().FireValueEvent(EventName::ShowGalleryLevelId, id);
            });
        });
    // Reads the id when tapped, so the listener can be added before the ids are fetched further
    // down.
    if (_secondRewardBtn)
        AddButtonClick(_secondRewardBtn.get(), [this] { OpenHeadPreview(ItemType::HeadFrame, _rewardHeadFrameId); });
    if (_thirdRewardBtn) AddButtonClick(_thirdRewardBtn.get(), [this] { OpenHeadPreview(ItemType::Head, _rewardHeadId); });
    if (UIRoot::IsLongScreen()) {
        // The template's frame of 1500 becomes 1690 high on a long screen.
        if (_bgRectTransform) _bgRectTransform->SetSizeDelta(_bgRectTransform->sizeDelta() + engine::Vector2{0, 190});
        if (_closeBtn) {
            auto* close = static_cast<engine::RectTransform*>(_closeBtn->transform());
            close->SetLocalPosition(close->localPosition() + engine::Vector3{0, 190, 0});
        }
    }
    UiServices::Instance().PlaySound(kPopUpSound);
    IDigLoopEvent& loop = Loop();
    _rewardLevelId = loop.PictureId();
    _rewardHeadId = loop.HeadId();
    _rewardHeadFrameId = loop.HeadFrameId();

    const int theme = loop.GetThemeId();
    const wabao::AlbumLook* look = wabao::FindAlbumLook(theme);
    // Everything below needs the look, so a theme without one logs a warning, closes the panel and
    // stops here.
    if (!look) {
        LogUtility::LogWarning("dig album: no album for theme " + std::to_string(theme));
        ClosePanel();
        return;
    }
    if (_title_10002) _title_10002->gameObject()->SetActive(true);
    _bgHandle = GameTools::GetSprite(look->background);
    _bookIconImageHandle = GameTools::GetSprite(look->bookIcon);
    _bookItemsHandle = engine::AssetStore::Instance().Load<engine::Template>(look->layout);
    if (_bookItemsHandle && _scrollContent) {
        if (engine::GameObject* layout = _bookItemsHandle->Instantiate(_scrollContent.get(), false)) {
            _layout = layout;
            // `true` includes inactive slots. The template gives the slots their keys but no
            // pictures; Init adds those.
            for (WabaoBookitem* item : layout->GetComponentsInChildren<WabaoBookitem>(true)) item->Init(theme);
        }
    } else {
        LogUtility::LogError(std::string("dig album: the layout ") + look->layout + " did not load");
    }
    if (_bgImage)
        if (engine::Sprite* s = SpriteOf(_bgHandle)) _bgImage->SetSprite(s);
    if (_imgBookIcon)
        if (engine::Sprite* s = SpriteOf(_bookIconImageHandle)) _imgBookIcon->SetSprite(s);
    _headFrameHandle = GameTools::GetSprite("Head/headFrame_" + std::to_string(_rewardHeadFrameId));
    _headHandle = GameTools::GetSprite("Head/head_" + std::to_string(_rewardHeadId));
    if (_secondRewardImage)
        if (engine::Sprite* s = SpriteOf(_headFrameHandle)) _secondRewardImage->SetSprite(s);
    // White is the starting value, so a colour that FrameColours leaves alone does not tint its
    // picture.
    engine::Color bg{1, 1, 1, 1}, piece{1, 1, 1, 1};
    loop.FrameColours(theme, bg, piece);
    if (_secondRewardBgImage) _secondRewardBgImage->SetColor(bg);
    if (_secondFramePieceImage) _secondFramePieceImage->SetColor(piece);
    if (_thirdRewardImage)
        if (engine::Sprite* s = SpriteOf(_headHandle)) _thirdRewardImage->SetSprite(s);

    // Scrolling stays off until the timer calls EnableSrollRect after kScrollDelay.
    if (_scrollRect) _scrollRect->SetEnabled(false);
    Invoke("EnableSrollRect", &WabaoBookUIPanel::EnableSrollRect, kScrollDelay);
    UpdateRewardState();
    // An album look with an empty fixed picture shows the level's own picture as the first reward.
    _fixedPicture = *look->fixedPicture != '\0';
    if (!_fixedPicture) {
        UpdateImage(false);
    } else {
        // With a fixed picture, the level's picture is still requested and held, but it is not put
        // on the reward image.
        UpdateImage(true);
        _rewardImgHandle = engine::AssetStore::Instance().Load(look->fixedPicture, AssetTypeOf<engine::Texture2D>::type);
        if (_firstRewardImage && _rewardImgHandle)
            _firstRewardImage->SetTexture(
                engine::BorrowTexture(dynamic_cast<engine::Texture2D*>(_rewardImgHandle->object())));
    }
    WaBaoManager& dig = WaBaoManager::Instance();
    if (_progressText) _progressText->SetText(dig.GetBookProgress(), false);
    // Only the width follows the percentage; the height is passed back unchanged.
    if (_progress) _progress->SetSizeDelta({wabao::AlbumBarWidth(dig.GetPercent()), _progress->sizeDelta().y});
}

void WabaoBookUIPanel::EnableSrollRect() {
    if (_scrollRect) _scrollRect->SetEnabled(true);
}

// Sets both states each time, paid or not, so it can be called again at any point. A paid reward
// shows its badge and fades to 0.7.
void WabaoBookUIPanel::UpdateRewardState() {
    for (std::size_t k = 0; k < 3; ++k) {
        const bool paid = WaBaoManager::Instance().CheckGetReward(int(k));
        if (_rewardGetOver[k]) _rewardGetOver[k]->gameObject()->SetActive(paid);
        if (_rewardCanvasGroup[k]) _rewardCanvasGroup[k]->SetAlpha(paid ? 0.7f : 1.0f);
    }
}

// When no texture comes back, the one held before stays. OnTextureLoadSuccess calls this again
// once the file has loaded.
void WabaoBookUIPanel::UpdateImage(bool isPreload) {
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    TextureLoadManager::TextureRef texture = pictures.LoadCommonTexture(_rewardLevelId, true);
    if (texture) {
        // Each successful load is matched by one unload, and the new texture is taken before the
        // old one is let go. The panel therefore never holds more than one for long, even if both
        // are the same picture.
        if (_texture2D) pictures.UnloadTexture(_texture2D);
        _texture2D = texture;
    }
    if (!isPreload && _firstRewardImage) _firstRewardImage->SetTexture(engine::BorrowTexture(_texture2D.get()));
}

void WabaoBookUIPanel::OnTextureLoadSuccess(const EventObject& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const std::string* path = std::any_cast<std::string>(&payload);
    // The event also reports other pictures, so only the path of this album's reward level is
    // acted on.
    if (!path || *path != FileConfig::GetLevelImagePersistentPath(_rewardLevelId, true)) return;
    // Passing the flag on keeps a late level picture from replacing a fixed one.
    UpdateImage(_fixedPicture);
}

void WabaoBookUIPanel::ClosePanel() {
    // Makes a repeated call harmless, so a second tap on the close button neither removes the
    // panel nor posts the event again.
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
    EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
}

// Counts by walking the layout on each call, inactive slots included; 0 while no layout has been
// built.
int WabaoBookUIPanel::slotCount() const {
    return _layout ? int(_layout->GetComponentsInChildren<WabaoBookitem>(true).size()) : 0;
}

WabaoBookitem* WabaoBookUIPanel::slot(const std::string& key) const {
    if (!_layout) return nullptr;
    for (WabaoBookitem* item : _layout->GetComponentsInChildren<WabaoBookitem>(true))
        if (item->_key == key) return item;
    return nullptr;
}

void WabaoBookUIPanel::OnDestroy() {
    GameTools::ReleaseSprite(_bgHandle);
    GameTools::ReleaseSprite(_headFrameHandle);
    GameTools::ReleaseSprite(_headHandle);
    GameTools::ReleaseSprite(_bookIconImageHandle);
    engine::AssetStore& store = engine::AssetStore::Instance();
    // The image lets go of its texture before the handles behind it are released, so it never
    // points at a freed picture.
    if (_firstRewardImage) _firstRewardImage->SetTexture(nullptr);
    if (_rewardImgHandle) store.Release(_rewardImgHandle);
    _rewardImgHandle.reset();
    if (_bookItemsHandle) store.Release(_bookItemsHandle);
    _bookItemsHandle.reset();
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
    _texture2D = {};
    // Runs however the panel came to be destroyed, after its resources are released. The callback
    // is moved to a local first, so the call does not depend on the member.
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
