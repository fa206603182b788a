#pragma once
// The home's feature buttons, one keyed template a feature: a feature registers its button as
// "Home/FunctionBtn/<FunctionType>" and the home places every registered one in its fixed order,
// never naming the feature's class. The home then notes each button it placed, so a feature's button
// finds a sibling (a gift button its event's button) by type.
#include <span>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

class SpriteKeeper;

class FunctionBtnBase;

// The home's left column "FeatureButtons" and right column "FeatureIcons", top to bottom.
std::span<const FunctionType> HomeFeatureButtonsLeft();
std::span<const FunctionType> HomeFeatureButtonsRight();

// "Home/FunctionBtn/<type as a number>".
std::string HomeFeatureButtonKey(FunctionType type);
// The feature's button: `build` makes it under the parent, a FunctionBtnBase subclass on its root
// (BuildFunctionBtnFrame makes the children the base looks for).
void RegisterHomeFeatureButton(engine::AssetStore& store, FunctionType type, engine::TemplateBuilder build);

// A code-built button's root (`size`, a transparent touch area with a Button) with the children
// FunctionBtnBase::Awake takes up: "ImageIcon" (the icon picture), "Image" with the name's
// LocalizationText, "RedPoint" with its count's LocalizationText (hidden), and "LockRoot" (where
// the padlock goes). The feature adds its subclass and sets the icon's sprite.
engine::RectTransform* BuildFunctionBtnFrame(engine::Transform* parent, const std::string& name,
                                             engine::Vector2 size = {150, 170});
// Dresses a frame the common way: the icon `iconKey` (kept by a SpriteKeeper added to the root,
// aspect kept), a light name plate and a round red point. Answers the keeper.
SpriteKeeper* DressFunctionBtnFrame(engine::RectTransform* root, const std::string& iconKey);
// The button's icon (its "ImageIcon" child), else the button's own rect; null for none.
engine::RectTransform* FunctionBtnIcon(FunctionBtnBase* button);

// The buttons the home placed. The home notes each as it places it and forgets them all with a
// new layout; a destroyed button is never found.
void NoteHomeFeatureButton(FunctionType type, FunctionBtnBase* button);
void ForgetHomeFeatureButtons();
FunctionBtnBase* FindHomeFeatureButton(FunctionType type);

}  // namespace tessavel
