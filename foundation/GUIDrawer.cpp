#include "foundation/GUIDrawer.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/IOnGUI.h"

REFLECT_TYPE(GUIDrawer, engine::Component) {}

void GUIDrawer::AddDrawer(IOnGUI* drawer) {
  if (drawer == nullptr) return;
  auto* object = dynamic_cast<engine::Object*>(drawer);
  if (object == nullptr) {
    engine::Log::Error("GUIDrawer: a drawer must be a component to be registered.");
    return;
  }
  if (!hasInstance()) engine::SceneObject::Create("GUI Drawer").AddComponent<GUIDrawer>();
  const engine::Ref<engine::Object> handle(object);
  if (!drawers.emplace(handle, Entry{handle, drawer}).second) return;
  isDirty = true;
  if (GUIDrawer* current = instance_.Get()) current->SetEnabled(true);
}

void GUIDrawer::RemoveDrawer(IOnGUI* drawer) {
  auto* object = dynamic_cast<engine::Object*>(drawer);
  if (object == nullptr) return;
  if (drawers.erase(engine::Ref<engine::Object>(object)) == 0) return;
  isDirty = true;
  if (!AnyLiveDrawer()) {
    if (GUIDrawer* current = instance_.Get()) current->SetEnabled(false);
  }
}

void GUIDrawer::ToggleDrawer(bool enabled) {
  if (GUIDrawer* current = instance_.Get()) current->SetEnabled(enabled);
}

bool GUIDrawer::AnyLiveDrawer() {
  return std::any_of(drawers.begin(), drawers.end(), [](const auto& item) { return item.second.Live() != nullptr; });
}

void GUIDrawer::OnCreate() {
  GUIDrawer* current = instance_.Get();
  if (current != nullptr && current != this) {
    engine::Destroy(*this);
    return;
  }
  instance_ = this;
  Object().KeepAcrossLoads();
  SetEnabled(AnyLiveDrawer());
}

void GUIDrawer::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void GUIDrawer::OnGui() {
  if (isDirty) {
    isDirty = false;
    std::erase_if(drawers, [](const auto& item) { return item.second.Live() == nullptr; });
    runList.clear();
    runList.reserve(drawers.size());
    for (const auto& [handle, entry] : drawers) {
      const int depth = entry.drawer->GUIDepth();
      auto at = std::upper_bound(runList.begin(), runList.end(), depth,
                                 [](int d, const Entry& e) { return d < e.drawer->GUIDepth(); });
      runList.insert(at, entry);
    }
  } else {
    std::erase_if(runList, [](const Entry& e) { return e.Live() == nullptr; });
  }
  // By index and with a fresh look at each handle: a drawer may destroy another mid-pass.
  for (size_t i = 0; i < runList.size(); ++i) {
    if (IOnGUI* drawer = runList[i].Live()) drawer->DrawGUI();
  }
  if (runList.empty()) SetEnabled(false);
}
