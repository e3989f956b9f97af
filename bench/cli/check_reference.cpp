// The yardstick of "numbrio --check euromillions --result '12 19 23 33 41 + 3 8' FILE"
// in scripts/measure_cli.sh: a plain C++ program that reads the same lines, finds
// the numbers after the title, checks them against the game's rules (five main
// numbers from 1 to 50 and two lucky stars from 1 to 9, none repeated), counts the
// matches against the same result, picks the tier from a table and writes the
// same line, in one buffered stream. A line it cannot read ends it with status 2.
// Usage: numbrio_check_reference FILE
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::array<int, 5> kMain{12, 19, 23, 33, 41};
constexpr std::array<int, 2> kExtra{3, 8};

struct Tier {
    int main, extra;
    const char* match;
    const char* odds;
};
// Rows are matched by their exact pair of counts, and no two rows share a pair, so row order does
// not decide which row wins. Pairs missing here, such as 2+0 or 0+2, get no prize.
constexpr Tier kTiers[] = {
    {5, 2, "5 Main Balls + 2 Lucky Stars", "1 in 76,275,360"},
    {5, 1, "5 Main Balls + 1 Lucky Star", "1 in 5,448,240"},
    {5, 0, "5 Main Balls", "1 in 3,632,160"},
    {4, 2, "4 Main Balls + 2 Lucky Stars", "1 in 339,002"},
    {4, 1, "4 Main Balls + 1 Lucky Star", "1 in 24,214"},
    {4, 0, "4 Main Balls", "1 in 16,143"},
    {3, 2, "3 Main Balls + 2 Lucky Stars", "1 in 7,705"},
    {3, 1, "3 Main Balls + 1 Lucky Star", "1 in 550"},
    {2, 2, "2 Main Balls + 2 Lucky Stars", "1 in 538"},
    {3, 0, "3 Main Balls", "1 in 367"},
    {1, 2, "1 Main Ball + 2 Lucky Stars", "1 in 102"},
    {2, 1, "2 Main Balls + 1 Lucky Star", "1 in 38"},
};

// Output buffer shared by Check, AppendNumbers and Flush. Check drains it once it reaches 64 KiB,
// and main drains whatever is left.
std::string gOut;

// Loops because write may accept only part of the buffer. A zero or failed write exits with status
// 1, and the buffer is cleared only after everything has been written.
void Flush() {
    std::size_t done = 0;
    while (done < gOut.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, gOut.data() + done, gOut.size() - done);
        if (written <= 0) {
            std::exit(1);
        }
        done += static_cast<std::size_t>(written);
    }
    gOut.clear();
}

// Numbers are separated by single spaces, with none before the first or after the last.
void AppendNumbers(const int* numbers, int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            gOut.push_back(' ');
        }
        char digits[8];
        gOut.append(digits, std::to_chars(digits, digits + sizeof digits, numbers[i]).ptr);
    }
}

// Any malformed line exits with status 2, including an empty line, which fails the title test.
void Check(std::string_view line) {
    constexpr std::string_view kTitle = "Europe: EuroMillions:";
    if (!line.starts_with(kTitle)) {
        std::exit(2);
    }
    int mainMatched[5];
    int extraMatched[2];
    int mainCount = 0;
    int extraCount = 0;
    int mainRead = 0;
    int extraRead = 0;
    // Bitsets indexed by number value, with a set bit meaning the number already appeared in its
    // group. The highest bit used is 50, so they fit in 64 bits.
    unsigned long long mainSeen = 0;
    unsigned long long extraSeen = 0;
    // Set at the first '+', so every number after it counts as a lucky star.
    bool extra = false;
    const char* at = line.data() + kTitle.size();
    const char* end = line.data() + line.size();
    while (at < end) {
        if (*at == ' ') {
            ++at;
        } else if (*at == '+') {
            extra = true;
            ++at;
        } else {
            int number = 0;
            const auto [next, error] = std::from_chars(at, end, number);
            // The number must be followed by the line's end, a space or '+', so "12x" or "12,19"
            // is rejected rather than read as 12.
            if (error != std::errc() || (next < end && *next != ' ' && *next != '+')) {
                std::exit(2);
            }
            at = next;
            unsigned long long& seen = extra ? extraSeen : mainSeen;
            // The range test runs before the shift. The read counter rises only after the range
            // and duplicate tests pass, so a sixth main number or third star fails here, which
            // also bounds mainMatched and extraMatched.
            if (number < 1 || number > (extra ? 9 : 50) || (seen >> number & 1) != 0 ||
                ++(extra ? extraRead : mainRead) > (extra ? 2 : 5)) {
                std::exit(2);
            }
            seen |= 1ULL << number;
            if (!extra && std::find(kMain.begin(), kMain.end(), number) != kMain.end()) {
                mainMatched[mainCount++] = number;
            } else if (extra && std::find(kExtra.begin(), kExtra.end(), number) != kExtra.end()) {
                extraMatched[extraCount++] = number;
            }
        }
    }
    // Too few numbers, such as "1 2 3 + 4 5", is rejected as well.
    if (mainRead != 5 || extraRead != 2) {
        std::exit(2);
    }
    // Example: "12 5 23 1 2 + 3 7" writes "matches 12 23 + 3" and tier 2+1. Stars 3 8 alone write
    // "matches no main number + 3 8" and no prize.
    gOut.append(line).append(": ");
    if (mainCount == 0 && extraCount == 0) {
        gOut.append("matches nothing");
    } else {
        gOut.append("matches ");
        if (mainCount == 0) {
            gOut.append("no main number");
        }
        AppendNumbers(mainMatched, mainCount);
        if (extraCount > 0) {
            gOut.append(" + ");
            AppendNumbers(extraMatched, extraCount);
        }
    }
    const auto tier = std::find_if(std::begin(kTiers), std::end(kTiers), [&](const Tier& t) {
        return t.main == mainCount && t.extra == extraCount;
    });
    if (tier == std::end(kTiers)) {
        gOut.append(": no prize\n");
    } else {
        gOut.append(": prize tier ")
            .append(tier->match)
            .append(", ")
            .append(tier->odds)
            .push_back('\n');
    }
    if (gOut.size() >= 64 * 1024) {
        Flush();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        return 1;
    }
    // The result header is written before any checked line.
    gOut.append("Result: Europe: EuroMillions: 12 19 23 33 41 + 3 8\n");
    std::string pending;
    std::array<char, 64 * 1024> block{};
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
        pending.append(block.data(), got);
        std::size_t start = 0;
        // Each complete line is checked where it sits in pending. start ends just past the last
        // newline, so the erase keeps only the unfinished tail for the next block.
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            Check(std::string_view(pending).substr(start, end - start));
        }
        pending.erase(0, start);
    }
    // A last line without a trailing newline is still checked.
    if (!pending.empty()) {
        Check(pending);
    }
    std::fclose(file);
    Flush();
    return 0;
}
