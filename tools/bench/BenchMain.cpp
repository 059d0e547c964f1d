#include <fmt/format.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "bench/Bench.h"

namespace tk::bench {
namespace {

std::vector<const Benchmark*>& Registered() {
    static std::vector<const Benchmark*> benchmarks;
    return benchmarks;
}

bool Gives(const Benchmark& benchmark, const std::string& name) {
    return std::ranges::count(benchmark.figures, name, &Figure::name) > 0;
}

int Measure(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (std::ranges::none_of(Registered(), [&](const Benchmark* known) { return Gives(*known, name); })) {
            throw std::invalid_argument("there is no figure named " + name);
        }
    }
    for (const Benchmark* benchmark : Registered()) {
        const auto wanted = [&](const Figure& figure) {
            return names.empty() || std::ranges::count(names, figure.name);
        };
        if (std::ranges::none_of(benchmark->figures, wanted)) continue;
        const std::vector<double> values = benchmark->measure();
        for (std::size_t i = 0; i < benchmark->figures.size(); ++i) {
            const Figure& figure = benchmark->figures[i];
            if (wanted(figure)) fmt::print("{} {:.5g} {}\n", figure.name, values.at(i), figure.unit);
        }
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

Benchmark::Benchmark(std::vector<Figure> itsFigures, std::function<std::vector<double>()> howToMeasure)
    : figures(std::move(itsFigures)), measure(std::move(howToMeasure)) {
    Registered().push_back(this);
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples.at(std::lround(share * static_cast<double>(samples.size() - 1)));
}

double MedianSeconds(int runs, const std::function<void()>& work) {
    for (int i = 0; i <= runs / 10; ++i) work();
    std::vector<double> samples(runs);
    for (double& sample : samples) sample = SecondsOf(work);
    return Median(std::move(samples));
}

}  // namespace tk::bench

int main(int count, char** arguments) {
    using namespace tk;
    return app::RunProgram("tallykart-bench",
                           [&] { return bench::Measure(app::CommandLine(count, arguments, {}).Words()); });
}
