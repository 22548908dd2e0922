/*
 * Turns a compiler's type name into a short readable one by demangling it and keeping what follows
 * the last "::".
 */
#include "engine/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string SimpleTypeName(const std::type_info& type) { return SimpleTypeName(type.name()); }

std::string SimpleTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with std::free; if it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
