#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class IOnGUI;

// Runs every registered IOnGUI drawer in one GUI pass, in ascending GUIDepth. One component
// on an object of its own ("GUI Drawer", made on the first AddDrawer, kept across loads); it
// is enabled only while drawers are registered.
//
// Drawers are engine objects (components) held by handle: one destroyed without RemoveDrawer
// is skipped and dropped at the next GUI pass. Main thread only.
class GUIDrawer final : public engine::Component {
 public:
  // A drawer that is not an engine object cannot be held by handle and is refused (an error).
  static void AddDrawer(IOnGUI* drawer);
  static void RemoveDrawer(IOnGUI* drawer);
  // Switches the component on or off when it exists.
  static void ToggleDrawer(bool enabled);

  static bool hasInstance() { return instance_.IsAlive(); }
  static GUIDrawer* instance() { return instance_.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnGui() override;

 private:
  struct Entry {
    engine::Ref<engine::Object> handle;
    IOnGUI* drawer = nullptr;  // valid while `handle` reads present
    IOnGUI* Live() const { return handle.IsAlive() ? drawer : nullptr; }
  };

  static bool AnyLiveDrawer();

  static inline engine::Ref<GUIDrawer> instance_;
  static inline bool isDirty = false;
  static inline std::unordered_map<engine::Ref<engine::Object>, Entry> drawers;
  static inline std::vector<Entry> runList;
};
