/*
 * Builds a JSON document as a tree of Value nodes and writes it out as indented text. Arrays and
 * objects both keep their children in items_, and an object keeps the key of each child in keys_
 * at the same index, filled by Set. Text starts AppendText at indent 0, which recurses into
 * children and quotes every string and key through Quoted. Quoted copies well-formed UTF-8
 * sequences as they are, using Utf8SequenceLength to find them, and escapes control characters.
 */
#include "platform/Json.h"

#include <algorithm>

namespace numbrio::json {

namespace {

// Written once for each byte that starts no well-formed UTF-8 sequence, so the output holds an
// escape rather than the bad byte.
constexpr std::string_view kReplacement = "\\ufffd";


// Starts a new line and pads it to indent blanks; used before each child of a multi-line container
// and before its closing bracket.
void Indent(std::string& out, int indent) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent), ' ');
}

} // namespace

// Length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
    // text must not be empty, since byte(0) is read unchecked; Quoted only calls this at a byte of
    // 0x80 or more.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // low and high bound the second byte only; later bytes are plain continuation bytes. For
    // example, E0 80 80 is refused because E0 raises low to A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut short by the end of text returns 0 before any
    // byte past the end is read.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

Value Value::Array() {
    Value value;
    value.kind_ = Kind::Array;
    return value;
}

Value Value::Object() {
    Value value;
    value.kind_ = Kind::Object;
    return value;
}

Value& Value::Add(Value item) {
    items_.push_back(std::move(item));
    return *this;
}

Value& Value::Set(std::string_view key, Value item) {
    keys_.emplace_back(key);
    items_.push_back(std::move(item));
    return *this;
}

std::string Value::Text() const {
    std::string out;
    AppendText(out, 0);
    return out;
}

void Value::AppendText(std::string& out, int indent) const {
    switch (kind_) {
    case Kind::Null:
        out.append("null");
        return;
    case Kind::Bool:
        out.append(flag_ ? "true" : "false");
        return;
    case Kind::Number:
        // Numbers are stored as 64-bit integers, so they always print as plain decimal digits.
        out.append(std::to_string(number_));
        return;
    case Kind::String:
        out.append(Quoted(text_));
        return;
    case Kind::Array:
    case Kind::Object:
        break;
    }
    const bool object = kind_ == Kind::Object;
    out.push_back(object ? '{' : '[');
    // An empty container prints as [] or {} on its own line, with no line break inside.
    if (items_.empty()) {
        out.push_back(object ? '}' : ']');
        return;
    }
    // Only an array with no nested array or object stays on one line, as [1, 2, 3]; an object
    // always puts each member on its own line.
    const bool flat = !object && std::none_of(items_.begin(), items_.end(), [](const Value& item) {
        return item.kind_ == Kind::Array || item.kind_ == Kind::Object;
    });
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
            if (flat) {
                out.push_back(' ');
            }
        }
        if (!flat) {
            Indent(out, indent + 2);
        }
        if (object) {
            // Relies on keys_ holding one key for each item of an object.
            out.append(Quoted(keys_[i])).append(": ");
        }
        items_[i].AppendText(out, indent + 2);
    }
    if (!flat) {
        Indent(out, indent);
    }
    out.push_back(object ? '}' : ']');
}

std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out("\"");
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // An invalid byte is replaced and only that byte is skipped. For example, C3 followed by
        // '(' gives the escape and then '(' unchanged.
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out.append(kReplacement);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (c < 0x20) {
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0x0F]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
        ++i;
    }
    out.push_back('"');
    return out;
}

} // namespace numbrio::json
