#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Machine;
class SceneObject;
}  // namespace engine

// Subscribes its object to one named global event. SendEvent delivers the event to every
// subscribed register in subscription order; each passes it to `targetFsm` (through its nested
// machines) or, without one, to every machine of its own object, then raises OnReceivedEvent.
//
// Delivery is by a 32-bit hash of the name: names with equal hashes share one list, and a name
// that is empty, all blank or hashes to 0 never subscribes. A register subscribes at its
// creation step (so one on an inactive object waits for its first activation) and unsubscribes
// when destroyed or switched. Delivery walks a copy of the list taken when it starts: a register
// destroyed or switched away meanwhile is skipped, one added meanwhile first receives the next
// send. Main thread only; nothing is locked.
class EventRegister final : public engine::Component {
 public:
  using RegisteredEvent = std::function<void()>;

  // Raised after each delivery to this register.
  engine::Event<> OnReceivedEvent;

  // Set in scene data; change it at run time through SetSubscribedEvent.
  std::string subscribedEvent;
  // Receives the event; empty: every machine of the own object does.
  engine::Ref<engine::Machine> targetFsm;
  // Hash of subscribedEvent, 0 without one.
  int32_t subscribedEventHash = 0;

  const std::string& SubscribedEvent() const noexcept { return subscribedEvent; }
  void SetSubscribedEvent(std::string_view value) { SwitchEvent(value); }

  // Moves the register to another event.
  void SwitchEvent(std::string_view eventName);
  // Delivers the subscribed event to this register's target and notifies OnReceivedEvent.
  void ReceiveEvent();

  // Checks of the scene editor: false for an empty name, else whether targetFsm (its template
  // when it uses one, and its nested machines) declares the event; no value without targetFsm.
  std::optional<bool> IsEventValid(std::string_view name) const;
  std::optional<bool> CheckAlias(std::string_view name) const { return IsEventValid(name); }
  std::optional<bool> CheckSubscribedEvent(std::string_view name) const { return IsEventValid(name); }
  // No value without targetFsm or name; else whether targetFsm declares a bool of that name.
  std::optional<bool> IsFsmBoolValid(std::string_view name) const;
  // True while the app is playing.
  static bool CanTest();
  // The editor's reset: targetFsm becomes the first machine of the own object.
  void Reset();

  // Delivers to every register subscribed to the name's hash (the plain hash: a blank name is
  // not special here), except those on `excludeGameObject` when it is a live object.
  static void SendEvent(std::string_view eventName, engine::SceneObject* excludeGameObject = nullptr);
  static void SendEvent(int32_t eventNameHash, engine::SceneObject* excludeGameObject = nullptr);
  // Appends a created register with a non-zero hash to its event's list.
  static void SubscribeEvent(EventRegister* eventRegister);
  // Removes it; the list goes when it becomes empty.
  static void UnsubscribeEvent(EventRegister* eventRegister);
  // The object's first register whose subscribedEvent equals `eventName`, or a new one switched
  // to it.
  static EventRegister& GetRegisterGuaranteed(engine::SceneObject& object, std::string_view eventName);
  // Destroys every register of the object whose subscribedEvent equals `eventName`.
  static void RemoveRegister(engine::SceneObject& object, std::string_view eventName);
  // Drops destroyed registers from every list; empty lists stay.
  static void AuditEventRegisterLists();
  // 0 for an empty or all-blank name, else the name's hash.
  static int32_t GetEventHashCode(std::string_view eventName);

  // Registers subscribed to a hash, in order (tests and tools); null when the map has no list.
  static const std::vector<engine::Ref<EventRegister>>* SubscribersOf(int32_t eventNameHash);
  static bool IsAuditScheduled() noexcept { return auditListsOnUnload; }

  ~EventRegister() override;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  using RegisterList = std::vector<engine::Ref<EventRegister>>;

  static int32_t HashText(std::string_view text);
  static std::unordered_map<int32_t, RegisterList>& Map();

  // The handle this register was listed under; compared by value, since the register may
  // already read absent when it leaves (torn down without a destroy step).
  engine::Ref<EventRegister> listedAs_;

  // Whether an audit is scheduled on the game manager's next-scene-will-activate notice.
  static bool auditListsOnUnload;
};
