#pragma once

#include <string>
#include <vector>

#include "playtest/Playtest.h"

namespace tk::playtest {

using Words = std::vector<std::string>;

struct StepKind {
    /// Such as "until log TEXT SECONDS" or "device NAME [SCENE]".
    const char* form;
    /// Gets the words that stand where the form has capitals. Throws StepFailure.
    void (*run)(Playtest&, const Words&);
};

const std::vector<StepKind>& AllSteps();

/// Throws StepFailure for a word that is no number.
float Number(const std::string& word);

}  // namespace tk::playtest
