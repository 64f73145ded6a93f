/*
 * Maps a field's C++ type to the function that views its storage as a parameter.
 */
#include "engine/fsm/ParamKinds.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<std::type_index, ParamKinds::Viewer>& Table() {
  // Built on the first call, so registrations from static initializers work in whatever order
  // those run.
  static std::unordered_map<std::type_index, ParamKinds::Viewer> table;
  return table;
}

}  // namespace

bool ParamKinds::Register(const std::type_info& type, ParamKinds::Viewer view) {
  Table()[std::type_index(type)] = view;
  return true;
}

ParamBase* ParamKinds::View(const std::type_info& type, void* storage) {
  auto& table = Table();
  auto it = table.find(std::type_index(type));
  return it != table.end() ? it->second(storage) : nullptr;
}

}  // namespace engine
