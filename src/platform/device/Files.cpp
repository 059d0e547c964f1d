/*
 * Finds the game's assets and reads, replaces, renames and clears away files through Linux calls.
 * WriteFileAtomically puts its process number into a draft's name, and RemoveAbandonedDrafts reads
 * it back to tell whether the writer still lives, so DraftOf and WriterOfDraft must keep to the
 * same pattern. Many helpers report failure through errno: SetAside reads what
 * RenameWithoutReplacing left there, so no other call may come between.
 */
#include "platform/device/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/device/Parse.h"

namespace tk {
namespace fs = std::filesystem;
namespace {

// Climbs from the program's folder and stops at the root, which has no relative part. Without a
// match the result is relative, and so depends on the working directory.
fs::path FindAssetFolder() {
    for (fs::path folder = ProgramFolder(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets")) return folder / "assets";
    }
    return "assets";
}

// A write may take only part of the content, so the rest is offered again. EINTR means that a
// signal came before anything was written, and is tried again too.
bool WriteAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kDraftEnd = ".tmp";

/// Beside the file, named for the process that writes it, as NAME.PID.tmp.
std::string DraftOf(const fs::path& path) { return fmt::format("{}.{}{}", path.string(), getpid(), kDraftEnd); }

/// The process that wrote a draft of that name, when it is the draft of one of the files named.
std::optional<pid_t> WriterOfDraft(std::string_view name, std::span<const std::string_view> ownFiles) {
    if (!name.ends_with(kDraftEnd)) return std::nullopt;
    name.remove_suffix(kDraftEnd.size());
    const auto dot = name.rfind('.');
    // For "preferences.txt.4321.tmp" the ending is gone by now, and the last dot parts
    // "preferences.txt", which must be one of the files named, from the number 4321.
    if (dot == std::string_view::npos || std::ranges::find(ownFiles, name.substr(0, dot)) == ownFiles.end()) {
        return std::nullopt;
    }
    const auto writer = ParseNumber<pid_t>(name.substr(dot + 1));
    // Zero and negative numbers must not get through: kill takes them for groups of processes.
    return writer > 0 ? writer : std::nullopt;
}

fs::path MakeTemporaryFolder() {
    std::string name = (fs::temp_directory_path() / "tallykart-XXXXXX").string();
    // Fills in the X's in place, so name then holds the folder that was made.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    return name;
}

/// Renames the file unless the new name is taken, as one step where the file system can, or else as a second name
/// and then the old one's removal. A folder cannot take a second name.
bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean that the file system or the kernel lacks this kind of rename. Other
    // failures, such as EEXIST for a taken name, are final and stay in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Like the rename above, link fails with EEXIST rather than replace a file.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    if (unlink(from.c_str()) == 0) return true;
    // The old name could not be removed, so the new one is taken back and the file keeps a single
    // name. The errno of the first failure is restored, as the second unlink may change it.
    const int reason = errno;
    unlink(to.c_str());
    errno = reason;
    return false;
}

}  // namespace

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path AssetPath(std::string_view name) {
    // Searched for once, on the first call; later calls reuse the folder.
    static const fs::path folder = FindAssetFolder();
    fs::path path = folder / name;
    if (!fs::exists(path)) throw MissingAsset(fmt::format("the asset {} is missing", path.string()));
    return path;
}

// Gives none for whatever reason the file cannot be opened, where ReadFileIfThere tells a missing
// file from an unreadable one.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

std::optional<std::string> ReadFileIfThere(const fs::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0 && errno == ENOENT) return std::nullopt;
    std::string content;
    std::array<char, 16384> piece{};
    // Stays -1 when open failed, so that the check after the loop throws for that as well. A read
    // that reaches the end leaves 0.
    ssize_t got = -1;
    if (file >= 0) {
        do {
            got = read(file, piece.data(), piece.size());
            if (got > 0) content.append(piece.data(), static_cast<std::size_t>(got));
        } while (got > 0 || (got < 0 && errno == EINTR));
    }
    // Saved before close, which may overwrite errno.
    const int reason = errno;
    if (file >= 0) close(file);
    if (got < 0) throw std::system_error(reason, std::generic_category(), "cannot read " + path.string());
    return content;
}

std::optional<fs::path> SetAside(const fs::path& file, std::string_view why) {
    for (int number = 1; number <= 100; ++number) {
        // Tries preferences.txt.damaged, then preferences.txt.damaged-2, and so on up to -100.
        fs::path aside = fmt::format("{}.{}{}", file.string(), why, number == 1 ? "" : fmt::format("-{}", number));
        if (RenameWithoutReplacing(file, aside)) return aside;
        // Another number helps only when the name is taken; other failures would repeat.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void RemoveAbandonedDrafts(const fs::path& folder, std::span<const std::string_view> ownFiles) {
    std::error_code failure;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        const auto writer = WriterOfDraft(entry.path().filename().string(), ownFiles);
        // Only a process that is gone has surely stopped writing: one of another user's is there, but not ours to
        // signal.
        if (!writer || kill(*writer, 0) == 0 || errno != ESRCH) continue;
        if (entry.is_regular_file(failure)) fs::remove(entry.path(), failure);
    }
}

void WriteFileAtomically(const fs::path& path, std::string_view content) {
    const std::string draft = DraftOf(path);
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The order matters: the content must be on disk before the rename makes it visible, or a
    // power cut could leave the new name on an incomplete file. The first step that fails skips
    // the rest, so the old file stays.
    const bool done =
        file >= 0 && WriteAll(file, content) && fsync(file) == 0 && rename(draft.c_str(), path.c_str()) == 0;
    const int reason = errno;
    if (file >= 0) close(file);
    if (done) return;
    unlink(draft.c_str());
    throw std::system_error(reason, std::generic_category(), "cannot write " + path.string());
}

void EnsureWritableFolder(const fs::path& folder) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    std::string probe = (folder / ".probe-XXXXXX").string();
    // Creating a real file is the test, since permission bits alone do not show a full or
    // read-only disk. It is skipped when the folder could not be made, and that earlier error is
    // the one thrown.
    const int file = failure ? -1 : mkstemp(probe.data());
    if (file < 0) {
        throw std::system_error(failure ? failure : std::error_code(errno, std::generic_category()),
                                "cannot write to the data folder " + folder.string());
    }
    close(file);
    unlink(probe.c_str());
}

TemporaryFolder::TemporaryFolder() : path(MakeTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left behind.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace tk
