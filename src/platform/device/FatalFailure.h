#pragma once

#include <exception>

#include "platform/device/Device.h"
#include "platform/device/Files.h"

namespace tk {

/// A frame goes on after any exception, but a missing asset then ends the run: Device::Step throws it.
struct FatalFailure {
    std::exception_ptr pending;

    /// For use in a catch block. False for a failure that is only to be logged.
    static bool Keep(const std::exception& caught) {
        if (!dynamic_cast<const MissingAsset*>(&caught)) return false;
        Device::Current().Get<FatalFailure>().pending = std::current_exception();
        return true;
    }
};

}  // namespace tk
