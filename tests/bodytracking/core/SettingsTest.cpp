/*
 * Checks settings as objects, through the menu's own controls, and by name from code. A setting
 * parses the menu's text and announces its new value, and the manager makes that value readable by
 * name at once. Applying then tells the listeners which names changed and restarts the users
 * hooked to them. The menu tests touch the screen where a control stands and run frames, so they
 * cover the layout and the input path as well.
 */
#include "bodytracking/core/Landmark.h"
#include "bodytracking/core/settings/SettingsManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scenes/body/SettingsMenu.h"
#include "support/Phone.h"

namespace tk::body {
namespace {

using testing::ElementsAre;

TEST(RuntimeSettings, ParseWhatFitsAndKeepTheirValueOtherwise) {
    BoolSetting flag;
    FloatSetting share;
    IntSetting count;
    IntByStringSetting camera("Camera", 0, {"Front", "Back"});
    EnumSetting<Handedness> hand;
    const struct {
        RuntimeSetting& setting;
        std::string good, bad, value;
    } cases[] = {{flag, "tRuE", "yes", "True"},  {share, "2.5", "abc", "2.5"}, {count, "-7", "2.5", "-7"},
                 {camera, "Back", "front", "1"}, {camera, "0", "back", "0"},   {hand, "RIGHT", "left", "RIGHT"}};
    // The good text goes in first, so a bad one that got through would show as a second
    // announcement or a changed value. A setting with named choices takes a name or its index, so
    // both "Back" and "0" fit, but it minds case and refuses "back"; the flag accepts "tRuE".
    for (const auto& c : cases) {
        std::vector<std::string> announced;
        c.setting.ValueChangedInMenu.Add([&](const SettingValue& value) { announced.push_back(ToText(value)); });
        c.setting.OnSettingUIChanged(c.good);
        c.setting.OnSettingUIChanged(c.bad);
        EXPECT_THAT(announced, ElementsAre(c.value));
        EXPECT_EQ(ToText(c.setting.GetValue()), c.value);
        // The handler refers to a list that ends with this pass. The camera comes up in two rows,
        // so a leftover handler would write to a dead list.
        c.setting.ValueChangedInMenu.Clear();
    }
}

struct Menu : testing::Test, ISettingsUser {
    test::Phone phone;
    BoolSetting mirror{"Mirror", false};
    IntSetting width{"Width", 640};
    FloatSetting hidden{"Hidden", 1};
    std::vector<std::string> changed;
    int restarts = 0;

    Menu() {
        // Assembling the scene creates the settings manager, so it has to come before anything
        // that uses its instance.
        phone.scene.Assemble([&] { scenes::AddBodyTrackingBase(phone.scene); });
        mirror.Hook(*this);
        // The fixture is itself the settings user. It hooks only the mirror and the width, so
        // restarts counts what those two cause.
        width.Hook(*this);
        SettingsManager::Instance->AddSetting(mirror);
        SettingsManager::Instance->AddSetting(width);
        SettingsManager::Instance->AddSetting(hidden);
        SettingsManager::OnSettingChanged->Add([this](const std::string& name) { changed.push_back(name); });
        phone.RunFrames();
    }
    void OnSettingsApplied() override { ++restarts; }

    void Tap(std::string_view control) {
        const Vec3 at = Ref(phone.scene.FindByName(control))->transform.Position();
        // Both ends of the touch are reported before a frame runs, and the frames after them let
        // the controls react.
        Input::Current().ReportTouch(0, TouchPhase::Began, {at.x, at.y});
        Input::Current().ReportTouch(0, TouchPhase::Ended, {at.x, at.y});
        phone.RunFrames(3);
    }
};

TEST_F(Menu, EditsAreLiveAtOnceAndRestartTheirUserOnceWhenItCloses) {
    // Hidden before the menu opens, so that no row is made for it.
    hidden.visible = false;
    Tap("Settings");
    EXPECT_TRUE(phone.scene.FindByName("Width"));
    EXPECT_FALSE(phone.scene.FindByName("Hidden"));
    Tap("Mirror");
    Tap("Width");
    Input::Current().ReportText("0");
    phone.RunFrames(2);
    EXPECT_TRUE(mirror.Value());
    // The typed 0 is added to the end of 640, and the new value can be read before Apply, while
    // the restart has yet to come.
    EXPECT_EQ(SettingsManager::GetInt("Width", 0), 6400);
    EXPECT_EQ(restarts, 0);
    Tap("Apply");
    // Two edited settings share one user, which restarts once and not once for each edit.
    EXPECT_EQ(restarts, 1);
    EXPECT_THAT(changed, ElementsAre("Mirror", "Width"));

    Tap("Settings");
    Tap("Mirror");
    // The second tap brings back the value from before the menu opened, so Apply finds nothing to
    // restart for.
    Tap("Mirror");
    Tap("Apply");
    EXPECT_EQ(restarts, 1) << "an edit that was taken back";
}

TEST_F(Menu, EveryShownSettingHasItsRowOnTheScreenClearOfTheOthers) {
    // The manager is given references to these settings. A deque keeps its elements in place as it
    // grows, where a vector could move them.
    std::deque<FloatSetting> more;
    for (int i = 0; i < 10; ++i) SettingsManager::Instance->AddSetting(more.emplace_back(fmt::format("Extra{}", i), 0));
    Tap("Settings");
    std::vector<std::pair<std::string, Rect>> fields;
    for (const FloatSetting& setting : more) {
        SceneObject& field = *Ref(phone.scene.FindByName(setting.Name()));
        const Vec3 at = field.transform.Position();
        EXPECT_TRUE(at.x > 0 && at.x < phone.screen.width && at.y > 0 && at.y < phone.screen.height)
            << setting.Name() << " at " << at.x << ", " << at.y;
        const auto corners = RectTransform::Of(field).WorldCorners();
        fields.emplace_back(setting.Name(),
                            Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y));
    }
    // A field that overlaps the next hides its value and takes its taps.
    for (const auto& [name, field] : fields) {
        for (const auto& [other, beside] : fields) {
            // The overlap is the smaller far edge minus the larger near edge, so it is negative
            // for fields that lie apart. Fields from 0 to 100 and from 90 to 190 give 100 - 90 =
            // 10. Both directions must exceed 1 to count, which lets touching edges pass.
            const float across = std::min(field.Max().x, beside.Max().x) - std::max(field.x, beside.x);
            const float up = std::min(field.Max().y, beside.Max().y) - std::max(field.y, beside.y);
            EXPECT_FALSE(name != other && across > 1 && up > 1) << name << " overlaps " << other;
        }
    }
}

TEST_F(Menu, CodeSetsValuesByNameAndMisuseIsLogged) {
    SettingsManager::SetInt("Width", 320);
    SettingsManager::Apply();
    EXPECT_THAT(changed, ElementsAre("Width"));

    // The width is an integer setting, so asking for a float logs an error and returns the
    // fallback 2 instead of converting.
    EXPECT_EQ(SettingsManager::GetFloat("Width", 2), 2);
    EXPECT_TRUE(phone.Logged("error: Width is not of type float\n"));
    SettingsManager::RemoveSetting(width);
    SettingsManager::SetInt("Width", 5);
    EXPECT_TRUE(phone.Logged("Bodyloom [5]: Setting Width does not currently exist in the SettingsManager..."));

    // A name of blanks alone counts as empty.
    FloatSetting blank(" "), twin("Mirror");
    SettingsManager::Instance->AddSetting(blank);
    SettingsManager::Instance->AddSetting(twin);
    EXPECT_TRUE(phone.Logged("But is has an empty name!"));
    EXPECT_TRUE(phone.Logged("Tried to add a duplicate setting 'Mirror'."));

    const Ref<SettingsManager> second = phone.Add<SettingsManager>();
    phone.RunFrames();
    // The second manager is gone after its first frames, which empties the reference to it, and
    // the first one keeps its settings.
    EXPECT_FALSE(second);
    EXPECT_TRUE(phone.Logged("Only 1 settings menu should ever exist at a time!"));
    EXPECT_TRUE(SettingsManager::HasSetting("Mirror"));
}

}  // namespace
}  // namespace tk::body
