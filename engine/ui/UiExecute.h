#pragma once

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Delivery of UI events to handler components (IUi*Handler). Only components that are active
// and enabled receive; a handler that throws is logged and the next one goes on, so one
// broken widget cannot stall the event system.
class UiExecute {
 public:
  // Every handler component on `object` itself, in component order; returns how many ran.
  template <class H, class E>
  static int Send(SceneObject* object, E& eventData, void (H::*handler)(E&)) {
    if (object == nullptr || !object->ActiveInTree()) return 0;
    int count = 0;
    for (H* h : object->GetAll<H>()) {
      auto* component = dynamic_cast<Component*>(h);
      if (component == nullptr || !component->IsActiveAndEnabled()) continue;
      try {
        (h->*handler)(eventData);
      } catch (const std::exception& e) {
        ReportThrow(e.what(), component);
      } catch (...) {
        ReportThrow("unknown exception", component);
      }
      ++count;
    }
    return count;
  }

  // True when `object` holds an active and enabled handler of kind H.
  template <class H>
  static bool Handles(const SceneObject& object) {
    if (!object.ActiveInTree()) return false;
    for (H* h : object.GetAll<H>()) {
      auto* component = dynamic_cast<Component*>(h);
      if (component != nullptr && component->IsActiveAndEnabled()) return true;
    }
    return false;
  }

  // The nearest object, `object` itself or an ancestor, with a handler of kind H; null when
  // none has one.
  template <class H>
  static SceneObject* HandlerInParents(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = Parent(*o)) {
      if (Handles<H>(*o)) return o;
    }
    return nullptr;
  }

  // Sends to the handlers of the nearest object that has any; returns that object or null.
  template <class H, class E>
  static SceneObject* SendUpwards(SceneObject* object, E& eventData, void (H::*handler)(E&)) {
    SceneObject* target = HandlerInParents<H>(object);
    if (target != nullptr) Send(target, eventData, handler);
    return target;
  }

  static SceneObject* Parent(const SceneObject& object);

 private:
  static void ReportThrow(const char* what, const Component* component);
};

}  // namespace engine
