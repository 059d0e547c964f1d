#pragma once

#include <filesystem>
#include <string_view>

namespace tk::services {

/// Makes a new file, and its folder, that nobody but its owner can read at any moment. Throws when it cannot.
void WritePrivateFile(const std::filesystem::path& file, std::string_view content);

}  // namespace tk::services
