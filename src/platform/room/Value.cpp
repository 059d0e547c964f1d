/*
 * Turns values into readable text, looks up and merges property tables, and estimates the heap
 * memory that values own. Text and sizes both come from a visitor on the variant, which goes back
 * through the public function for each item of a nested list. Sizes leave out the outermost object
 * itself, so a caller adds its `sizeof`.
 */
#include "platform/room/Value.h"

#include <fmt/format.h>

#include <algorithm>

namespace tk {
namespace {

struct Describe {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const Vec3& v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
    std::string operator()(const Quat& q) const { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
    std::string operator()(const Values& values) const {
        std::vector<std::string> texts;
        for (const Value& value : values) texts.push_back(value.ToText());
        return fmt::format("[{}]", fmt::join(texts, ", "));
    }
    // The exact signatures above are preferred, so flags, numbers and text end up here; a byte
    // prints as a number.
    std::string operator()(const auto& plain) const { return fmt::format("{}", plain); }
};

struct Owned {
    std::size_t operator()(const std::string& text) const { return HeapBytes(text); }
    std::size_t operator()(const Values& values) const { return HeapBytes(values); }
    std::size_t operator()(const auto&) const { return 0; }
};

}  // namespace

std::string Value::ToText() const { return std::visit(Describe{}, held); }

const Value& Lookup(const Properties& properties, std::string_view key) {
    // A shared empty value lets a missing key still yield a reference that stays valid.
    static const Value kNothing;
    const auto found = properties.find(key);
    return found == properties.end() ? kNothing : found->second;
}

// An empty value in `changes` is stored like any other and does not erase its key.
void Merge(Properties& properties, const Properties& changes) {
    for (const auto& [key, value] : changes) properties[key] = value;
}

// A word of bookkeeping, sixteen-byte steps, and 32 bytes at least.
std::size_t AllocatedBytes(std::size_t bytes) {
    // With an eight-byte `size_t`, 40 bytes become (40 + 8 + 15) / 16 * 16 = 48.
    return std::max<std::size_t>(32, (bytes + sizeof(std::size_t) + 15) / 16 * 16);
}

std::size_t HeapBytes(const std::string& text) {
    // A short text lives inside the string itself.
    return text.capacity() < sizeof(std::string) / 2 ? 0 : AllocatedBytes(text.capacity() + 1);
}

std::size_t HeapBytes(const Value& value) { return std::visit(Owned{}, value.held); }

std::size_t HeapBytes(const Values& values) {
    // Capacity counts rather than size, since spare slots are allocated too; the loop adds only
    // what the items own.
    std::size_t bytes = values.capacity() == 0 ? 0 : AllocatedBytes(values.capacity() * sizeof(Value));
    for (const Value& value : values) bytes += HeapBytes(value);
    return bytes;
}

std::size_t HeapBytes(const Properties& properties) {
    // Each entry is a tree node: three links and a colour before the key and the value.
    constexpr std::size_t kNode = 4 * sizeof(void*) + sizeof(Properties::value_type);
    std::size_t bytes = 0;
    for (const auto& [key, value] : properties) bytes += AllocatedBytes(kNode) + HeapBytes(key) + HeapBytes(value);
    return bytes;
}

}  // namespace tk
