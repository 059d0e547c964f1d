#pragma once

#include <chrono>

// How long a test waits for what happens in real time: a socket's answer, another process's line, the clock. A
// passing test waits only as long as the thing takes, so the patience is set for a machine busy with other work, and
// a build with sanitizers, several times slower, raises it. A speed is measured in tallykart-bench, never here.
namespace tk::test {

/// How many times longer a sanitizer build waits; the fuzzers' scripts (tests/fuzz/run*) read it from this line.
inline constexpr int kSanitizedPatienceScale = 4;

#ifdef TALLYKART_SANITIZED
inline constexpr int kPatienceScale = kSanitizedPatienceScale;
#else
inline constexpr int kPatienceScale = 1;
#endif

/// The wait for anything that a quiet machine's plain build does well within a second.
inline constexpr double kPatienceSeconds = 10.0 * kPatienceScale;

/// A longer wait, given as it would be for a plain build, such as a game's start or a whole race.
constexpr double PatienceSeconds(double plainSeconds) { return plainSeconds * kPatienceScale; }

/// The same as a duration, for the clocks and sleeps of the standard library.
constexpr std::chrono::duration<double> Patience(double plainSeconds = 10.0) {
    return std::chrono::duration<double>(PatienceSeconds(plainSeconds));
}

}  // namespace tk::test
