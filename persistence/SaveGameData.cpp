/*
 * Makes reflection see the two shared pointers of a save slot as the records behind them. The type
 * lookups and the address lookups must agree, since a reader uses the address as a record of the
 * reported type.
 */
#include "persistence/SaveGameData.h"

#include "engine/reflect/Reflect.h"

namespace engine {
template <>
const ValueType& ValueTypeOf<std::shared_ptr<PlayerData>>() {
  return ValueTypeOf<PlayerData>();
}
template <>
const ValueType& ValueTypeOf<std::shared_ptr<SceneData>>() {
  return ValueTypeOf<SceneData>();
}
namespace detail {
namespace {
template <class R>
void* Pointee(const Field& field, void* object) {
  // Bound by reference, so a record created for a null member stays in the SaveGameData.
  auto& member = static_cast<SaveGameData*>(object)->*field.LoadData<std::shared_ptr<R> SaveGameData::*>();
  if (!member) member = std::make_shared<R>();
  return member.get();
}
}  // namespace
template <>
void* MemberAddress<SaveGameData, std::shared_ptr<PlayerData>>(const Field& field, void* object) {
  return Pointee<PlayerData>(field, object);
}
template <>
void* MemberAddress<SaveGameData, std::shared_ptr<SceneData>>(const Field& field, void* object) {
  return Pointee<SceneData>(field, object);
}
}  // namespace detail
}  // namespace engine

// Stored slots rely on this order.
REFLECT_RECORD(SaveGameData) {
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(sceneData);
}
