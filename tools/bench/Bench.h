#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk::bench {

struct Figure {
    std::string name, unit;
};

/// Declared at namespace scope, it adds figures to `tallykart-bench`. `measure` gives one value for each.
struct Benchmark {
    Benchmark(std::vector<Figure> itsFigures, std::function<std::vector<double>()> howToMeasure);

    std::vector<Figure> figures;
    std::function<std::vector<double>()> measure;
};

template <class Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// How many times this thread has asked for memory.
std::size_t AllocationsOnThisThread();

/// While one of these lives, what this thread allocates is counted to `tally` (1 to 15), until it is freed, whoever
/// frees it. Tally 0 is everything else.
class CountedTo {
public:
    explicit CountedTo(int tally);
    ~CountedTo();
    CountedTo(const CountedTo&) = delete;
    CountedTo& operator=(const CountedTo&) = delete;

private:
    int previous;
};

/// The heap bytes that a tally holds now.
std::int64_t HeldBy(int tally);

/// `share` runs from 0 to 1.
double Percentile(std::vector<double> samples, double share);
inline double Median(std::vector<double> samples) { return Percentile(std::move(samples), 0.5); }

/// The median time of `runs` runs, after a tenth as many to warm up.
double MedianSeconds(int runs, const std::function<void()>& work);

}  // namespace tk::bench
