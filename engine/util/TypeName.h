#pragma once
#include <string>
#include <typeinfo>

namespace eng {

/// "GamePanel" for class GamePanel: the demangled name without namespaces or template arguments'
/// enclosing scopes (what objects made for a type are named after).
std::string SimpleTypeName(const std::type_info& type);
/// The same from a mangled name (std::type_index::name()).
std::string SimpleTypeName(const char* mangled);

}  // namespace eng
