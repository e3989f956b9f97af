#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace numbrio {

// How text reaches a terminal whose character set is not UTF-8.
enum class Transliteration {
    None,      // UTF-8 as it is
    PlainText, // an en dash becomes a hyphen, any other character outside ASCII a '?'
    Json,      // characters outside ASCII become \u escapes, so the document reads the same
};

// The one buffered writer of the terminal commands: text is written while it is
// made, in blocks, so that any amount of it takes the memory of one block. The
// first failed write is kept; everything put after it is dropped.
class Output {
public:
    // Writes to the open file descriptor fd.
    Output(int fd, Transliteration transliteration);
    // Appends to text (for tests).
    Output(std::string& text, Transliteration transliteration);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void SetTransliteration(Transliteration transliteration) { transliteration_ = transliteration; }
    // A whole text: a character is never split between two calls.
    void Put(std::string_view text);
    // Hands what is buffered on; false once a write has failed.
    bool Flush();
    bool Failed() const { return error_ != 0; }
    // The errno of the failed write, 0 while none failed.
    int Error() const { return error_; }

private:
    void PutAscii(std::string_view text);
    void PutBytes(std::string_view bytes);

    int fd_ = -1;
    std::string* text_ = nullptr;
    Transliteration transliteration_;
    int error_ = 0;
    std::size_t used_ = 0;
    std::array<char, 64 * 1024> buffer_;
};

// Whether the locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool LocaleIsUtf8();

// An argument as a message may repeat it: control characters, bytes that are not
// UTF-8 and the backslash become backslash escapes (ESC is "\033"), so that no
// argument can steer the user's terminal.
std::string Echoed(std::string_view argument);

// One message on err, the program's name first: "numbrio: cannot open ...". The
// caller says what could not be done; message is written as it stands.
void PutMessage(Output& err, std::string_view program, std::string_view message);

} // namespace numbrio
