#pragma once

#include <string>

// One stored name-to-data record of a SerializableNamedList.
template <class TData>
struct SerializableNamedData {
  std::string Name;
  TData Data{};
};
