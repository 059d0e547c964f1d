#include "platform/device/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace tk {
namespace fs = std::filesystem;
namespace {

fs::path FindAssetFolder() {
    for (fs::path folder = ProgramFolder(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets")) return folder / "assets";
    }
    return "assets";
}

bool WriteAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

fs::path MakeTemporaryFolder() {
    std::string name = (fs::temp_directory_path() / "tallykart-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    return name;
}

}  // namespace

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path AssetPath(std::string_view name) {
    static const fs::path folder = FindAssetFolder();
    fs::path path = folder / name;
    if (!fs::exists(path)) throw MissingAsset(fmt::format("the asset {} is missing", path.string()));
    return path;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void WriteFileAtomically(const fs::path& path, std::string_view content) {
    const std::string draft = fmt::format("{}.{}.tmp", path.string(), getpid());
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace tk
