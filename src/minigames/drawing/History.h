#pragma once

#include <deque>
#include <vector>

#include "minigames/drawing/Raster.h"

namespace tk::minigames {

/// A copy of every pixel of a picture, in row order.
using PixelFrame = std::vector<Color32>;

/// Whole-picture undo and redo. The newest frame of each stack is its last.
class History {
public:
    /// Remembers the picture as it is now, keeping at most `limit` frames, and forgets what could be redone.
    void Save(const Raster& picture, int limit);
    /// These return false, and leave the picture alone, when there is no frame to go to.
    bool Undo(const Raster& picture) { return Travel(picture, undoStack, redoStack); }
    bool Redo(const Raster& picture) { return Travel(picture, redoStack, undoStack); }

    std::size_t UndoSteps() const { return undoStack.size(); }

private:
    static bool Travel(const Raster& picture, std::deque<PixelFrame>& from, std::deque<PixelFrame>& to);

    std::deque<PixelFrame> undoStack;
    std::deque<PixelFrame> redoStack;
};

}  // namespace tk::minigames
