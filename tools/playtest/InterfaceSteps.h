#pragma once

#include "playtest/Steps.h"

/// Steps that work the user interface and the AR view through the input a person would give.
namespace tk::playtest {

void Press(Playtest& test, const Words& words);
/// Replaces whatever the field holds.
void Type(Playtest& test, const Words& words);
void Choose(Playtest& test, const Words& words);
void UntilText(Playtest& test, const Words& words);
void Look(Playtest& test, const Words& words);

}  // namespace tk::playtest
