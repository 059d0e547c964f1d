#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tk {

/// One choice out of a list, which opens over everything else. A list too long for the screen takes more columns.
class Dropdown : public Control {
public:
    struct Option {
        std::string text;
        Sprite icon;
    };

    Ref<Label> caption;
    Ref<Image> captionIcon;
    /// Gives one row of the open list its look. The row is named for its option and already has its Button.
    std::function<void(SceneObject& row, const Option& option, bool chosen)> dressRow;
    Event<int> onValueChanged;

    const std::vector<Option>& Options() const { return options; }
    /// Replaces the options and chooses the first, without firing the event.
    void SetOptions(std::vector<Option> newOptions);

    int Value() const { return value; }
    /// Kept within the options. Fires the event when the value changes.
    void SetValue(int index);
    /// Empty when there are no options.
    std::string ChosenText() const { return options.empty() ? "" : options[value].text; }

    /// Null while the list is closed.
    SceneObject* OpenList() const { return list.Get(); }

    void OnClick(const PointerEvent& event) override;

private:
    void OnDisable() override { Close(); }
    void Open();
    void Close();
    void Show();

    std::vector<Option> options;
    int value = 0;
    Ref<SceneObject> list;
};

}  // namespace tk
