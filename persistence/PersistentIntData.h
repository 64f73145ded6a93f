#pragma once

#include <string>

// The stored counter of one world object, kept in the scene data. -1 means "never counted".
struct PersistentIntData {
  std::string id;
  std::string sceneName;
  int value = -1;
  bool semiPersistent = false;
};
