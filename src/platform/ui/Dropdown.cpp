/*
 * Shows the chosen option and opens the list as a canvas object of its own, with one button for
 * each option. The reference to that object also tells whether the list is open. Picking a row
 * closes the list and then sets the value; a click beside the rows only closes it.
 */
#include "platform/ui/Dropdown.h"

#include "platform/ui/Canvas.h"

namespace tk {
namespace {

constexpr int kListSortOrder = 1000;
constexpr float kRowHeight = 68, kRowGap = 4, kLeastRowWidth = 260, kScreenMargin = 12;

/// Where each row goes: under the dropdown, moved as far as it takes to stay on the screen.
std::vector<Rect> PlaceRows(int count, const Rect& dropdown, const Rect& screen) {
    const Vec2 cell{std::max(dropdown.width, kLeastRowWidth) + kRowGap, kRowHeight + kRowGap};
    const int mostRows = static_cast<int>((screen.height - 2 * kScreenMargin) / cell.y);
    // Both divisions round up. With room for 9 rows, 20 options take 3 columns of 7 rows. The
    // count must not be zero, or columns would be zero too; OnClick opens no empty list.
    const int columns = (count + mostRows - 1) / mostRows, rows = (count + columns - 1) / columns;
    const Vec2 size{columns * cell.x - kRowGap, rows * cell.y};
    const float left =
        Clamp(dropdown.Center().x - size.x / 2, screen.x + kScreenMargin, screen.Max().x - kScreenMargin - size.x);
    // Heights count upwards. The list hangs from the dropdown's lower edge unless its last row
    // would pass the margin: 504 units on a screen that starts at -360 need a top of at least 156.
    const float top = std::max(dropdown.y, screen.y + kScreenMargin + size.y);
    std::vector<Rect> places;
    for (int i = 0; i < count; ++i) {
        // Fills each column downwards before the next: with 7 rows, index 9 is column 1, row 2.
        const int column = i / rows, row = i % rows;
        places.push_back({left + column * cell.x, top - (row + 1) * cell.y, cell.x - kRowGap, kRowHeight});
    }
    return places;
}

}  // namespace

void Dropdown::SetOptions(std::vector<Option> newOptions) {
    Close();
    options = std::move(newOptions);
    value = 0;
    Show();
}

void Dropdown::SetValue(int index) {
    // Without options the inner bound is -1, and the outer one makes it 0.
    const int before = std::exchange(value, std::max(std::min(index, static_cast<int>(options.size()) - 1), 0));
    Show();
    if (value != before) onValueChanged.Fire(value);
}

void Dropdown::OnClick(const PointerEvent&) {
    if (interactable && !list && !options.empty()) scene().Assemble([this] { Open(); });
}

void Dropdown::Open() {
    list = scene().Create(object().name + "List");
    auto& canvas = list->Add<Canvas>();
    canvas.sortOrder = kListSortOrder;
    // The conversions and LocalRect() below need the canvas's final scale and size.
    canvas.Arrange();
    list->Add<Image>().color = Color::Hex(0x1E2048).WithAlpha(0.35f);
    list->Add<Button>().onClick.Add(*this, &Dropdown::Close);

    // The corners pass through world space, as the dropdown's own canvas may have another scale
    // than the list.
    const auto corners = RectTransform::Of(object()).WorldCorners();
    const Vec3 min = list->transform.ToLocal(corners[0]), max = list->transform.ToLocal(corners[2]);
    const auto places = PlaceRows(static_cast<int>(options.size()), {min.x, min.y, max.x - min.x, max.y - min.y},
                                  RectTransform::Of(*list).LocalRect());
    for (int i = 0; i < std::ssize(options); ++i) {
        SceneObject& row = list->CreateChild(options[i].text, {places[i].Center().x, places[i].Center().y, 0});
        RectTransform::Of(row).SetSizeDelta(places[i].Size());
        row.Add<Button>().onClick.Add(*this, [this, i] {
            // Closed first, so that handlers of onValueChanged find no open list.
            Close();
            SetValue(i);
        });
        if (dressRow) dressRow(row, options[i], i == value);
    }
}

void Dropdown::Close() {
    if (!list) return;
    list->SetActive(false);
    list->Destroy();
    list = nullptr;
}

void Dropdown::Show() {
    if (caption) caption->text = ChosenText();
    if (!captionIcon) return;
    captionIcon->sprite = options.empty() ? Sprite{} : options[value].icon;
    // An enabled Image without a sprite would still draw a rectangle or plate.
    captionIcon->SetEnabled(static_cast<bool>(captionIcon->sprite));
}

}  // namespace tk
