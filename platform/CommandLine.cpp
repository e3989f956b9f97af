#include "platform/CommandLine.h"

#include "platform/ProgramInfo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

// Plain stdio rather than iostreams: the streams' start-up alone would cost the
// program some 300 kB of memory for two messages it prints only on request.

namespace numbrio {

namespace {

std::string HelpText(std::string_view program) {
    std::string text("Usage: ");
    text.append(program).append(" [option]\n");
    text.append(info::kProductName)
        .append(" picks random numbers for lotteries of the UK, Europe, the USA and Canada.\n"
                "\n"
                "Options:\n"
                "  -h, --help     show this help and exit\n"
                "  -v, --version  show the version and exit\n"
                "\n"
                "Without an option the program opens its window. It keeps its settings in\n"
                "Numbrio.ini beside itself, or in $XDG_CONFIG_HOME/numbrio/ (~/.config/numbrio/)\n"
                "when it may not write in its own folder.\n");
    return text;
}

bool IsVersionOption(std::string_view argument) {
    return argument == "--version" || argument == "-v";
}

bool IsHelpOption(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

// False when the text did not all reach the stream, e.g. on a full disk.
bool Write(std::FILE* stream, const std::string& text) {
    if (text.empty()) {
        return true;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written;
}

} // namespace

CommandLineOutcome ReadCommandLine(std::string_view program,
                                   std::span<const std::string_view> arguments) {
    CommandLineOutcome outcome;
    for (const std::string_view argument : arguments) {
        if (!IsVersionOption(argument) && !IsHelpOption(argument)) {
            outcome.err.append(program)
                .append(": ")
                .append(argument.starts_with('-') ? "unknown option" : "unexpected argument")
                .append(" '")
                .append(argument)
                .append("'\nTry '")
                .append(program)
                .append(" --help' for the options.\n");
            outcome.status = kUsageError;
            return outcome;
        }
    }
    if (arguments.empty()) {
        return outcome;
    }
    // As with most programs, the first of several known options is the one that counts.
    if (IsVersionOption(arguments.front())) {
        outcome.out.append(info::kProductName).append(" ").append(info::VersionText()).append("\n");
    } else {
        outcome.out = HelpText(program);
    }
    outcome.status = 0;
    return outcome;
}

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // Messages name the program as a user types it, without the folder.
    const std::string program = argc > 0 && argv[0] != nullptr && *argv[0] != '\0'
                                    ? std::filesystem::path(argv[0]).filename().string()
                                    : std::string("numbrio");
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    const CommandLineOutcome outcome = ReadCommandLine(program, arguments);
    Write(stderr, outcome.err);
    if (!Write(stdout, outcome.out)) {
        // Help or version text that went nowhere is no success.
        const int error = errno;
        Write(stderr,
              program + ": cannot write to standard output: " + std::strerror(error) + "\n");
        return 1;
    }
    return outcome.status;
}

} // namespace numbrio
