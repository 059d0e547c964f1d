/*
 * Feeds one arbitrary datagram to the landmark stream's text functions and aborts when their
 * results break a rule. Escaped text may hold no control byte but the newline, and escaping it
 * again must change nothing. The raw datagram, not the escaped text, is then split into messages,
 * sections and lines.
 */
#include <cstdint>
#include <cstdlib>

#include "bodytracking/sources/server/LandmarkStream.h"

namespace {

namespace stream = tk::body::stream;

void CheckLines(const stream::Lines& lines, int count) {
    for (const std::string& line : lines) {
        // A line that does not parse is fine; with a count of 33, a parsed index may be 0 to 32.
        const auto point = stream::ParseLine(line, count);
        if (point && (point->index < 0 || point->index >= count || !IsFinite(point->position))) std::abort();
    }
}

}  // namespace

/// Takes a datagram apart as both kinds of client would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    const std::string shown = stream::Escaped(datagram);
    for (const unsigned char byte : shown) {
        if ((byte < ' ' && byte != '\n') || byte == 0x7F) std::abort();
    }
    if (stream::Escaped(shown) != shown) std::abort();

    for (const std::string_view message : stream::Messages(datagram)) {
        for (const std::string_view section : stream::Sections(message)) {
            CheckLines(stream::SplitLines(section), 33);
            for (const stream::HandBlock& block : stream::HandBlocks(section)) CheckLines(block.lines, 21);
        }
    }
    return 0;
}
