#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"

// A run-time store of values by name (exact text), shared by state machines and the boss-rush
// code. Not saved; emptied when the player quits to the menu. The table is made on the first
// write and is absent until then. Main thread only, no lock.
//
// A name is read with the type it was stored with; a read as another type answers T's zero
// value.
class StaticVariableList {
 public:
  StaticVariableList() = delete;

  // Stores `value` under the name, replacing whatever was stored there (of any type).
  template <class T>
  static void SetValue(std::string_view variableName, T value) {
    Table()[std::string(variableName)] = std::any(std::move(value));
  }

  // The stored value; when nothing is stored under the name, logs the error "Attempt to get
  // <name> from static variable list failed!" and answers T's zero value.
  template <class T>
  static T GetValue(std::string_view variableName) {
    const std::any* stored = Find(variableName);
    if (stored == nullptr) {
      LogMissing(variableName);
      return T{};
    }
    if (const T* value = std::any_cast<T>(stored)) return *value;
    return T{};
  }

  // False while the table is absent; otherwise whether it holds the name.
  static bool Exists(std::string_view variableName);
  // Empties the table when it exists.
  static void Clear();
  // Drops the table itself, as at start-up (tests).
  static void Discard();

 private:
  using Map = std::unordered_map<std::string, std::any>;
  static Map& Table();
  static const std::any* Find(std::string_view variableName);
  static void LogMissing(std::string_view variableName);

  static std::unique_ptr<Map> variables;
};
