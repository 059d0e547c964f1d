#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tk::app {

/// A program's arguments. Throws std::invalid_argument for an option that is unknown or lacks its value.
class CommandLine {
public:
    CommandLine(int count, char** arguments, const std::vector<std::string>& valueOptions,
                const std::vector<std::string>& flags = {});

    bool Has(const std::string& option) const { return options.contains(option); }
    std::optional<std::string> Value(const std::string& option) const;
    /// Whatever is not an option, in order.
    const std::vector<std::string>& Words() const { return words; }

private:
    std::map<std::string, std::string> options;
    std::vector<std::string> words;
};

/// Runs a program's body. What it throws becomes one line on standard error and the exit code 1.
int RunProgram(const char* name, const std::function<int()>& body);

}  // namespace tk::app
