#include "platform/CommandLine.h"

#include "platform/ProgramInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numbrio {
namespace {

CommandLineOutcome RunCommandLine(std::vector<std::string_view> arguments) {
    return ReadCommandLine("numbrio", arguments);
}

TEST(CommandLine, WithoutArgumentsTheProgramStarts) {
    const auto outcome = RunCommandLine({});
    EXPECT_FALSE(outcome.status.has_value());
    EXPECT_EQ(outcome.out + outcome.err, "");
}

TEST(CommandLine, VersionPrintsTheAboutWindowsVersionText) {
    for (const std::string_view option : {"--version", "-v"}) {
        const auto outcome = RunCommandLine({option});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_EQ(outcome.out, "Lottery Numbrio " + info::VersionText() + "\n") << option;
        EXPECT_EQ(outcome.err, "") << option;
    }
    EXPECT_EQ(info::VersionText(), NUMBRIO_TEST_VERSION_TEXT);
}

TEST(CommandLine, HelpListsEveryOption) {
    for (const std::string_view option : {"--help", "-h"}) {
        const auto outcome = RunCommandLine({option});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_TRUE(outcome.out.starts_with("Usage: numbrio [option]\n")) << outcome.out;
        for (const char* listed : {"-h, --help", "-v, --version", "Numbrio.ini"}) {
            EXPECT_NE(outcome.out.find(listed), std::string::npos) << listed;
        }
        EXPECT_EQ(outcome.err, "") << option;
    }
    // The first of two known options counts.
    EXPECT_EQ(RunCommandLine({"--help", "--version"}).out, RunCommandLine({"--help"}).out);
}

TEST(CommandLine, AnythingElseIsAUsageErrorNamingTheCulprit) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--verbose"}, "numbrio: unknown option '--verbose'\n"},
        {{"-V"}, "numbrio: unknown option '-V'\n"},
        {{"--version=2"}, "numbrio: unknown option '--version=2'\n"},
        {{"ticket.txt"}, "numbrio: unexpected argument 'ticket.txt'\n"},
        {{"--version", "--bogus"}, "numbrio: unknown option '--bogus'\n"},
        {{""}, "numbrio: unexpected argument ''\n"},
    };
    for (const auto& c : cases) {
        const auto outcome = RunCommandLine(c.arguments);
        EXPECT_EQ(outcome.status, kUsageError) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_EQ(outcome.err, std::string(c.message) + "Try 'numbrio --help' for the options.\n");
    }
}

} // namespace
} // namespace numbrio
