/*
 * Parses a whole JSON text into a tree of JsonNode values by recursive descent. Read builds a
 * reader over the text, and Value dispatches on the next character to String, Number or the array
 * and object loops, which call Value again for each item. Every helper moves the one cursor at_
 * forward, and any error goes through Fail, which throws with that cursor as the offset. Read then
 * insists that nothing but blanks follows the first value.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reads back a JSON document the program wrote, so that a test compares what a
// script would read with the facts it should hold, never with text made by the
// program's own writer. Numbers are whole (the program writes no others); a
// document that is not JSON throws std::runtime_error naming the offset.
namespace numbrio::testing {

struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool flag = false;
    std::int64_t number = 0;
    std::string text;
    std::vector<JsonNode> items;   // of an array, or an object's values
    std::vector<std::string> keys; // of an object, in order, beside items

    bool IsNull() const { return kind == Kind::Null; }
    // The member named key; throws when the object has none.
    const JsonNode& operator[](std::string_view key) const {
        // A linear search that returns the first match, so with duplicate keys the later ones
        // can't be reached this way.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) {
                return items[i];
            }
        }
        throw std::runtime_error("no member '" + std::string(key) + "'");
    }
    const std::vector<std::string>& Keys() const { return keys; }
};

class JsonReader {
public:
    static JsonNode Read(std::string_view text) {
        JsonReader reader(text);
        JsonNode node = reader.Value();
        reader.Blanks();
        // Rejects a second value or stray characters: "1 2" reads 1, skips the blank and fails
        // here at offset 2.
        if (reader.at_ != text.size()) {
            reader.Fail("text after the document");
        }
        return node;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Always throws. It is marked noreturn so callers can go on as if the input were good, with no
    // return path after the call.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + " at offset " + std::to_string(at_));
    }
    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' ||
                                      text_[at_] == '\r')) {
            ++at_;
        }
    }
    // substr clamps at the end of the text, so a word longer than what is left simply compares
    // unequal and the cursor stays where it was.
    bool Take(std::string_view word) {
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
        return false;
    }
    // Skips blanks first, so a separator may have spaces before it.
    void Expect(char c) {
        Blanks();
        if (at_ >= text_.size() || text_[at_] != c) {
            Fail(std::string("expected '") + c + "'");
        }
        ++at_;
    }

    JsonNode Value() {
        Blanks();
        JsonNode node;
        if (at_ >= text_.size()) {
            Fail("the document ends early");
        }
        const char c = text_[at_];
        if (Take("null")) {
        } else if (Take("true")) {
            node.kind = JsonNode::Kind::Bool;
            node.flag = true;
        } else if (Take("false")) {
            node.kind = JsonNode::Kind::Bool;
        } else if (c == '"') {
            node.kind = JsonNode::Kind::String;
            node.text = String();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            node.kind = JsonNode::Kind::Number;
            node.number = Number();
        } else if (c == '[') {
            node.kind = JsonNode::Kind::Array;
            ++at_;
            Blanks();
            // An empty array is taken whole here. Otherwise every comma must be followed by a
            // value, so "[1,]" fails with "no JSON value".
            if (!Take("]")) {
                do {
                    node.items.push_back(Value());
                    Blanks();
                } while (Take(","));
                Expect(']');
            }
        } else if (c == '{') {
            node.kind = JsonNode::Kind::Object;
            ++at_;
            Blanks();
            if (!Take("}")) {
                do {
                    Blanks();
                    // Member names must be strings. keys and items grow together, so index i of
                    // each belongs to the same member.
                    if (at_ >= text_.size() || text_[at_] != '"') {
                        Fail("expected a member's name");
                    }
                    node.keys.push_back(String());
                    Expect(':');
                    node.items.push_back(Value());
                    Blanks();
                } while (Take(","));
                Expect('}');
            }
        } else {
            Fail("no JSON value");
        }
        return node;
    }

    // Accumulates decimal digits after an optional minus and leaves the cursor on the first
    // non-digit: "-42" gives 4, then 42, and is returned as -42. Leading zeros are accepted, while
    // a bare minus or a following '.', 'e' or 'E' fails.
    std::int64_t Number() {
        const bool negative = Take("-");
        std::int64_t value = 0;
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_++] - '0');
        }
        if (at_ == start || (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))) {
            Fail("not a whole number");
        }
        return negative ? -value : value;
    }

    unsigned Hex4() {
        if (at_ + 4 > text_.size()) {
            Fail("a short \\u escape");
        }
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            // Each digit is folded in by base 16, so "00e9" gives 0xE9 (233). The comma with 0
            // gives the failing branch a number, so the conditional still has one type.
            unit = unit * 16 + static_cast<unsigned>(h >= '0' && h <= '9'   ? h - '0'
                                                     : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                     : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                                            : (Fail("not a hex digit"), 0));
        }
        return unit;
    }

    // Encodes a code point as one to four UTF-8 bytes. U+00E9 becomes 0xC3 0xA9: its top bits go
    // after 0xC0 and its low six bits after 0x80.
    static void AppendUtf8(std::string& out, char32_t point) {
        if (point < 0x80) {
            out.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (point >> 6)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (point >> 12)));
            out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (point >> 18)));
            out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }

    std::string String() {
        // The caller has already checked that the cursor is on a quote.
        ++at_; // the opening quote
        std::string out;
        while (true) {
            if (at_ >= text_.size()) {
                Fail("a string without its closing quote");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            // Raw bytes below 0x20 must be escaped in JSON, while bytes at or above 0x80 are
            // copied as they are.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a string");
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_ >= text_.size()) {
                Fail("a string without its closing quote");
            }
            // The escapes of one character, and the characters they stand for.
            constexpr std::string_view kEscapes = "\"\\/bfnrt";
            constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
            const char e = text_[at_++];
            // The two strings line up by index, so finding 'n' at index 5 of kEscapes yields
            // kMeant[5], a newline.
            if (const std::size_t which = kEscapes.find(e); which != std::string_view::npos) {
                out.push_back(kMeant[which]);
                continue;
            }
            if (e != 'u') {
                Fail("an unknown escape");
            }
            char32_t point = Hex4();
            if (point >= 0xD800 && point < 0xDC00) {
                if (!Take("\\u")) {
                    Fail("a lone surrogate");
                }
                const unsigned low = Hex4();
                if (low < 0xDC00 || low >= 0xE000) {
                    Fail("a lone surrogate");
                }
                point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, point);
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace numbrio::testing
