#include "foundation/EventRegister.h"

#include <algorithm>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(EventRegister, engine::Component) {
  REFLECT_FIELD(subscribedEvent);
  REFLECT_FIELD(targetFsm);
  REFLECT_FIELD_NOSAVE(subscribedEventHash);
  REFLECT_PROPERTY(SubscribedEvent, SubscribedEvent, SetSubscribedEvent);
  REFLECT_METHOD(SwitchEvent);
  REFLECT_METHOD(ReceiveEvent);
}

bool EventRegister::auditListsOnUnload = false;

namespace {

// One subscriber of a delivery in progress. A register whose destroy was already pending when
// the delivery began is still listed and still receives the event.
struct Recipient {
  engine::Ref<EventRegister> target;
  bool pendingAtStart = false;
};

// Copies of subscriber lists for deliveries in progress; deliveries nest when a receiver sends
// another event, so each takes its own, and the spares are kept to avoid allocating per send.
std::vector<std::vector<Recipient>>& SpareCopies() {
  static std::vector<std::vector<Recipient>> spares;
  return spares;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

// Attaches the audit to the game manager's next-scene-will-activate notice, or detaches it,
// once the game manager offers that notice.
template <class Manager>
void ConnectAudit(Manager& manager, bool attach) {
  if constexpr (requires { manager.NextSceneWillActivate.Add([] {}); }) {
    static typename decltype(manager.NextSceneWillActivate)::Token token = 0;
    // The manager it hangs on: a token of a destroyed manager means nothing to a later one.
    static engine::Ref<engine::Object> attachedTo;
    const bool attached = attachedTo.Get() == &manager;
    if (attach && !attached) {
      token = manager.NextSceneWillActivate.Add([] { EventRegister::AuditEventRegisterLists(); });
      attachedTo = engine::Ref<engine::Object>(&manager);
    } else if (!attach && attached) {
      manager.NextSceneWillActivate.Remove(token);
      attachedTo = engine::Ref<engine::Object>();
    }
  }
}

}  // namespace

std::unordered_map<int32_t, EventRegister::RegisterList>& EventRegister::Map() {
  // Never freed: registers torn down at exit still leave it.
  static auto* _eventRegister = new std::unordered_map<int32_t, RegisterList>();
  return *_eventRegister;
}

int32_t EventRegister::HashText(std::string_view text) {
  // FNV-1a over the bytes, in unsigned arithmetic so that wrapping is defined.
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

int32_t EventRegister::GetEventHashCode(std::string_view eventName) {
  if (IsBlank(eventName)) return 0;
  return HashText(eventName);
}

void EventRegister::OnCreate() {
  subscribedEventHash = GetEventHashCode(subscribedEvent);
  SubscribeEvent(this);
}

void EventRegister::OnDestroy() { UnsubscribeEvent(this); }

// An engine torn down without destroy steps must not leave its registers listed.
EventRegister::~EventRegister() { UnsubscribeEvent(this); }

void EventRegister::SubscribeEvent(EventRegister* eventRegister) {
  if (eventRegister == nullptr || !eventRegister->HasCreated() || eventRegister->subscribedEventHash == 0) return;
  eventRegister->listedAs_ = engine::Ref<EventRegister>(eventRegister);
  Map()[eventRegister->subscribedEventHash].push_back(eventRegister->listedAs_);
}

void EventRegister::UnsubscribeEvent(EventRegister* eventRegister) {
  if (eventRegister == nullptr || eventRegister->subscribedEventHash == 0) return;
  auto& map = Map();
  auto found = map.find(eventRegister->subscribedEventHash);
  if (found == map.end()) return;
  RegisterList& list = found->second;
  auto at = std::find(list.begin(), list.end(), eventRegister->listedAs_);
  if (at == list.end()) return;
  list.erase(at);
  if (list.empty()) map.erase(found);
}

void EventRegister::SwitchEvent(std::string_view eventName) {
  if (!HasCreated() && !auditListsOnUnload) {
    if (GameManager* manager = GameManager::UnsafeInstance()) {
      auditListsOnUnload = true;
      ConnectAudit(*manager, true);
    }
  }
  UnsubscribeEvent(this);
  subscribedEvent = std::string(eventName);
  subscribedEventHash = GetEventHashCode(subscribedEvent);
  SubscribeEvent(this);
}

void EventRegister::SendEvent(std::string_view eventName, engine::SceneObject* excludeGameObject) {
  SendEvent(HashText(eventName), excludeGameObject);
}

void EventRegister::SendEvent(int32_t eventNameHash, engine::SceneObject* excludeGameObject) {
  auto& map = Map();
  auto found = map.find(eventNameHash);
  if (found == map.end()) return;

  auto& spares = SpareCopies();
  std::vector<Recipient> copy;
  if (!spares.empty()) {
    copy = std::move(spares.back());
    spares.pop_back();
  }
  for (const engine::Ref<EventRegister>& ref : found->second) {
    const EventRegister* r = ref.Get();
    copy.push_back(Recipient{ref, r != nullptr && r->IsPendingDestroy()});
  }

  engine::Ref<engine::SceneObject> excluded(excludeGameObject);
  for (const Recipient& recipient : copy) {
    EventRegister* r = recipient.target.Get();
    // Destroyed, or switched to another event, since the delivery began.
    if (r == nullptr || (r->IsPendingDestroy() && !recipient.pendingAtStart) || r->subscribedEventHash != eventNameHash) {
      continue;
    }
    if (excluded && &r->Object() == excluded.Get()) continue;
    r->ReceiveEvent();
  }

  copy.clear();
  spares.push_back(std::move(copy));
}

void EventRegister::ReceiveEvent() {
  if (subscribedEvent.empty()) return;
  if (engine::Machine* machine = targetFsm.Get()) {
    (void)Extensions::SendEventRecursive(*machine, subscribedEvent);
  } else {
    FSMUtility::SendEventToGameObject(&Object(), subscribedEvent, false);
  }
  if (!OnReceivedEvent.Empty()) OnReceivedEvent.Raise();
}

EventRegister& EventRegister::GetRegisterGuaranteed(engine::SceneObject& object, std::string_view eventName) {
  for (EventRegister* existing : object.GetAll<EventRegister>()) {
    if (existing->subscribedEvent == eventName) return *existing;
  }
  EventRegister& added = object.AddComponent<EventRegister>();
  added.SwitchEvent(eventName);
  return added;
}

void EventRegister::RemoveRegister(engine::SceneObject& object, std::string_view eventName) {
  for (EventRegister* existing : object.GetAll<EventRegister>()) {
    if (existing->subscribedEvent == eventName) engine::Destroy(*existing);
  }
}

void EventRegister::AuditEventRegisterLists() {
  auditListsOnUnload = false;
  if (GameManager* manager = GameManager::UnsafeInstance()) ConnectAudit(*manager, false);
  for (auto& [hash, list] : Map()) {
    std::erase_if(list, [](const engine::Ref<EventRegister>& r) { return !r; });
  }
}

const std::vector<engine::Ref<EventRegister>>* EventRegister::SubscribersOf(int32_t eventNameHash) {
  auto& map = Map();
  auto found = map.find(eventNameHash);
  return found != map.end() ? &found->second : nullptr;
}

std::optional<bool> EventRegister::IsEventValid(std::string_view name) const {
  if (name.empty()) return false;
  return Extensions::IsEventValid(targetFsm, name, true);
}

std::optional<bool> EventRegister::IsFsmBoolValid(std::string_view name) const {
  engine::Machine* machine = targetFsm.Get();
  if (machine == nullptr || name.empty()) return std::nullopt;
  return machine->Variables().Exists(name, engine::VarType::Bool);
}

bool EventRegister::CanTest() { return engine::Engine::IsInitialised(); }

void EventRegister::Reset() { targetFsm = engine::Ref<engine::Machine>(Object().Get<engine::Machine>()); }
