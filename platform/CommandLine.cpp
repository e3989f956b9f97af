#include "platform/CommandLine.h"

#include "platform/ProgramInfo.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace numbrio {

namespace {

void PrintHelp(std::string_view program, std::ostream& out) {
    out << "Usage: " << program << " [option]\n"
        << info::kProductName
        << " picks random numbers for lotteries of the UK, Europe, the USA and Canada.\n"
        << "\n"
        << "Options:\n"
        << "  -h, --help     show this help and exit\n"
        << "  -v, --version  show the version and exit\n"
        << "\n"
        << "Without an option the program opens its window. It keeps its settings in\n"
        << "Numbrio.ini beside itself, or in $XDG_CONFIG_HOME/numbrio/ (~/.config/numbrio/)\n"
        << "when it may not write in its own folder.\n";
}

bool IsVersionOption(std::string_view argument) {
    return argument == "--version" || argument == "-v";
}

bool IsHelpOption(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

} // namespace

std::optional<int> HandleCommandLine(std::string_view program,
                                     std::span<const std::string_view> arguments, std::ostream& out,
                                     std::ostream& err) {
    for (const std::string_view argument : arguments) {
        if (!IsVersionOption(argument) && !IsHelpOption(argument)) {
            err << program << ": "
                << (argument.starts_with('-') ? "unknown option" : "unexpected argument") << " '"
                << argument << "'\n"
                << "Try '" << program << " --help' for the options.\n";
            return kUsageError;
        }
    }
    if (arguments.empty()) {
        return std::nullopt;
    }
    // As with most programs, the first of several known options is the one that counts.
    if (IsVersionOption(arguments.front())) {
        out << info::kProductName << ' ' << info::VersionText() << '\n';
    } else {
        PrintHelp(program, out);
    }
    return 0;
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
    return HandleCommandLine(program, arguments, std::cout, std::cerr);
}

} // namespace numbrio
