#pragma once

#include <string>

// A world object whose state is kept in the scene data.
class IPersistentItem {
 public:
  virtual ~IPersistentItem() = default;

  virtual std::string GetId() = 0;
  virtual std::string GetSceneName() = 0;
  // The name of the value type: "Boolean" for flags, "Int32" for counters.
  virtual std::string GetValueTypeName() = 0;
  virtual bool GetIsSemiPersistent() = 0;
};
