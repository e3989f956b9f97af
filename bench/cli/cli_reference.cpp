// The yardstick of scripts/measure_cli.sh: a plain C++ program that does what
// "numbrio --draw euromillions --lines N" does and nothing more. mt19937_64 seeded
// once, a partial shuffle of each range, the numbers sorted, the same line of text,
// one buffered write. Usage: numbrio_cli_reference [LINES]
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string gBuffer;

void Flush() {
    std::size_t done = 0;
    while (done < gBuffer.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, gBuffer.data() + done, gBuffer.size() - done);
        if (written <= 0) {
            std::exit(1);
        }
        done += static_cast<std::size_t>(written);
    }
    gBuffer.clear();
}

template <std::size_t Size>
void Draw(std::mt19937_64& random, std::array<int, Size>& pool, int count) {
    for (int i = 0; i < count; ++i) {
        std::uniform_int_distribution<std::size_t> pick(static_cast<std::size_t>(i), Size - 1);
        std::swap(pool[static_cast<std::size_t>(i)], pool[pick(random)]);
    }
    std::sort(pool.begin(), pool.begin() + count);
}

void AppendNumber(int number) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    gBuffer.append(digits, end);
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t lines = 1;
    if (argc > 1) {
        std::from_chars(argv[1], argv[1] + std::string_view(argv[1]).size(), lines);
    }
    std::mt19937_64 random(std::random_device{}());
    std::array<int, 50> main{};
    std::array<int, 9> extra{};
    std::iota(main.begin(), main.end(), 1);
    std::iota(extra.begin(), extra.end(), 1);
    gBuffer.reserve(64 * 1024 + 64);
    for (std::uint64_t line = 0; line < lines; ++line) {
        Draw(random, main, 5);
        Draw(random, extra, 2);
        gBuffer.append("Europe: EuroMillions:");
        for (int i = 0; i < 5; ++i) {
            gBuffer.push_back(' ');
            AppendNumber(main[static_cast<std::size_t>(i)]);
        }
        gBuffer.append(" +");
        for (int i = 0; i < 2; ++i) {
            gBuffer.push_back(' ');
            AppendNumber(extra[static_cast<std::size_t>(i)]);
        }
        gBuffer.push_back('\n');
        if (gBuffer.size() >= 64 * 1024) {
            Flush();
        }
    }
    Flush();
    return 0;
}
