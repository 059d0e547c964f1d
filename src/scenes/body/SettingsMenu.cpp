/*
 * Builds the settings menu that body-tracking scenes share and wires its controls together. A main
 * component is created if none exists, then one canvas receives a `DebugMenus`, which answers the
 * buttons, and a `SettingsManager`, which is given functions that make rows instead of finished
 * rows. Their references are filled in at the end, once the window objects exist. A layout
 * component goes over the rows again every frame, so rows can come, go or be hidden at any time.
 */
#include "scenes/body/SettingsMenu.h"

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/settings/SettingsManager.h"
#include "scenes/look/Controls.h"

namespace tk::scenes {

using namespace body;
using namespace palette;

namespace {

constexpr Vec2 kRowSize{526, 68};
constexpr float kControlWidth = 230;
constexpr Place kControlPlace{kRightEdge, {-kControlWidth / 2, 0}, {kControlWidth, 64}};

/// Lays the rows that are shown out in two columns.
class RowColumns : public Component {
    void LateUpdate() override {
        // This is a copy of the list of children, so erasing hidden rows from it affects the
        // layout and leaves the objects where they are.
        std::vector<SceneObject*> rows = object().Children();
        std::erase_if(rows, [](const SceneObject* row) { return !row->IsActiveSelf(); });
        // Rounds up, so an odd row goes to the left: five rows split into three and two. With no
        // rows this is 0, but then the loop with its `%` never runs.
        const int perColumn = (static_cast<int>(rows.size()) + 1) / 2;
        for (int i = 0; i < std::ssize(rows); ++i) {
            // Of five rows, the last has i = 4: it goes right, at x = 276, and 4 % 3 = 1 puts its
            // centre at y = -1.5 * 68 = -102.
            const Vec2 at{i < perColumn ? -276.0f : 276.0f, -(i % perColumn + 0.5f) * kRowSize.y};
            PlaceAt(*rows[i], {kTop, at, kRowSize});
        }
    }
};

template <class Row>
Row& AddRow(Scene& scene) {
    SceneObject& object = scene.Create("Row");
    PlaceAt(object, {kTop, {}, kRowSize});
    auto& row = object.Add<Row>();
    // The label leaves 240 free at the right: the control's 230 and a gap of 10.
    row.nameText = AddLabel(object, "", Stretched(0, 0, kControlWidth + 10, 0), 22, TextAlign::Left);
    return row;
}

SceneObject& DropdownRow(Scene& scene) {
    auto& row = AddRow<DropdownSettingsUI>(scene);
    row.dropdown = AddDropdown(row.object(), "Choice", {}, kControlPlace);
    row.dropdown->caption->style.size = 24;
    return row.object();
}

SceneObject& TextRow(Scene& scene) {
    auto& row = AddRow<TextInputSettingsUI>(scene);
    row.inputField = AddTextField(row.object(), "Number", "", "a number", kControlPlace);
    return row.object();
}

SceneObject& ToggleRow(Scene& scene) {
    auto& row = AddRow<ToggleSettingsUI>(scene);
    row.toggle = AddToggle(row.object(), "Switch", "", kControlPlace);
    return row.object();
}

void AddFrameRate(SceneObject& window) {
    Label& rate = AddCounter(window, "FrameRate", "⏱", "Counting frames…", {kBottom, {0, 50}, {440, 64}});
    // The main component may have been added a moment ago, and not have woken.
    rate.CallAfter("ShowFrameRate", 0, [&rate] {
        // Without a reading above zero the label keeps its first text. The format rounds, so 59.7
        // shows as 60.
        const auto show = [&rate](float fps) { rate.text = fmt::format("{:.0f} frames a second", fps); };
        // A reading is taken once a second; the one before this scene is as good meanwhile.
        if (const float last = Bodyloom::Main().FPS(); last > 0) show(last);
        Bodyloom::Main().FrameRateReadingUpdate.Add(rate, show);
    });
}

}  // namespace

SceneObject& AddBodyTrackingBase(Scene& scene) {
    if (!Bodyloom::Instance) scene.Create("Bodyloom").Add<Bodyloom>();
    // With no rows left this forgets the last scene's values, against which an edit here might look like no change.
    SettingsManager::Apply();

    SceneObject& canvas = AddCanvas(scene, "SettingsMenu", 10);
    auto& menus = canvas.Add<DebugMenus>();
    auto& manager = canvas.Add<SettingsManager>();
    Button& open = AddButton(canvas, "Settings", "⚙", "Settings", {kTopRight, {-72, -66}, {112, 100}}, kGrape);
    open.onClick.Add(menus, &DebugMenus::OnPressMenuButton);

    SceneObject& veil = AddVeil(canvas, "SettingsVeil");
    // To the right of the middle, clear of the Home button.
    SceneObject& panel = AddPanel(veil, "SettingsPanel", {kMiddle, {56, -14}, {1136, 650}}, "For grown-ups", kGrape);
    SceneObject& rows = AddBox(panel, "Rows", Stretched(20, 96, 20, 56));
    rows.Add<RowColumns>();
    SceneObject& about = AddBox(panel, "About", Stretched(80, 110, 80, 60));
    AddFrameRate(about);
    AddDropdown(panel, "Window", {{"Options", Emoji("🔧")}, {"About", Emoji("💡")}}, {kBottomLeft, {180, 58}, {280, 68}})
        .onValueChanged.Add(menus, &DebugMenus::OnMenuDropdownValueChanged);
    AddButton(panel, "Apply", "✅", "Apply", {kBottomRight, {-150, 58}, {220, 76}})
        .onClick.Add(menus, &DebugMenus::OnPressMenuButton);
    // Both windows hang under the veil, so this one switch hides them; the `Settings` button sits
    // on the canvas itself and stays.
    veil.SetActive(false);

    menus.menuToggle = veil;
    // The order must match the dropdown's options: first `Options`, then `About`.
    menus.windows = {rows, about};
    manager.settingsMenuContent = rows;
    manager.dropdownRowTemplate = DropdownRow;
    manager.floatRowTemplate = manager.intRowTemplate = TextRow;
    manager.boolRowTemplate = ToggleRow;
    return about;
}

}  // namespace tk::scenes
