#pragma once
// The dig screen's three widgets. WaBaoCellItem is one grid cell: a back plate, the cover block
// shown while layers remain, and an overlay for the extra layers; a tap becomes "ClickCell" (or
// "ReLayoutThenClickCell" on the untouched first level), or opens the wand shop when no wand is
// left. WaBaoTieZhi is one sticker picture, on the grid under the covers or on a book page.
// WaBaoBookPage is one page of the book: a level's stickers at their places, collected ones in
// colour. The screen pools and places them; they only draw what they are given. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/dig/WaBaoData.h"

namespace tessavel {

class LocalizationText;

class WaBaoCellItem final : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    using Callback = std::function<void()>;

    int _index = 0;
    engine::Ref<engine::Image> _bgBgImage;
    engine::Ref<engine::RectTransform> _bgImage;
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::Image> _bgSpriteImage;
    engine::Ref<engine::Image> _coverImage;
    engine::Ref<engine::GameObject> _shakeParticle;
    WaBaoCellData _data;
    engine::Sequence _flipSequence;
    engine::Sequence _moveSequence;
    // The screen's top layer: while an animation runs the cover block draws in its own canvas at
    // this sorting order, above its neighbours; 0 leaves it in the grid's order.
    int _topUIMaterial = 0;

    void InitData(int index, const WaBaoCellData& data, int topLayer);
    void UpdateCoverImage(int coverCount);
    void PlaySingleFlipAnim(Callback callback);
    void PlayShakeFlipUpAnim(Callback callback);
    void PlayShakeFlipDownAnim(int index, Callback callback);
    void PlayShakeFlipDownAnim_Summer(int index, Callback callback);
    void PlayFlipAnim(float delayTime);
    void Recycle();
    void SetData(const WaBaoCellData& data) { _data = data; }
    const WaBaoCellData& GetData() const { return _data; }
    bool onTopLayer() const;

    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void OnDestroy() override;

private:
    void KillSequences(bool both);
    void BeginAnim();
    void EndAnim();
    void ReturnParticle();
};

class WaBaoTieZhi final : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kHideParticle = "HideParticle";

    std::string _id;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _frontImage;
    engine::Ref<engine::Transform> _tieZhiParticle;
    // A loaded picture: its key (kept, so building the next key reuses its room) and the
    // reference the load took on the asset, given back when the picture is hidden.
    struct SpriteHandle {
        std::string key;
        std::shared_ptr<engine::Asset> asset;
        bool IsValid() const { return asset != nullptr; }
    };
    SpriteHandle _spriteBgHandle;
    SpriteHandle _spriteHandle;
    engine::Sequence _preGetAnimSeqeuence1;
    engine::Sequence _preGetAnimSeqeuence2;
    bool _canClick = false;
    int _themeId = 0;

    void InitData(const std::string& id);
    void SetBgShow(bool visible);
    void SetFrontShow(bool visible);
    void SetShowGetParticle();
    void ShowGetAnim(Callback callback);
    void ShowPreGetAnim(Callback callback);
    void StopAllSequence();
    void Recycle();
    const std::string& GetId() const { return _id; }
    void SetCanClick(bool canClick) { _canClick = canClick; }
    bool holdsSprites() const { return _spriteBgHandle.IsValid() || _spriteHandle.IsValid(); }

    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideParticle();
    void ShowSprite(engine::Image* image, SpriteHandle& handle, bool frame, bool visible);
    static void ReleaseHandle(SpriteHandle& handle);
};

using WaBaoTieZhiPool = std::stack<engine::Ref<WaBaoTieZhi>, std::vector<engine::Ref<WaBaoTieZhi>>>;

class WaBaoBookPage final : public engine::Behaviour {
public:
    engine::Ref<LocalizationText> _showPageIndexText;
    engine::Ref<engine::RectTransform> _unLimit;
    engine::Ref<engine::Image> _unLimitImage;
    // Where the stickers of the page lie (the page's art frame).
    engine::Ref<engine::RectTransform> _stickerRoot;
    engine::Ref<engine::Transform> _poolParent;
    WaBaoTieZhiPool* _pool = nullptr;
    int _levelIndex = 0;
    std::map<std::string, engine::Ref<WaBaoTieZhi>> _spriteMap;

    // `create` makes a sticker widget when the pool is empty.
    void InitData(int levelIndex, engine::Transform* poolParnet, WaBaoTieZhiPool* pool,
                  const std::function<WaBaoTieZhi*(engine::Transform*)>& create);
    void SetShowFront(const std::string& id);
    void ShowGetTieZhiAnim(const std::string& id, std::function<void()> callback);
    void RecycleAll();
    int GetLevelIndex() const { return _levelIndex; }

protected:
    void OnDestroy() override;
};

}  // namespace tessavel
