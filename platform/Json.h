#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A JSON document built as a tree and written out as text, for scripts that read
// the program's command-line answers.
namespace numbrio::json {

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : kind_(Kind::Bool), flag_(flag) {}
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    Value(Number number) : kind_(Kind::Number), number_(static_cast<std::int64_t>(number)) {}
    Value(std::string_view text) : kind_(Kind::String), text_(text) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    Value(const std::string& text) : Value(std::string_view(text)) {}

    static Value Array();
    static Value Object();

    // Appends to an array.
    Value& Add(Value item);
    // Appends a member to an object; the members keep the order they were set in.
    Value& Set(std::string_view key, Value item);

    Kind GetKind() const { return kind_; }

    // The document as text, two blanks of indent a level; arrays that hold no
    // array or object stay on one line.
    std::string Text() const;
    // The same, appended to out as a value that stands indent blanks in.
    void AppendText(std::string& out, int indent) const;

private:

    Kind kind_ = Kind::Null;
    bool flag_ = false;
    std::int64_t number_ = 0;
    std::string text_;
    std::vector<std::string> keys_; // of an object, beside items_
    std::vector<Value> items_;
};

// The text as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD.
std::string Quoted(std::string_view text);

// Length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text);

} // namespace numbrio::json
