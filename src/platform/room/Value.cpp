#include "platform/room/Value.h"

#include <fmt/format.h>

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
    std::string operator()(const auto& plain) const { return fmt::format("{}", plain); }
};

}  // namespace

std::string Value::ToText() const { return std::visit(Describe{}, held); }

const Value& Lookup(const Properties& properties, std::string_view key) {
    static const Value kNothing;
    const auto found = properties.find(key);
    return found == properties.end() ? kNothing : found->second;
}

void Merge(Properties& properties, const Properties& changes) {
    for (const auto& [key, value] : changes) properties[key] = value;
}

}  // namespace tk
