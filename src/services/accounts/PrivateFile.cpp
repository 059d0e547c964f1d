/*
 * Sets owner-only permissions in the same open call that creates the file, then writes all the
 * content with one write call.
 */
#include "services/accounts/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace tk::services {

void WritePrivateFile(const std::filesystem::path& file, std::string_view content) {
    create_directories(file.parent_path());
    // O_EXCL makes a file that already exists a failure, so nothing is overwritten.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool written =
        descriptor >= 0 && write(descriptor, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // Saved first because close may change errno.
    const int reason = errno;
    if (descriptor >= 0) close(descriptor);
    if (!written) throw std::system_error(reason, std::generic_category(), "cannot write " + file.string());
}

}  // namespace tk::services
