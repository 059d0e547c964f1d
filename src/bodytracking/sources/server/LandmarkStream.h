#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bodytracking/core/Landmark.h"

/// The text that a landmark server sends:
///
///     datagram   messages, each ended by "<EOM>"
///     message    world section [ "*||*" normalized section ]
///     section    lines of "index|x|y|z"; in a hands section, under the headers "Right" and "Left"
///
/// Everything here accepts any bytes.
namespace tk::body::stream {

using Lines = std::vector<std::string>;

/// What follows the last terminator is dropped.
std::vector<std::string_view> Messages(std::string_view datagram);
/// At least one, empty ones included.
std::vector<std::string_view> Sections(std::string_view message);
/// Without the blank ones.
Lines SplitLines(std::string_view section);

struct HandBlock {
    Handedness hand;
    Lines lines;
};

/// Lines before the first header are the right hand's. A header with no lines gives no block.
std::vector<HandBlock> HandBlocks(std::string_view section);

struct Point {
    int index;
    Vec3 position;
};

/// Nothing unless the index is below `count` and all three coordinates are finite.
std::optional<Point> ParseLine(std::string_view line, int count);

/// Safe to show on a terminal: control characters other than the line feed, and bytes that are not UTF-8, become \xNN.
std::string Escaped(std::string_view text);

}  // namespace tk::body::stream
