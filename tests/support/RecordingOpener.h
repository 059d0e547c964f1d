/*
 * Stands in for the device's opener and keeps what it was given, reporting success each time, so
 * that a test can read it afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Opener.h"

namespace tk::test {

/// Notes what the system would have been asked to open.
struct RecordingOpener : Opener {
    std::vector<std::string> opened;

    bool Open(const std::string& linkOrPath) override {
        opened.push_back(linkOrPath);
        return true;
    }
    bool Share(const std::string& path, const std::string& subject, const std::string& text) override {
        // One share adds three entries, in this order, where Open adds one.
        opened.insert(opened.end(), {path, subject, text});
        return true;
    }
};

inline RecordingOpener& ProvideRecordingOpener(Device& device) {
    return static_cast<RecordingOpener&>(device.Provide<Opener>(std::make_shared<RecordingOpener>()));
}

}  // namespace tk::test
