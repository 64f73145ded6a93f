/*
 * Tracks which event systems are enabled, holds the selection and decides which input module acts
 * in each update. Enabling appends to one shared list and disabling or destruction removes from
 * it, so the front entry is the system whose Update does any work. Update rebuilds the module
 * list, drops a current module that has left it, then ticks, chooses and processes; the processing
 * module calls back into SetSelected.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiExecute.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiInputModule.h"

REFLECT_TYPE(engine::UiEventSystem, engine::Component) {
  REFLECT_FIELD(firstSelected);
  REFLECT_FIELD(navigationEvents);
  REFLECT_FIELD(pixelDragThreshold);
}

namespace engine {

namespace {

// A function-local static is built on first use, so no static initialisation order matters here.
std::vector<UiEventSystem*>& Systems() {
  static std::vector<UiEventSystem*> systems;
  return systems;
}

}  // namespace

UiEventSystem::~UiEventSystem() { Unlist(); }

UiEventSystem* UiEventSystem::Current() {
  auto& systems = Systems();
  return systems.empty() ? nullptr : systems.front();
}

void UiEventSystem::OnEnable() {
  auto& systems = Systems();
  // Enabling twice keeps the existing place in the queue.
  if (std::find(systems.begin(), systems.end(), this) == systems.end()) systems.push_back(this);
}

void UiEventSystem::OnDisable() {
  Unlist();
  if (UiInputModule* m = CurrentModule()) m->Deactivate();
  currentModule_ = nullptr;
}

void UiEventSystem::Unlist() {
  auto& systems = Systems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

void UiEventSystem::SetSelected(SceneObject* object) {
  if (selecting_) {
    Log::Error(Format("Attempting to select \"{0}\" while already selecting an object.",
                      object != nullptr ? std::string_view(object->name) : std::string_view("nothing")),
               this);
    return;
  }
  // Selecting the same object again sends no notices.
  if (object == selected_.Get()) return;
  selecting_ = true;
  UiEventData data;
  data.eventSystem = this;
  // The old selection hears its deselect while Selected() still answers it.
  UiExecute::Send(selected_.Get(), data, &IUiDeselectHandler::OnDeselect);
  // Assigned between the two sends, so select handlers already see the new object in Selected().
  // Send catches what handlers throw, so selecting_ is cleared below.
  selected_ = object;
  UiEventData selectData;
  selectData.eventSystem = this;
  UiExecute::Send(object, selectData, &IUiSelectHandler::OnSelect);
  selecting_ = false;
}

UiInputModule* UiEventSystem::CurrentModule() const { return dynamic_cast<UiInputModule*>(currentModule_.Get()); }

void UiEventSystem::RefreshModules() {
  modules_.clear();
  for (UiInputModule* m : Object().GetAll<UiInputModule>()) {
    if (m->IsActiveAndEnabled()) modules_.push_back(m);
  }
}

void UiEventSystem::Update() {
  if (Current() != this) return;
  RefreshModules();
  UiInputModule* current = CurrentModule();
  if (current != nullptr && std::find(modules_.begin(), modules_.end(), current) == modules_.end()) {
    current->Deactivate();
    currentModule_ = nullptr;
    current = nullptr;
  }
  for (UiInputModule* m : modules_) m->Tick();

  UiInputModule* wanted = nullptr;
  // Component order decides, not who is current: if the first and second modules both want to act,
  // the first takes over.
  for (UiInputModule* m : modules_) {
    if (m->WantsActive()) {
      wanted = m;
      break;
    }
  }
  // With no request the current module stays; the front one is only a starting choice.
  if (wanted == nullptr && current == nullptr && !modules_.empty()) wanted = modules_.front();
  if (wanted != nullptr && wanted != current) {
    if (current != nullptr) current->Deactivate();
    currentModule_ = wanted;
    wanted->Activate();
    current = wanted;
  }
  if (current != nullptr) current->Process();
}

}  // namespace engine
