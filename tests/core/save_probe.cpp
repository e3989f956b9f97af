// One real save of the settings file, for the tests that trace its system calls:
// numbrio_save_probe FILE. The exit status is 0 for a save that succeeded, else 10
// plus the failure's number. It writes nothing else, so that every write it makes is
// the save's own.

#include "settings/modCommon_INI.h"

#include <array>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::array<numbrio::SettingEntry, 2> entries{{
        {"lotteryvisible", "uklotto", "0"},
        {"lotteryorder", "uklotto", "-1"},
    }};
    const numbrio::WriteResult result = numbrio::WriteSettings(entries, argv[1]);
    return result.Ok() ? 0 : 10 + static_cast<int>(result.failure);
}
