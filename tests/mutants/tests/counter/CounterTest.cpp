/*
 * Adds 2 and 3 and exits with 0 only when the total is 5.
 */
#include "counter/Counter.h"

int main() {
    Counter counter;
    counter.Add(2);
    counter.Add(3);
    return counter.Total() == 5 ? 0 : 1;
}
