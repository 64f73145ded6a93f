#pragma once

#include <string>

// The stored on/off state of one world object, kept in the scene data.
struct PersistentBoolData {
  std::string id;
  std::string sceneName;
  bool activated = false;
  bool semiPersistent = false;
};
