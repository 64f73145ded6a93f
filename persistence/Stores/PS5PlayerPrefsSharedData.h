#pragma once

#include "persistence/Stores/PlayerPrefsSharedData.h"

// The preferences view of one console build; nothing creates it on this system.
class PS5PlayerPrefsSharedData final : public PlayerPrefsSharedData {
 public:
  explicit PS5PlayerPrefsSharedData(bool isEncrypted) : PlayerPrefsSharedData(isEncrypted) {}
};
