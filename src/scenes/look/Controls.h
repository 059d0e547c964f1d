#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/TextField.h"
#include "scenes/look/Ui.h"

/// The things to touch. Each is an object with the given name, which is how play scripts find it.
namespace tk::scenes {

/// A picture with its word beneath; 112 x 112 is a good size. The word may be empty, and on a button more than
/// twice as wide as high it stands beside the picture. The plate is the Image on the button's own object.
Button& AddButton(SceneObject& parent, std::string name, std::string_view icon, std::string word, const Place& place,
                  Color color = palette::kLeaf);
/// Makes a plate or a picture of your own into a button that squashes and clicks.
Button& MakeButton(SceneObject& object);
/// `Home`, in the upper left corner, where it takes up 124 x 124. It loads the menu.
Button& AddHomeButton(SceneObject& canvas);

// These four want a height of 64 or more.
TextField& AddTextField(SceneObject& parent, std::string name, std::string_view icon, std::string placeholder,
                        const Place& place);
/// `{{"Easy", Emoji("🐣")}, {"Medium", Emoji("🐥")}}`; the pictures may be left out.
Dropdown& AddDropdown(SceneObject& parent, std::string name, std::vector<Dropdown::Option> options, const Place& place);
Slider& AddSlider(SceneObject& parent, std::string name, std::string_view icon, const Place& place,
                  Color color = palette::kOrange);
/// A box to tick, with its word to the right.
Toggle& AddToggle(SceneObject& parent, std::string name, std::string word, const Place& place);

/// Round; 220 x 220 is a good size.
OnScreenJoystick& AddJoystick(SceneObject& parent, std::string name, const Place& place);

}  // namespace tk::scenes
