// Scene data of event triggers: "entries", the events the trigger answers, each with the
// persistent listeners it runs, in order:
//
//   "entries": [{"event": "Submit", "listeners": [{"target": {"ref": "Path/To/Object"},
//                "component": "Type", "method": "Name", "argument": literal}]}]
//
// "event" is one of the trigger's event names (PointerClick, Submit, Cancel, ...). A listener is
// written as a button's is. An entry or listener not of this form refuses the file.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentReaders.h"
#include "engine/scene/FieldWriter.h"
#include "engine/ui/UiEventTrigger.h"
#include "engine/ui/UiListenerReader.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, UiTriggerType>, 11> TriggerEventNames = {{
    {"PointerEnter", UiTriggerType::PointerEnter},
    {"PointerExit", UiTriggerType::PointerExit},
    {"PointerDown", UiTriggerType::PointerDown},
    {"PointerUp", UiTriggerType::PointerUp},
    {"PointerClick", UiTriggerType::PointerClick},
    {"Select", UiTriggerType::Select},
    {"Deselect", UiTriggerType::Deselect},
    {"Move", UiTriggerType::Move},
    {"Submit", UiTriggerType::Submit},
    {"Cancel", UiTriggerType::Cancel},
    {"UpdateSelected", UiTriggerType::UpdateSelected},
}};

bool TriggerEventOf(const nlohmann::ordered_json& value, UiTriggerType& type) {
  if (!value.is_string()) return false;
  const std::string& name = value.get_ref<const std::string&>();
  for (const auto& [known, id] : TriggerEventNames) {
    if (known == name) {
      type = id;
      return true;
    }
  }
  return false;
}

bool ReadEventTrigger(Component& component, const FieldWriter::FieldList& fields, const FieldWriter::FindPath& findPath,
                      std::string& why) {
  auto* trigger = dynamic_cast<UiEventTrigger*>(&component);
  if (trigger == nullptr) {
    why = "not an event trigger";
    return false;
  }
  for (const auto& [name, value] : fields) {
    if (name != "entries") {
      why = "field \"" + name + "\": an event trigger has only \"entries\"";
      return false;
    }
    if (!value.is_array()) {
      why = "\"entries\" must be a list of {\"event\": name, \"listeners\": [...]}";
      return false;
    }
    std::vector<UiTriggerEntry>& entries = trigger->EnsureEntries();
    for (const auto& entry : value) {
      UiTriggerType type = UiTriggerType::PointerClick;
      if (!entry.is_object() || !entry.contains("event") || !TriggerEventOf(entry["event"], type)) {
        why = "each entry needs an \"event\" naming one of the trigger's events";
        return false;
      }
      UiTriggerEntry& added = entries.emplace_back();
      added.eventId = type;
      if (!entry.contains("listeners")) continue;
      const auto& listeners = entry["listeners"];
      if (!listeners.is_array()) {
        why = "an entry's \"listeners\" must be a list of listeners";
        return false;
      }
      for (const auto& item : listeners) {
        UiPersistentListener listener;
        if (!ReadUiListener(item, findPath, entry["event"].get_ref<const std::string&>(), UiListenerMode::Void,
                            listener, why)) {
          return false;
        }
        added.callback.AddPersistentListener(std::move(listener));
      }
    }
  }
  return true;
}

const bool uiEventTriggerReaderRegistered = ComponentReaders::Register("UiEventTrigger", &ReadEventTrigger);

}  // namespace

}  // namespace engine
