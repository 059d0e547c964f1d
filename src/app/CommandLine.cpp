/*
 * Splits a program's arguments into options and plain words, and turns exceptions into an exit
 * code. An option's presence in the map is what Has reports.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tk::app {

CommandLine::CommandLine(int count, char** arguments, const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flags) {
    for (int i = 1; i < count; ++i) {
        const std::string word = arguments[i];
        if (std::ranges::count(flags, word)) {
            // The lookup alone inserts the flag with an empty value.
            options[word];
        } else if (std::ranges::count(valueOptions, word)) {
            // The next word is taken as the value even if it starts with a dash. A repeated option
            // keeps its last value.
            if (++i == count) throw std::invalid_argument(word + " needs a value");
            options[word] = arguments[i];
        } else if (word.starts_with('-')) {
            throw std::invalid_argument("unknown option " + word);
        } else {
            words.push_back(word);
        }
    }
}

std::optional<std::string> CommandLine::Value(const std::string& option) const {
    return Has(option) ? std::optional(options.at(option)) : std::nullopt;
}

int RunProgram(const char* name, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}: {}\n", name, failure.what());
        return 1;
    }
}

}  // namespace tk::app
