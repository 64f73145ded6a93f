#include "persistence/PlayerData.h"

#include <utility>

// SetupNewPlayerData() and the registration are made from PlayerData.fields at build time.

std::shared_ptr<PlayerData> PlayerData::_instance;

PlayerData& PlayerData::instance() { return *sharedInstance(); }

void PlayerData::instance(std::shared_ptr<PlayerData> value) { _instance = std::move(value); }

std::shared_ptr<PlayerData> PlayerData::sharedInstance() {
  if (!_instance) _instance = std::make_shared<PlayerData>();
  return _instance;
}

void PlayerData::Reset() { SetupNewPlayerData(); }
