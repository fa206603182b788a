/*
 * Lets the player switch avatar with one tap: the click writes the new id to the user data, saves
 * it, announces the change and removes the chooser panel. The selection mark is driven by the
 * UpdateHead event, so the items compare their own _index with the stored id and the old mark goes
 * out as the new one lights.
 */
#include "collections/profile/ChooseHeadItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void ChooseHeadItem::Awake() {
    BaseMonoBehaviour::Awake();
    _button = gameObject()->GetComponent<engine::Button>();
    // The parts are looked up by child path, so renaming these nodes in the layout leaves the item
    // without its picture or mark.
    if (engine::Transform* image = transform()->Find("Image/Image"))
        _image = image->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* select = transform()->Find("ImageSelect")) _selectImage = select->gameObject();
}

void ChooseHeadItem::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateHead, this, &ChooseHeadItem::OnUpdateHead);
}

void ChooseHeadItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateHead, this, &ChooseHeadItem::OnUpdateHead);
    BaseMonoBehaviour::OnDisable();
}

void ChooseHeadItem::Start() {
    BaseMonoBehaviour::Start();
    if (_button) AddButtonClick(_button.get(), [this] { OnClick(); });
    // Sets the mark once by hand, as no event may have come yet; the handler ignores its argument.
    OnUpdateHead({});
    GameTools::ReleaseSprite(_spriteHandle);
    _spriteHandle = GameTools::GetSprite("Head/head_" + std::to_string(_index));
    if (_image) {
        const auto& asset = _spriteHandle.Result();
        _image->SetSprite(asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr);
    }
}

void ChooseHeadItem::OnDestroy() {
    GameTools::ReleaseSprite(_spriteHandle);
    BaseMonoBehaviour::OnDestroy();
}

void ChooseHeadItem::OnClick() {
    GameDataManager& data = GameDataManager::Instance();
    UserData* user = data.UserData.get();
    // Tapping the avatar already in use does nothing, and the panel stays open.
    if (!user || user->HeadId == _index) return;
    user->UpdateHeadId(_index, true);
    data.SaveUserData(false);
    // Posted after the id is written, because the handlers read it from the user data. Removing
    // the panel comes last, since this item may go with it.
    EventManager::Instance().PostNameEvent(EventName::UpdateHead);
    UIManager::Instance().RemovePanel(kPanelName);
}

void ChooseHeadItem::OnUpdateHead(const EventObject&) {
    const auto& user = GameDataManager::Instance().UserData;
    if (_selectImage) _selectImage->SetActive(user && user->HeadId == _index);
}

}  // namespace tessavel
