#pragma once
// The door board's three full-screen panels round a door. "OpenDoorGetKeyUIPanel" flies the key
// from the level strip into the door and runs its close callback when the key has arrived;
// "OpenDoorWaitClickKeyUIPanel" lifts the door over the board and waits for a tap, asks
// "OpenDoorClickKeyConfirmUIPanel", clears the room's covers, swirls the room's items into the
// door, fires "EnterNextStep" under a full-screen overlay and reports true (or false on cancel) to
// its bool close callback. None of them reacts to the back key; each releases its pictures when it
// goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

// "OpenDoorGetKey": where the key starts and the door stands (world), and the board's scale.
struct OpenDoorKeyData {
    engine::Vector3 StartPosition{0, 0, 0};
    engine::Vector3 EndPosition{0, 0, 0};
    engine::Vector3 Scale{1, 1, 1};
};

// "OpenDoorWaitClickKey": the door (world), the board's scale and item root, the hand hint, the
// room's items as fresh copies, open the confirmation at once, the room still has covers.
struct OpenDoorWaitClickKeyData {
    engine::Vector3 Position{0, 0, 0};
    engine::Vector3 Scale{1, 1, 1};
    engine::Vector3 RootPosition{0, 0, 0};
    bool ShowFinger = false;
    std::function<std::vector<engine::GameObject*>()> Items;
    bool AutoClick = false;
    bool HaveCover = false;
};

namespace doorkeys {
inline constexpr const char* kGetKeyPanel = "OpenDoorGetKeyUIPanel";
inline constexpr const char* kWaitClickPanel = "OpenDoorWaitClickKeyUIPanel";
inline constexpr const char* kConfirmPanel = "OpenDoorClickKeyConfirmUIPanel";
inline constexpr const char* kFlowerTitleKey = "Assets/Prefabs/ani_flowermerge_title";

enum class Picture { Door, Key, LiftedDoor, TitleBackground };
// The theme's picture key; empty for a theme without a door board.
std::string PictureKey(int theme, Picture picture);

// The pivot that puts an item's pivot on the door point (both in the item's parent space).
engine::Vector2 SwirlPivot(engine::Vector2 door, engine::Vector2 item, engine::Vector2 size);
// The order the items fly in: nearest first by the distance of each world position to `door`.
std::vector<size_t> SwirlOrder(const std::vector<engine::Vector3>& worlds, engine::Vector3 door);
}  // namespace doorkeys

// A picture loaded for a panel and released with it.
class PanelPicture {
public:
    engine::Sprite* Load(const std::string& key);
    void Release();
    ~PanelPicture() { Release(); }
    const std::string& key() const { return _key; }

private:
    std::string _key;
    std::shared_ptr<engine::Asset> _asset;
};

class OpenDoorGetKeyUIPanel : public UIPanel {
public:
    static constexpr float kDoorGrowSeconds = 0.2f;
    static constexpr float kFlyInSeconds = 0.5f;
    static constexpr float kBurstSeconds = 0.5f;
    static constexpr float kBurstScale = 140.0f;
    static constexpr float kPauseSeconds = 0.5f;
    static constexpr float kToDoorSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kCloseDelay = 0.8f;
    static constexpr float kKeyRise = 70.0f;
    static constexpr float kKeyStartScale = 0.35f;

    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _doorTransform;
    engine::Ref<engine::Image> _doorImage;
    engine::Ref<engine::Image> _keyImage;
    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RectTransform> iconTrasnform;
    engine::Ref<engine::Transform> _bgParticle;
    engine::Ref<engine::GameObject> _endParticle;

    void OnOpenDoorGetKey(const OpenDoorKeyData& data);
    void ClosePanel();
    // The key has reached the door (tests follow the flight through it).
    bool arrived() const { return _arrived; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ToDoor(engine::Vector3 end);
    void Arrive();

    PanelPicture _doorSpriteHandle;
    PanelPicture _keySpriteHandle;
    bool _arrived = false;
};

class OpenDoorWaitClickKeyUIPanel : public UIPanel {
public:
    static constexpr float kTapUnlockSeconds = 0.8f;
    static constexpr float kFingerDelay = 1.8f;
    static constexpr float kGlowDrop = 14.0f;
    static constexpr float kCoverSeconds = 1.0f;
    static constexpr float kDoorGrowSeconds = 1.0f;
    static constexpr float kBurstSeconds = 1.5f;
    static constexpr float kItemSeconds = 1.5f;
    static constexpr float kItemStagger = 0.02f;
    static constexpr float kOverlaySeconds = 0.5f;

    engine::Ref<engine::Transform> _paricleTransform;
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::RectTransform> _nodeRoot;
    engine::Ref<engine::RectTransform> _doorTransform;
    engine::Ref<engine::Image> _doorImage;
    engine::Ref<engine::GameObject> _doorParticleTransform;
    engine::Ref<engine::Button> _clickBtn;
    engine::Ref<engine::Transform> _fingerTransform;
    engine::Ref<engine::Transform> _bigParticle;
    engine::Ref<engine::CanvasGroup> _overCanvasGroup;

    void OnOpenDoorWaitClickKey(const OpenDoorWaitClickKeyData& data);
    void WaitShowFinger();
    void OnClickDoor();
    void CloseConfirm(bool hideClose);
    void CheckRemoveCover(std::function<void()> callback);
    void GoNext();
    static void SetPivotKeepPosition(engine::RectTransform* rectTransform, engine::Vector2 newPivot);
    void ClosePanel(bool goNext);

    // The items flying into the door, and how many have finished their turn.
    const std::vector<engine::Ref<engine::RectTransform>>& swirlItems() const { return _items; }
    int turnsDone() const { return _turnsDone; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Swirl();
    void Overlay();

    bool _showFinger = false;
    std::function<std::vector<engine::GameObject*>()> _callback;
    bool _haveCover = false;
    bool _goNext = false;
    bool _confirming = false;
    std::vector<engine::Ref<engine::RectTransform>> _items;
    int _turnsDone = 0;
    PanelPicture _doorSpriteHandle;
};

class OpenDoorClickKeyConfirmUIPanel : public UIPanel {
public:
    static constexpr float kCloseFadeDelay = 0.7f;
    static constexpr float kCloseFadeSeconds = 0.5f;
    static constexpr float kTitleAnimY = 471.0f;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::GameObject> _titleSpineAnim;
    engine::Ref<engine::Image> _titleBgImage_20001;
    engine::Ref<engine::Image> _titleBgImage_20003;

    void OnHideKeyConfirmCloseBtn(const EventObject&);
    void ClosePanel(bool confirm);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _confirm = false;
    PanelPicture _titleBgHandle;
    std::shared_ptr<engine::Template> _titleHeartParticleHandle;
};

// The three panels' components and code-built templates ("Main/" + name).
void RegisterDoorKeyPanels(engine::AssetStore& store);

}  // namespace tessavel
