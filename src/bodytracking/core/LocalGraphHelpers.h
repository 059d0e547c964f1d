#pragma once

#include <string>
#include <vector>

/// The device's cameras by name.
namespace tk::body::LocalGraphHelpers {

std::vector<std::string> GetCameraOptions();
bool HasCameraOptions();
/// Logs, and gives "UNKNOWN", when there is no such camera.
std::string GetCameraName(int index);

}  // namespace tk::body::LocalGraphHelpers
