/*
 * Command-line program that plays one script file and prints the devices' logs. It checks the
 * options and reads the script before it builds the Playtest, so a mistake in the arguments is
 * reported before any device starts. Failures leave `RunScript` as exceptions, through
 * `RunProgram`'s callback.
 */
#include "app/CommandLine.h"
#include "app/Options.h"
#include "platform/device/Files.h"
#include "platform/device/Parse.h"
#include "playtest/Playtest.h"

namespace tk::playtest {
namespace {

int RunScript(const app::CommandLine& line) {
    if (line.Words().size() != 1) {
        throw std::invalid_argument(
            "usage: [--data-dir DIR] [--seed N] [--camera FOLDER] [--size WxH] [--rough-edges] SCRIPT");
    }
    const auto script = ReadFile(line.Words()[0]);
    if (!script) throw std::invalid_argument("cannot read " + line.Words()[0]);
    // The default takes the same way through the parser as a given value, so one check covers
    // both.
    const auto seed = ParseNumber<std::uint64_t>(line.Value("--seed").value_or("1"));
    if (!seed) throw std::invalid_argument("--seed wants a whole number");
    const auto size = app::ParseSize(line.Value("--size").value_or("1280x720"));
    const auto dataFolder = app::DataFolderOption(line);
    if (dataFolder) EnsureWritableFolder(*dataFolder);

    // Declared before the playtest so that it is destroyed after it, when no device uses the
    // folder any more. It is made even when `--data-dir` is given.
    const TemporaryFolder scratch;
    // Output to a pipe or a file would otherwise be held back in blocks; this way each log line
    // arrives as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Playtest playtest({.dataFolder = dataFolder.value_or(scratch.path),
                       .seed = *seed,
                       .camera = line.Value("--camera"),
                       .width = size.width,
                       .height = size.height,
                       .printsLog = true,
                       .smoothEdges = !line.Has("--rough-edges")});
    playtest.Run(*script);
    return 0;
}

}  // namespace
}  // namespace tk::playtest

int main(int count, char** arguments) {
    return tk::app::RunProgram("tallykart-playtest", [&] {
        // The first list names the options that take a value, the second those that stand alone.
        return tk::playtest::RunScript(
            {count, arguments, {"--data-dir", "--seed", "--camera", "--size"}, {"--rough-edges"}});
    });
}
