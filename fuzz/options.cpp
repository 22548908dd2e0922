// The command line: the input is split into arguments at NUL bytes and newlines. Seeds: the options
// the programs document.
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "app/common/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') args.emplace_back();
        else args.back().push_back(c);
    }
    (void)app::ParseOptions(std::span<const std::string>(args));
    return 0;
}
