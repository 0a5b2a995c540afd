// Feeds arbitrary text to the rich-text parser: every run it gives back must be text of the input.

#include "engine/ui/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t total = 0;
    for (const engine::RichTextRun& run : engine::ParseRichText(text))
        total += run.text.size();
    if (total > size) std::abort(); // the runs never hold more text than was given
    (void)engine::ParseRichTextColor(text);
    return 0;
}
