/*
 * Keeps the values in memory and rewrites the whole file whenever one changes. Open comes first
 * and decides whether there is a file at all: an empty path means that Save does nothing, and the
 * store works on from memory. Reads never touch the disk, and a failed save is logged while the
 * values stay, so the next change tries to write them all again.
 */
#include "platform/device/Preferences.h"

#include <iomanip>
#include <sstream>
#include <system_error>

#include "platform/device/Files.h"
#include "platform/device/Log.h"

namespace tk {
namespace {

/// A file without read permission for us, or a folder in its place.
bool NeverReadable(const std::error_code& reason) {
    return reason == std::errc::permission_denied || reason == std::errc::operation_not_permitted ||
           reason == std::errc::is_a_directory;
}

}  // namespace

// The file holds one entry a line, `int "key" 5` or `text "key" "value"`, and then the word `end`.

void Preferences::Open(std::filesystem::path path) {
    file = std::move(path);
    std::string reason;
    try {
        const auto content = ReadFileIfThere(file);
        // A missing file is a normal first start: the path is kept, and the first save creates the
        // file.
        if (!content || Parse(*content)) return;
        // Parse stores entries as it goes, so those read before the damage must be dropped.
        values.clear();
        // Once the damaged file has moved away, the path is free and later saves start a new file
        // there.
        if (const auto aside = SetAside(file, "damaged")) {
            return LogWarning("The preferences were damaged and have been set aside as {}", aside->string());
        }
        reason = "they were damaged";
    } catch (const std::system_error& failure) {
        // Too many open files or a failing disk may pass; only a file that this game may never read is moved.
        if (!NeverReadable(failure.code())) {
            LogError(
                "The preferences in {} cannot be read now ({}), so the game starts from its defaults and keeps "
                "the file as it is",
                file.string(), failure.code().message());
            // Cleared after the message, which still needs the name. From here on Save does
            // nothing, so the defaults cannot overwrite a file that may be readable next time.
            file.clear();
            return;
        }
        if (const auto aside = SetAside(file, "unreadable")) {
            return LogWarning("The preferences could not be read ({}) and have been set aside as {}",
                              failure.code().message(), aside->string());
        }
        reason = failure.code().message();
    }
    // Never written over unread: what changes now lasts only until the game ends.
    LogError("The preferences in {} could not be read ({}) nor set aside, so they start afresh and are not kept",
             file.string(), reason);
    file.clear();
}

// A key that holds a text also gives the fallback; nothing is converted.
int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = values.find(key);
    const int* number = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    return number ? *number : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    const std::string* text = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

void Preferences::DeleteAll() {
    values.clear();
    Save();
}

void Preferences::Set(const std::string& key, Stored value) {
    // An unchanged value costs no disk write. HasKey must come first, because values[key] would
    // insert a new key as the number 0, and a first SetInt to 0 would then look unchanged and not
    // be saved.
    if (HasKey(key) && values[key] == value) return;
    values[key] = std::move(value);
    Save();
}

// True only when the word end is reached, so a file that was cut short counts as damaged even if
// its entries are whole. So does an empty file, an unknown kind or a number too big for an int.
// When a key comes twice, the later entry wins.
bool Preferences::Parse(const std::string& content) {
    std::istringstream in(content);
    for (std::string kind, key, text; in >> kind;) {
        int number = 0;
        if (kind == "end") return true;
        // For `int "laps" 5`, kind is already int, quoted takes laps without its quotes, and
        // number becomes 5.
        if (kind == "int" && in >> std::quoted(key) >> number) {
            values[key] = number;
        } else if (kind == "text" && in >> std::quoted(key) >> std::quoted(text)) {
            values[key] = text;
        } else {
            break;
        }
    }
    return false;
}

void Preferences::Save() const {
    if (file.empty()) return;
    std::ostringstream out;
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            // Quoting puts a backslash before quotes and backslashes, so keys and texts with
            // blanks, quotes or line breaks come back from Parse unchanged.
            out << "int " << std::quoted(key) << ' ' << *number << '\n';
        } else {
            out << "text " << std::quoted(key) << ' ' << std::quoted(std::get<std::string>(value)) << '\n';
        }
    }
    // Written last, as the mark by which Parse knows that the file is complete. An empty store is
    // this line alone.
    out << "end\n";
    try {
        WriteFileAtomically(file, out.str());
    } catch (const std::system_error& failure) {
        LogError("{}", failure.what());
    }
}

}  // namespace tk
