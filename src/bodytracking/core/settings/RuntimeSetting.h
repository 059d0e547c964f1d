#pragma once

#include <string>
#include <variant>
#include <vector>

#include "bodytracking/core/Link.h"
#include "platform/device/NamedEnum.h"
#include "platform/scene/Event.h"

namespace tk::body {

class ISettingsUser : public Linkable {
public:
    /// Once for each closing of the menu at which any of this user's settings had changed.
    virtual void OnSettingsApplied() = 0;
};

/// Settings that one component owns and registers together.
class ISettingsContainer {
public:
    virtual ~ISettingsContainer() = default;

    virtual void Hook(ISettingsUser& user) = 0;
    virtual void RegisterMenuSettings() = 0;
    virtual void DeregisterMenuSettings() = 0;
};

/// An enumeration's value is given by its name.
using SettingValue = std::variant<bool, int, float, std::string_view>;

std::string ToText(const SettingValue& value);

/// A named value that the settings menu can change. It lives in the component that uses it.
class RuntimeSetting : public Tracked {
public:
    using OnValueChangedInMenu = Event<const SettingValue&>;

    std::string name;  ///< both its key and its label
    bool visible = true;
    OnValueChangedInMenu ValueChangedInMenu;

    const std::string& Name() const { return name; }
    bool Visible() const { return visible; }

    void Hook(ISettingsUser& user) { restartable = &user; }
    ISettingsUser* Restartable() const { return restartable.Get(); }

    /// Text that does not parse leaves the value as it was.
    virtual bool TryParse(std::string_view input) = 0;
    virtual SettingValue GetValue() const = 0;
    void OnSettingUIChanged(std::string_view input) {
        if (TryParse(input)) ValueChangedInMenu.Fire(GetValue());
    }

private:
    Link<ISettingsUser> restartable;
};

template <class T>
class IRuntimeSetting : public RuntimeSetting {
public:
    explicit IRuntimeSetting(std::string settingName = {}, T initial = {}) : value(initial) {
        name = std::move(settingName);
    }

    T Value() const { return value; }
    /// Announces nothing.
    void Set(T newValue) { value = newValue; }

    SettingValue GetValue() const final {
        if constexpr (std::is_enum_v<T>) {
            return EnumName(value);
        } else {
            return value;
        }
    }

protected:
    bool Accept(std::optional<T> parsed) {
        value = parsed.value_or(value);
        return parsed.has_value();
    }

private:
    T value;
};

class BoolSetting : public IRuntimeSetting<bool> {
public:
    using IRuntimeSetting::IRuntimeSetting;
    bool TryParse(std::string_view input) override;
};

class FloatSetting : public IRuntimeSetting<float> {
public:
    using IRuntimeSetting::IRuntimeSetting;
    bool TryParse(std::string_view input) override { return Accept(ParseNumber<float>(input)); }
};

class IntSetting : public IRuntimeSetting<int> {
public:
    using IRuntimeSetting::IRuntimeSetting;
    bool TryParse(std::string_view input) override { return Accept(ParseNumber<int>(input)); }
};

/// An index into a list of texts.
class IntByStringSetting : public IRuntimeSetting<int> {
public:
    explicit IntByStringSetting(std::string settingName = {}, int index = 0, std::vector<std::string> choices = {})
        : IRuntimeSetting(std::move(settingName), index), options(std::move(choices)) {}

    void UpdateOptions(std::vector<std::string> choices) { options = std::move(choices); }
    std::string GetValueString() const;
    /// Takes a number, or one of the options.
    bool TryParse(std::string_view input) override;

private:
    std::vector<std::string> options;
};

template <class Enum>
class EnumSetting : public IRuntimeSetting<Enum> {
public:
    using IRuntimeSetting<Enum>::IRuntimeSetting;
    bool TryParse(std::string_view input) override { return this->Accept(ParseEnum<Enum>(input)); }
};

}  // namespace tk::body
