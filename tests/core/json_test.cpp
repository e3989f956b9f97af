/*
 * Checks the JSON writer through its two entry points: Quoted, which turns a byte string into a
 * JSON string literal, and Value, whose chained Set and Add calls build a tree that Text renders.
 * The first test runs a table of inputs through Quoted. The second builds one nested document,
 * compares its whole rendering, and then checks three values on their own.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace numbrio::json {
namespace {

TEST(Json, StringsAreEscapedAsJsonAsks) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"1 in 54\"", "\"say \\\"1 in 54\\\"\""},
        {"C:\\path", "\"C:\\\\path\""},
        {"a/b", "\"a/b\""},
        {"tab\there\nline\rback\bfeed\f", "\"tab\\there\\nline\\rback\\bfeed\\f\""},
        {std::string("nul\0one\x01\x1f", 9), "\"nul\\u0000one\\u0001\\u001f\""},
        {"\x7f", "\"\x7f\""},
        // Well-formed UTF-8 passes as it is: 2, 3 and 4 bytes.
        {"1\u201350 \u00e9 \U0001F3B1", "\"1\u201350 \u00e9 \U0001F3B1\""},
        // Anything else becomes U+FFFD, one for each byte that cannot start a character.
        {"\xff", "\"\\ufffd\""},
        {"a\x80z", "\"a\\ufffdz\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},         // overlong "/"
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""}, // a surrogate
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""}, // past U+10FFFF
        {"\xe2\x80", "\"\\ufffd\\ufffd\""},         // cut short at the end
        {"\xe2\x80z", "\"\\ufffd\\ufffdz\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quoted(c.text), c.quoted);
    }
}

TEST(Json, DocumentsAreWrittenIndentedWithFlatNumberLists) {
    // Set and Add return the value they were called on, which lets the calls chain. The expected
    // text shows object members kept in insertion order, one per line and indented two spaces a
    // level. An array of numbers stays on one line, an array of objects is broken over lines, and
    // empty containers print as [] and {}.
    Value document = Value::Object();
    document.Set("key", "euromillions")
        .Set("main", Value::Array().Add(1).Add(17).Add(std::int16_t{50}))
        .Set("extra", Value::Array())
        .Set("none", nullptr)
        .Set("repeats", false)
        .Set("ascending", true)
        .Set("big", std::int64_t{146'107'962'000})
        .Set("negative", -1)
        .Set("rows", Value::Array().Add(Value::Object().Set("a", 1)).Add(Value::Object()))
        .Set("text \"quoted\"", "line\n");
    EXPECT_EQ(document.Text(), "{\n"
                               "  \"key\": \"euromillions\",\n"
                               "  \"main\": [1, 17, 50],\n"
                               "  \"extra\": [],\n"
                               "  \"none\": null,\n"
                               "  \"repeats\": false,\n"
                               "  \"ascending\": true,\n"
                               "  \"big\": 146107962000,\n"
                               "  \"negative\": -1,\n"
                               "  \"rows\": [\n"
                               "    {\n"
                               "      \"a\": 1\n"
                               "    },\n"
                               "    {}\n"
                               "  ],\n"
                               "  \"text \\\"quoted\\\"\": \"line\\n\"\n"
                               "}");
    // A default-built Value renders as null, and a lone string or empty object renders on one line
    // with no indentation.
    EXPECT_EQ(Value().Text(), "null");
    EXPECT_EQ(Value(std::string("x")).Text(), "\"x\"");
    EXPECT_EQ(Value::Object().Text(), "{}");
}

} // namespace
} // namespace numbrio::json
