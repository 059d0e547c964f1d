#pragma once

#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tk::body {

/// One bit of state for each group, which is why no provider has more than 32.
class Flags {
public:
    static constexpr int FLAG_COUNT = 32;

    explicit Flags(bool startFilled = false) : flags(startFilled ? ~0U : 0) {}
    explicit Flags(std::int32_t rawValue) : flags(rawValue) {}

    std::int32_t GetRawValue() const { return static_cast<std::int32_t>(flags); }
    void SetFlag(int index, bool set = true) { flags = set ? flags | Bit(index) : flags & ~Bit(index); }
    void UnsetFlag(int index) { SetFlag(index, false); }
    /// A negative index asks whether any flag is set.
    bool IsFlagSet(int index) const { return index < 0 ? AnyFlagSet() : (flags & Bit(index)) != 0; }
    bool IsFlagNotSet(int index) const { return !IsFlagSet(index); }
    bool AnyFlagSet() const { return flags != 0; }
    void SetAll() { flags = ~0U; }
    void UnsetAll() { flags = 0; }
    std::string ToString() const { return std::bitset<FLAG_COUNT>(flags).to_string(); }

private:
    static std::uint32_t Bit(int index) {
        if (index < 0 || index >= FLAG_COUNT) throw std::out_of_range("index");
        return 1U << index;
    }

    std::uint32_t flags;
};

}  // namespace tk::body
