// Rich text as texts from tables and players reach it. Seeds: the shipped texts' markup.
#include "FuzzSupport.h"
#include "engine/ui/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    for (auto style : {eng::FontStyle::Normal, eng::FontStyle::Bold})
        (void)eng::ParseRichText(text, eng::Color(1, 1, 1, 1), 40, style);
    return 0;
}
