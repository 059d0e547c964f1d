#pragma once

#include <string_view>

#include "platform/device/Device.h"

namespace tk {

/// What the user has allowed the app to do. A desktop does not ask, so there everything is granted; a system that
/// does ask provides its own.
class Permissions {
public:
    enum class Answer { None, Granted, Refused };

    static Permissions& Current() { return Device::Current().Get<Permissions>(); }
    virtual ~Permissions() = default;

    virtual Answer AnswerTo(std::string_view /*permission*/) const { return Answer::Granted; }
    /// Puts the question to the user. The answer is None until they give one.
    virtual void Request(std::string_view /*permission*/) {}
};

}  // namespace tk
