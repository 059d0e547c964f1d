/*
 * Sums amounts from zero and compares the total with a limit of 10.
 */
#pragma once

class Counter {
public:
    void Add(int amount);
    bool Full() const;
    int Total() const { return total; }

private:
    int total = 0;
    int limit = 10;
};
