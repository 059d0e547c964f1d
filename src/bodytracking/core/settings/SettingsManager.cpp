/*
 * Keeps the menu's rows in a map by name, beside a second map of the values as they stood at the
 * last Apply. Rows are made in AddRow, which copies a template, registers the row and then hooks
 * it to its setting. Lookups go through FindRow, so an entry whose row or setting is gone reads as
 * missing. Closing the menu runs Apply, which compares current values with the second map,
 * announces the differences and takes a new snapshot.
 */
#include "bodytracking/core/settings/SettingsManager.h"

#include "bodytracking/core/Bodyloom.h"
#include "bodytracking/core/Logger.h"

namespace tk::body {
namespace {

const DeviceLocal<std::map<std::string, Ref<SettingsUIElement>>> settings;
const DeviceLocal<SettingsManager::State> oldSettingValues;

/// A row that has died, or whose setting has, counts as none.
SettingsUIElement* FindRow(const std::string& name) {
    const auto found = settings->find(name);
    return found != settings->end() && found->second && found->second->IsHooked() ? found->second.Get() : nullptr;
}

bool Register(SettingsUIElement& row, const RuntimeSetting& setting) {
    if (Trimmed(setting.name).empty()) {
        Logger::LogError("Tried to add a setting '" + row.object().name +
                         "'. But is has an empty name! Please set a name (in the inspector most likely)!");
        return false;
    }
    // FindRow passes over dead entries, so a name left behind by a destroyed row can be taken
    // again.
    if (FindRow(setting.name)) {
        Logger::LogError("Tried to add a duplicate setting '" + setting.name +
                         "'. All settings must have a unique name.");
        return false;
    }
    (*settings)[setting.name] = row;
    // An older entry stays. A setting applied at 1, edited to 2, then removed and added again
    // before the next Apply is still compared with 1, and so announced.
    oldSettingValues->try_emplace(setting.name, setting.GetValue());
    return true;
}

template <class T>
T GetAs(const std::string& name, T fallback) {
    const SettingsUIElement* row = FindRow(name);
    if (!row) return fallback;
    const SettingValue value = row->SettingValueObject();
    // The type must match exactly: GetInt on a float setting logs and returns the fallback. An
    // enum setting gives its name, so none of the typed getters reads it.
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    LogError("{} is not of type {}\nIts value is {}.", name, TypeName(typeid(T)), ToText(value));
    return fallback;
}

}  // namespace

void SettingsManager::Awake() {
    if (!Instance.Claim(*this)) Logger::LogError("Only 1 settings menu should ever exist at a time!", object().name);
}

template <class Row, class... Values>
void SettingsManager::AddRow(const Template& rowTemplate, RuntimeSetting& setting, const Values&... start) {
    SceneObject& copy = scene().Instantiate(rowTemplate, settingsMenuContent.Get());
    copy.transform.SetLocalScale(kOne);
    const Ref<Row> row = copy.Get<Row>();
    // Until the Hook below, FindRow does not count the new row. A refused row is not hooked, so it
    // cannot edit the setting.
    if (!Register(*row, setting)) return;
    row->Hook(setting, start...);
    copy.SetActive(setting.visible);
}

void SettingsManager::AddSetting(FloatSetting& setting) {
    AddRow<TextInputSettingsUI>(floatRowTemplate, setting, setting.Value());
}

void SettingsManager::AddSetting(IntSetting& setting) {
    AddRow<TextInputSettingsUI>(intRowTemplate, setting, static_cast<float>(setting.Value()));
}

void SettingsManager::AddSetting(BoolSetting& setting) {
    AddRow<ToggleSettingsUI>(boolRowTemplate, setting, setting.Value());
}

void SettingsManager::AddSetting(IntByStringSetting& setting, const std::vector<std::string>& options) {
    // The setting matches a chosen text against its own list, so it needs the same options as the
    // dropdown.
    setting.UpdateOptions(options);
    AddDropdown(setting, options, setting.Value());
}

void SettingsManager::AddSetting(ISettingsContainer& container, ISettingsUser& user) {
    container.Hook(user);
    container.RegisterMenuSettings();
}

void SettingsManager::AddDropdown(RuntimeSetting& setting, const std::vector<std::string>& options, int chosen) {
    AddRow<DropdownSettingsUI>(dropdownRowTemplate, setting, options, chosen);
}

void SettingsManager::RemoveSetting(const std::string& name) {
    // A dead row's entry is dropped too, with nothing to destroy. The last applied value stays in
    // the other map until the next Apply.
    const auto entry = settings->extract(name);
    if (entry && entry.mapped()) entry.mapped()->object().Destroy();
}

void SettingsManager::Apply() {
    std::vector<Link<ISettingsUser>> users;
    // Walks a copy, so a handler may add or remove settings without disturbing the loop. A value
    // that went from 3 to 5 and back to 3 counts as unchanged.
    for (const auto& [name, value] : GetCompleteSettingsState()) {
        const SettingsUIElement* row = FindRow(name);
        const auto old = oldSettingValues->find(name);
        if (!row || old == oldSettingValues->end() || old->second == value) continue;
        ISettingsUser* user = row->Restartable();
        if (std::ranges::find(users, user, &Link<ISettingsUser>::Get) == users.end()) users.emplace_back(user);
        OnSettingChanged->Fire(name);
    }
    // Users hear after the changes are announced. A setting without a user leaves an empty link,
    // skipped here. What handlers change meanwhile goes into the snapshot below, so the next Apply
    // does not announce it.
    for (const auto& user : users) {
        if (user) user->OnSettingsApplied();
    }
    *oldSettingValues = GetCompleteSettingsState();
}

void SettingsManager::RefreshDisplay() {
    for (const auto& [name, value] : GetCompleteSettingsState()) {
        if (SettingsUIElement* row = FindRow(name)) row->object().SetActive(row->SettingVisible());
    }
}

SettingsManager::State SettingsManager::GetCompleteSettingsState() {
    State state;
    for (const auto& [name, row] : *settings) {
        if (HasSetting(name)) state[name] = row->SettingValueObject();
    }
    return state;
}

bool SettingsManager::HasSetting(const std::string& name) { return FindRow(name) != nullptr; }
float SettingsManager::GetFloat(const std::string& name, float fallback) { return GetAs(name, fallback); }
int SettingsManager::GetInt(const std::string& name, int fallback) { return GetAs(name, fallback); }
bool SettingsManager::GetBool(const std::string& name, bool fallback) { return GetAs(name, fallback); }

void SettingsManager::SetValue(const std::string& name, const SettingValue& value) {
    // Goes the way of a menu edit, so ValueChangedInMenu fires at once but OnSettingChanged waits
    // for Apply.
    if (SettingsUIElement* row = FindRow(name)) return row->SetValue(value);
    Logger::LogWarning("Setting " + name + " does not currently exist in the SettingsManager...", ToText(value));
}

void DebugMenus::OnPressMenuButton() {
    if (MenusOpen()) {
        SettingsManager::Apply();
    } else {
        SettingsManager::RefreshDisplay();
    }
    menuToggle->SetActive(!menuToggle->IsActiveSelf());
}

void DebugMenus::OnMenuDropdownValueChanged(int index) {
    SetAllActive(windows, false);
    // An index outside the list, such as 3 with three windows, leaves them all closed.
    if (index >= 0 && index < std::ssize(windows)) SetActive(windows[index], true);
}

Routine DebugMenus::ShowFirstWindow() {
    while (!Bodyloom::Instance) co_await NextFrame();
    OnMenuDropdownValueChanged(0);
}

}  // namespace tk::body
