#pragma once

#include <memory>

#include "engine/reflect/Field.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/ValueTypeOf.h"

#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"

// The whole content of one save slot: the player data and the scene data, in this order, each
// as a nested record. It holds the two records by reference (no copies), so its JSON text
// shows them as they are when it is written, and reading a slot into it fills the records it
// holds. A default one holds two new records of its own.
class SaveGameData {
 public:
  std::shared_ptr<PlayerData> playerData;
  std::shared_ptr<SceneData> sceneData;

  SaveGameData() : playerData(std::make_shared<PlayerData>()), sceneData(std::make_shared<SceneData>()) {}
  SaveGameData(std::shared_ptr<PlayerData> playerData, std::shared_ptr<SceneData> sceneData)
      : playerData(std::move(playerData)), sceneData(std::move(sceneData)) {}
};

// The two members are registered as the records they point to: a field's storage is the
// pointed-to record. A member found null is given a new record first, as a serialiser writes
// a default record for a missing one.
namespace engine {
template <>
const ValueType& ValueTypeOf<std::shared_ptr<PlayerData>>();
template <>
const ValueType& ValueTypeOf<std::shared_ptr<SceneData>>();
namespace detail {
template <>
void* MemberAddress<SaveGameData, std::shared_ptr<PlayerData>>(const Field& field, void* object);
template <>
void* MemberAddress<SaveGameData, std::shared_ptr<SceneData>>(const Field& field, void* object);
}  // namespace detail
}  // namespace engine
