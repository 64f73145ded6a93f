/*
 * Delivers a named message by first gathering handles to the target objects, then looking the
 * method up on the registered type of each component. Message, MessageUpwards and MessageDownwards
 * differ in the objects they gather; all end in Deliver, which makes the calls and counts them.
 * MessageToNamed instead stores copies of its texts under a mutex, and DeliverQueuedMessages later
 * takes out the entries of earlier frames and sends them through Message. The mutex guards the
 * queue alone; the calls run outside it.
 */
#include "engine/reflect/Messages.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/MessageQueue.h"

namespace engine {

namespace {

// Calls `method` on each component of one object; returns the calls made.
int Deliver(SceneObject& object, std::string_view method, const Variant* arg) {
  // Handles: a receiver may add, remove or destroy components.
  std::vector<Ref<Component>> targets;
  targets.reserve(object.Components().size());
  for (const auto& c : object.Components()) targets.emplace_back(c.get());
  int calls = 0;
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    const TypeInfo* type = TypeRegistry::Instance().OfObject(*c);
    if (type == nullptr) continue;
    const TypeInfo* owner = nullptr;
    const Method* m = type->FindCallable(method, arg, &owner);
    if (m == nullptr) {
      // An unknown name is skipped silently; the error is for a known name whose overloads all
      // refuse the given argument. Without an argument a refusal is silent too.
      if (arg != nullptr && type->HasMethod(method)) {
        Log::Error("Message \"" + std::string(method) + "\": " + std::string(type->Name()) + "." + std::string(method) +
                       " does not take an argument of type " + std::string(arg->TypeName()),
                   c);
      }
      continue;
    }
    // An inherited method expects a pointer to the type that registered it, so the component's
    // address is moved from its own type to owner.
    void* self = m->IsStatic() ? nullptr : type->Upcast(type->FromObject(*c), *owner);
    Routine routine;
    try {
      if (!m->Call(self, arg, nullptr, &routine)) continue;
    } catch (const std::exception& e) {
      Log::Exception(e.what(), c);
    } catch (...) {
      Log::Exception("unknown exception", c);
    }
    // A receiver that threw is counted too, so it does not lead to a no-receiver error.
    ++calls;
    // The call may have destroyed its own component, so the handle is tested again before the
    // routine starts.
    if (routine.IsValid() && ref) ref->StartRoutine(std::move(routine));
  }
  return calls;
}

void ReportMissing(std::string_view function, std::string_view method, const SceneObject& object) {
  Log::Error(std::string(function) + " \"" + std::string(method) + "\" has no receiver on \"" + object.name + "\"", &object);
}

void CollectDown(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.ActiveInTree()) return;
  out.emplace_back(&object);
  const engine::Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) CollectDown(t.Child(i)->Object(), out);
}

int DeliverAll(const std::vector<Ref<SceneObject>>& objects, std::string_view method, const Variant* arg) {
  int calls = 0;
  for (const Ref<SceneObject>& ref : objects) {
    // An earlier receiver may have deactivated or destroyed a later one.
    SceneObject* o = ref.Get();
    if (o != nullptr && o->ActiveInTree()) calls += Deliver(*o, method, arg);
  }
  return calls;
}

struct QueuedMessage {
  // Owned strings, because the caller's views may be gone by the time of delivery.
  std::string objectName;
  std::string method;
  std::string text;
  int frame;
};

std::mutex g_queueMutex;
std::vector<QueuedMessage> g_queue;

}  // namespace

int Message(SceneObject& object, std::string_view method, const Variant* arg, bool requireReceiver) {
  const int calls = object.ActiveInTree() ? Deliver(object, method, arg) : 0;
  if (calls == 0 && requireReceiver) ReportMissing("Message", method, object);
  return calls;
}

int MessageUpwards(SceneObject& object, std::string_view method, const Variant* arg, bool requireReceiver) {
  std::vector<Ref<SceneObject>> chain;
  if (object.ActiveInTree()) {
    // The chain is fixed before the first call, so a receiver that changes parents does not alter
    // who is asked.
    for (engine::Transform* t = &object.Transform(); t != nullptr; t = t->Parent()) chain.emplace_back(&t->Object());
  }
  const int calls = DeliverAll(chain, method, arg);
  if (calls == 0 && requireReceiver) ReportMissing("MessageUpwards", method, object);
  return calls;
}

int MessageDownwards(SceneObject& object, std::string_view method, const Variant* arg, bool requireReceiver) {
  std::vector<Ref<SceneObject>> tree;
  CollectDown(object, tree);
  const int calls = DeliverAll(tree, method, arg);
  if (calls == 0 && requireReceiver) ReportMissing("MessageDownwards", method, object);
  return calls;
}

void MessageToNamed(std::string_view objectName, std::string_view method, std::string_view text) {
  const int frame = Time::FrameCount();
  std::lock_guard lock(g_queueMutex);
  g_queue.push_back(QueuedMessage{std::string(objectName), std::string(method), std::string(text), frame});
}

namespace detail {

void DeliverQueuedMessages() {
  const int now = Time::FrameCount();
  std::vector<QueuedMessage> due;
  {
    std::lock_guard lock(g_queueMutex);
    // A message queued in frame 10 stays during that frame (10 < 10 is false) and is released in
    // frame 11. The stable partition keeps both groups in queueing order.
    auto split = std::stable_partition(g_queue.begin(), g_queue.end(), [now](const QueuedMessage& m) { return m.frame < now; });
    due.assign(std::make_move_iterator(g_queue.begin()), std::make_move_iterator(split));
    g_queue.erase(g_queue.begin(), split);
  }
  // The lock is released by now: a receiver may call MessageToNamed, which takes the same
  // non-recursive mutex.
  for (const QueuedMessage& m : due) {
    SceneObject* target = World::FindByName(m.objectName);
    if (target == nullptr) {
      Log::Error("MessageToNamed: no object named \"" + m.objectName + "\"");
      continue;
    }
    const Variant arg(m.text);
    Message(*target, m.method, &arg, false);
  }
}

void ClearQueuedMessages() {
  std::lock_guard lock(g_queueMutex);
  g_queue.clear();
}

}  // namespace detail
}  // namespace engine
