/*
 * Holds the one table behind the templated reads and writes: a write goes through Table, which
 * makes the map when it is absent, while a read goes through Find, which leaves it absent.
 */
#include "persistence/StaticVariableList.h"

#include "engine/core/Format.h"

std::unique_ptr<StaticVariableList::Map> StaticVariableList::variables;

StaticVariableList::Map& StaticVariableList::Table() {
  if (!variables) variables = std::make_unique<Map>();
  return *variables;
}

// The pointer goes into the table, so Clear or Discard leaves it dangling; GetValue copies the
// value out at once.
const std::any* StaticVariableList::Find(std::string_view variableName) {
  if (!variables) return nullptr;
  auto it = variables->find(std::string(variableName));
  return it != variables->end() ? &it->second : nullptr;
}

void StaticVariableList::LogMissing(std::string_view variableName) {
  engine::Log::Error(engine::Format("Attempt to get {0} from static variable list failed!", variableName));
}

bool StaticVariableList::Exists(std::string_view variableName) { return Find(variableName) != nullptr; }

void StaticVariableList::Clear() {
  if (variables) variables->clear();
}

void StaticVariableList::Discard() { variables.reset(); }
