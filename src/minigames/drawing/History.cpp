/*
 * Undo and redo trade the picture for the newest frame of one stack, then hand that frame, now
 * holding the replaced picture, to the other.
 */
#include "minigames/drawing/History.h"

#include <algorithm>
#include <utility>

namespace tk::minigames {

// A limit of 0 or less drops even the frame just added.
void History::Save(const Raster& picture, int limit) {
    undoStack.emplace_back(picture.pixels.begin(), picture.pixels.end());
    redoStack.clear();
    while (std::cmp_greater(undoStack.size(), std::max(limit, 0))) undoStack.pop_front();
}

bool History::Travel(const Raster& picture, std::deque<PixelFrame>& from, std::deque<PixelFrame>& to) {
    if (from.empty()) return false;
    std::ranges::swap_ranges(from.back(), picture.pixels);
    to.push_back(std::move(from.back()));
    from.pop_back();
    return true;
}

}  // namespace tk::minigames
