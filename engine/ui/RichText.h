#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A stretch of text drawn in one style.
struct RichTextRun {
    /// The characters (UTF-8).
    std::string text;
    /// Colour from a <color=...> tag; empty: the text's own colour.
    std::optional<Color> color;
    /// Inside <b>...</b>.
    bool bold = false;
    /// Inside <i>...</i>.
    bool italic = false;
    /// Em size from a <size=...> tag; 0: the text's own size.
    float size = 0;
};

/// Splits text with the tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (the usual colour
/// names), <b>, <i> and <size=N> into styled runs. A tag counts only when it is well formed and
/// closed by its matching </...>; anything else (unknown tags, bad values, a tag never closed, a
/// closing tag with no opening) stays in the text as it was written.
std::vector<RichTextRun> ParseRichText(std::string_view text);

/// A colour written in a rich-text tag: "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
std::optional<Color> ParseRichTextColor(std::string_view value);

} // namespace engine
