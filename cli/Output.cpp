/*
 * Buffers terminal output in one 64 KiB block bound for a file descriptor or a string, keeping the
 * first failed write's errno and dropping everything put after it. Put sends text through PutAscii
 * only when a transliteration is set and the text holds non-ASCII bytes; PutAscii rewrites it as
 * ASCII for PutBytes, which fills the block and flushes it when full. Echoed and PutMessage shape
 * the messages written on err.
 */
#include "cli/Output.h"

#include "platform/Json.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace numbrio {

namespace {

constexpr std::string_view kEnDash = "\u2013";

// Decodes a whole 2-, 3- or 4-byte UTF-8 sequence from the lead byte's payload bits and six bits
// of each continuation byte: the en dash E2 80 93 gives 0x2 << 12 | 0x00 << 6 | 0x13 = 0x2013.
// Callers never pass a single byte.
char32_t CodePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

void AppendUnicodeEscape(std::string& out, char32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(kHex[(unit >> shift) & 0xF]);
    }
}

// Three octal digits from the byte's top two bits down, so ESC, 0x1B, becomes \033.
void AppendOctalEscape(std::string& out, unsigned char byte) {
    out.push_back('\\');
    out.push_back(static_cast<char>('0' + (byte >> 6)));
    out.push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
    out.push_back(static_cast<char>('0' + (byte & 7)));
}

} // namespace

Output::Output(int fd, Transliteration transliteration) : fd_(fd), transliteration_(transliteration) {}

Output::Output(std::string& text, Transliteration transliteration)
    : text_(&text), transliteration_(transliteration) {}

Output::~Output() {
    Flush();
}

void Output::Put(std::string_view text) {
    if (transliteration_ != Transliteration::None &&
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        PutAscii(text);
    } else {
        PutBytes(text);
    }
}

void Output::PutAscii(std::string_view text) {
    std::string ascii;
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            ascii.push_back(text.front());
            text.remove_prefix(1);
            continue;
        }
        // A byte that starts no valid sequence has length 0; taking at least one byte keeps the
        // loop moving and turns that byte into a single '?' or U+FFFD.
        const std::size_t length = std::max<std::size_t>(json::Utf8SequenceLength(text), 1);
        const std::string_view sequence = text.substr(0, length);
        text.remove_prefix(length);
        if (transliteration_ == Transliteration::PlainText) {
            ascii.push_back(sequence == kEnDash ? '-' : '?');
        } else if (sequence.size() == 1) {
            AppendUnicodeEscape(ascii, 0xFFFD);
        } else if (const char32_t point = CodePoint(sequence); point > 0xFFFF) {
            AppendUnicodeEscape(ascii, 0xD800 + ((point - 0x10000) >> 10));
            AppendUnicodeEscape(ascii, 0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            AppendUnicodeEscape(ascii, point);
        }
    }
    PutBytes(ascii);
}

void Output::PutBytes(std::string_view bytes) {
    if (error_ != 0) {
        return;
    }
    while (!bytes.empty()) {
        // Flushes only when the block is full; a failed flush leaves error_ set and the rest of
        // bytes is dropped.
        if (used_ == buffer_.size() && !Flush()) {
            return;
        }
        const std::size_t room = std::min(buffer_.size() - used_, bytes.size());
        std::memcpy(buffer_.data() + used_, bytes.data(), room);
        used_ += room;
        bytes.remove_prefix(room);
    }
}

bool Output::Flush() {
    if (error_ != 0) {
        return false;
    }
    if (text_ != nullptr) {
        text_->append(buffer_.data(), used_);
        used_ = 0;
        return true;
    }
    std::size_t done = 0;
    while (done < used_) {
        // write may take fewer bytes than asked, so the loop resumes at done; EINTR retries, and a
        // zero return is recorded as EIO so that error_ is never left 0 after a failure.
        const ssize_t written = ::write(fd_, buffer_.data() + done, used_ - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    used_ = 0;
    return true;
}

bool LocaleIsUtf8() {
    // Also sets the program's LC_CTYPE from the environment, which nl_langinfo then reads.
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        return false; // a locale the system does not have: the C locale, plain ASCII
    }
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

std::string Echoed(std::string_view argument) {
    std::string out;
    while (!argument.empty()) {
        const auto byte = static_cast<unsigned char>(argument.front());
        if (byte >= 0x80) {
            const std::size_t length = json::Utf8SequenceLength(argument);
            // C1 controls (U+0080 to U+009F) steer some terminals as ESC does.
            const bool control = length == 2 && CodePoint(argument.substr(0, 2)) < 0xA0;
            // A C1 control or a byte that starts no valid sequence is escaped one byte at a time;
            // the bytes after it are examined afresh on the next turn.
            if (length == 0 || control) {
                AppendOctalEscape(out, byte);
                argument.remove_prefix(1);
            } else {
                out.append(argument.substr(0, length));
                argument.remove_prefix(length);
            }
            continue;
        }
        // The backslash is doubled so that an escape written here cannot be confused with one the
        // argument spelled out.
        if (byte == '\\') {
            out.append("\\\\");
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendOctalEscape(out, byte);
        } else {
            out.push_back(static_cast<char>(byte));
        }
        argument.remove_prefix(1);
    }
    return out;
}

void PutMessage(Output& err, std::string_view program, std::string_view message) {
    // The line is built whole and put in one call, so transliteration never sees a character split
    // across calls.
    std::string line(program);
    line.append(": ").append(message).push_back('\n');
    err.Put(line);
}

} // namespace numbrio
