#pragma once

#include <string>
#include <typeinfo>

// The short name of a type as log lines and created objects show it: the registered name when
// the type is registered, else the C++ name, without namespace qualifiers.
std::string TypeNameText(const std::type_info& type);
