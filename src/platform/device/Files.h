#pragma once

#include <filesystem>
#include <optional>
#include <span>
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

/// None when there is no such file. Throws std::system_error for one that is there but cannot be read.
std::optional<std::string> ReadFileIfThere(const std::filesystem::path& path);

/// Renames the file to FILE.WHY, or FILE.WHY-2 and on when that is taken, so that nothing set aside before is lost.
/// Gives the new name, or none when it cannot.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view why);

/// Writes beside the file, flushes and renames, so that a kill leaves the old content or the new. Throws
/// std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

/// Removes the drafts of WriteFileAtomically in the folder whose process has ended without finishing them, and none
/// that a save may still be writing. Only the drafts of the files named are ours: another program that shares the
/// folder may name its own drafts alike.
void RemoveAbandonedDrafts(const std::filesystem::path& folder, std::span<const std::string_view> ownFiles);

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
