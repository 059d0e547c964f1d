/*
 * Takes a landmark server's text apart step by step: datagram into messages, messages into
 * sections, sections into lines or hand blocks, and a line into a point. Malformed lines yield no
 * point instead of an error. The first two steps return views into the caller's buffer, which must
 * outlive them, while lines are copied into strings of their own.
 */
#include "bodytracking/sources/server/LandmarkStream.h"

#include <utility>

namespace tk::body::stream {
namespace {

constexpr std::string_view eom = "<EOM>";

// Gives one piece more than there are separators, empty ones included: "a*||*" split at "*||*"
// becomes "a" and "".
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

/// The bytes of the printable character that the text starts with; 0 when it starts with none.
std::size_t PrintableLength(std::string_view text) {
    // The text must not be empty; the loop in Escaped sees to that.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return lead == '\n' || (lead >= ' ' && lead != 0x7F) ? 1 : 0;
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size()) return 0;
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t code = lead & (0x7F >> length);
    for (const unsigned char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    // Smallest code accepted for each length, which rejects overlong forms. Two bytes start at
    // 0xA0, not 0x80, because U+0080 to U+009F are control characters.
    constexpr char32_t kLeast[] = {0, 0, 0xA0, 0x800, 0x10000};
    return code >= kLeast[length] && code <= 0x10FFFF ? length : 0;
}

/// Takes the lines gathered for a hand, if there are any.
void TryPushUpdate(Handedness hand, Lines& gathered, std::vector<HandBlock>& blocks) {
    if (!gathered.empty()) blocks.push_back({hand, std::exchange(gathered, {})});
}

}  // namespace

std::vector<std::string_view> Messages(std::string_view datagram) {
    std::vector<std::string_view> messages = Split(datagram, eom);
    // Split returns at least one piece, so there is one to remove: "a<EOM>b" leaves "a", and text
    // without a terminator leaves nothing.
    messages.pop_back();
    return messages;
}

std::vector<std::string_view> Sections(std::string_view message) { return Split(message, "*||*"); }

Lines SplitLines(std::string_view section) {
    Lines lines;
    for (const std::string_view line : Split(section, "\n")) {
        if (!Trimmed(line).empty()) lines.emplace_back(line);
    }
    return lines;
}

std::vector<HandBlock> HandBlocks(std::string_view section) {
    std::vector<HandBlock> blocks;
    Handedness hand = Handedness::RIGHT;
    Lines temp = SplitLines(section), tempS;
    for (std::string& line : temp) {
        // A header must be the whole line. A side that appears twice gives two blocks.
        if (line == "Right" || line == "Left") {
            TryPushUpdate(hand, tempS, blocks);
            hand = line == "Right" ? Handedness::RIGHT : Handedness::LEFT;
        } else {
            tempS.push_back(std::move(line));
        }
    }
    // No header follows the last hand, so its lines are taken here.
    TryPushUpdate(hand, tempS, blocks);
    return blocks;
}

std::optional<Point> ParseLine(std::string_view line, int count) {
    // A missing field reads as empty, which is no number.
    const auto field = [&line] {
        const std::string_view first = line.substr(0, line.find('|'));
        // The last field has no '|' after it: for "3" the size plus one is 2, and the minimum
        // keeps the removal to the 1 character left.
        line.remove_prefix(std::min(first.size() + 1, line.size()));
        return first;
    };
    const auto index = ParseNumber<int>(field());
    const auto x = ParseNumber<float>(field()), y = ParseNumber<float>(field()), z = ParseNumber<float>(field());
    if (!index || *index < 0 || *index >= count || !x || !y || !z) return std::nullopt;
    return Point{*index, {*x, *y, *z}};
}

std::string Escaped(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = PrintableLength(text);
        if (length > 0) {
            shown += text.substr(0, length);
        } else {
            constexpr std::string_view kDigits = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(text[0]);
            // Byte 0x1B splits into 1 and 11 and becomes \x1b.
            shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
        }
        // Moves on by one byte after an escape, so the loop ends and the next byte gets its own
        // chance: 0xC3 followed by "(" shows as \xc3(.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return shown;
}

}  // namespace tk::body::stream
