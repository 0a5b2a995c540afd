/*
 * Checks that JsonStringField returns a named field's text only when the input is a well-formed
 * JSON object holding a string there, and nullopt for other types, missing fields, arrays and
 * broken text.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(JsonText, StringFieldReadsOnlyAStringOfAnObject) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // An empty string counts as found and differs from nullopt.
    const Case cases[] = {
        {R"({"time":"12:00","event":"Progression:Mailroom:0_start"})", "Progression:Mailroom:0_start"},
        {R"({"event":""})", ""},
        {R"({"event":3})", std::nullopt},
        {R"({"other":"x"})", std::nullopt},
        {R"(["event","x"])", std::nullopt},
        {R"({"event":"x")", std::nullopt},
        {"", std::nullopt},
        {"not json at all", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::JsonStringField(c.text, "event"), c.expected) << c.text;
}
