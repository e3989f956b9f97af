#include "cli/CommandLine.h"

// The program a user starts: terminal commands are answered here, without any
// window library; a start without one becomes the window program.
int main(int argc, char* argv[]) {
    return numbrio::HandleCommandLine(argc, argv);
}
