#include "counter/Counter.h"

void Counter::Add(int amount) {
    // Guarded: the test counts what was added.
    total += amount;
}

bool Counter::Full() const {
    // Unguarded: no test asks whether it is full.
    return total >= limit;
}
