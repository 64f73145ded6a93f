#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldWriter.h"
#include "engine/ui/UiPersistentListener.h"

namespace engine {

// One persistent listener of a widget event in scene data:
//   {"target": {"ref": "Path/To/Object"}, "component": "Type", "method": "Name", "argument": literal}
// A listener without "argument" gets `withoutArgument` as its mode. `eventName` only names the
// event in `why`. False refuses the file.
bool ReadUiListener(const nlohmann::ordered_json& entry, const FieldWriter::FindPath& findPath, std::string_view eventName,
                    UiListenerMode withoutArgument, UiPersistentListener& listener, std::string& why);

// A list of listeners of `eventName`, each handed to `add`. False refuses the file.
bool ReadUiListeners(const nlohmann::ordered_json& list, const FieldWriter::FindPath& findPath, std::string_view eventName,
                     UiListenerMode withoutArgument, const std::function<void(UiPersistentListener&&)>& add,
                     std::string& why);

// A widget's scene data: every field but `eventField` is written as usual (first, so a stored
// value raises no listener while the scene is read), then `eventField`, when present, is read
// as a list of listeners, each handed to `add`. False refuses the file.
bool ReadFieldsAndListeners(Component& component, const FieldWriter::FieldList& fields,
                            const FieldWriter::FindPath& findPath, std::string_view eventField,
                            UiListenerMode withoutArgument, const std::function<void(UiPersistentListener&&)>& add,
                            std::string& why);

// One event field of a component with several events, and where its listeners go.
struct UiListenerField {
  std::string_view name;
  std::function<void(UiPersistentListener&&)> add;
};

// As above, for a component with several events: each of `eventFields` that is present is read
// as a list of listeners after the other fields.
bool ReadFieldsAndListeners(Component& component, const FieldWriter::FieldList& fields,
                            const FieldWriter::FindPath& findPath, const std::vector<UiListenerField>& eventFields,
                            UiListenerMode withoutArgument, std::string& why);

}  // namespace engine
