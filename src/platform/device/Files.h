#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tk {

/// The game cannot go on without the file that this names.
class MissingAsset : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The folder of the running program.
std::filesystem::path ProgramFolder();

/// Where a file such as "sounds/click.ogg" is, in the nearest assets/ above the program. Throws MissingAsset.
std::filesystem::path AssetPath(std::string_view name);

std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Writes beside the file, flushes and renames, so that a kill leaves the old content or the new. Throws
/// std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Creates the folder when it is missing. Throws when it cannot be written to.
void EnsureWritableFolder(const std::filesystem::path& folder);

/// A folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::filesystem::path path;
};

}  // namespace tk
