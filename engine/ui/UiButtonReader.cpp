// Scene data of buttons: the uiButtonReaderRegistered fields as usual, and "onClick", the persistent
// listeners the button raises when pressed:
//
//   "onClick": [{"target": {"ref": "Path/To/Object"}, "component": "Type", "method": "Name",
//                "argument": literal}]
//
// "component" may be left out (the first component registering the method takes the call);
// "argument" is optional: a bool, a whole number, a number or a text makes a listener with that
// static argument, none a listener without one. A listener that is not of this form refuses
// the file, as a bad field value does.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/TreeCopy.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiListenerReader.h"

namespace engine {

// Fills `listener` from one JSON entry, stopping at the first problem with `why` set. The method
// name is read before the rest so that later messages can quote it. On false the listener may be
// partly filled, so the caller has to drop it.
bool ReadUiListener(const nlohmann::ordered_json& entry, const FieldWriter::FindPath& findPath, std::string_view eventName,
                    UiListenerMode withoutArgument, UiPersistentListener& listener, std::string& why) {
  const std::string name(eventName);
  if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string() ||
      entry["method"].get<std::string>().empty()) {
    why = "each " + name + " listener needs a \"method\" name";
    return false;
  }
  listener.methodName = entry["method"].get<std::string>();
  if (!entry.contains("target") || !entry["target"].is_object() || !entry["target"].contains("ref") ||
      !entry["target"]["ref"].is_string()) {
    why = name + " listener \"" + listener.methodName + "\" needs a \"target\" {\"ref\": path}";
    return false;
  }
  const std::string path = entry["target"]["ref"].get<std::string>();
  SceneObject* target = findPath(path);
  // An unresolved path fails the read here, because InvokePersistent skips a listener with a null
  // target without logging anything.
  if (target == nullptr) {
    why = name + " listener \"" + listener.methodName + "\": reference \"" + path + "\" does not resolve";
    return false;
  }
  listener.target = Ref<SceneObject>(target);
  // When left out, the type name stays empty, and FindReceiver then searches the target's
  // components for the method at each invocation.
  if (entry.contains("component")) {
    if (!entry["component"].is_string()) {
      why = name + " listener \"" + listener.methodName + "\": \"component\" must be a type name";
      return false;
    }
    listener.componentType = entry["component"].get<std::string>();
  }
  // The caller's mode holds only while no literal argument is given; the branches below replace it
  // together with the argument, so the two have to be set as a pair.
  listener.mode = withoutArgument;
  if (entry.contains("argument")) {
    const auto& argument = entry["argument"];
    if (argument.is_boolean()) {
      listener.mode = UiListenerMode::Bool;
      listener.argument = Variant(argument.get<bool>());
    } else if (argument.is_number_unsigned() ? argument.get<uint64_t>() <= uint64_t(INT32_MAX)
                                              : argument.is_number_integer() && argument.get<int64_t>() >= INT32_MIN &&
                                                    argument.get<int64_t>() <= INT32_MAX) {
      listener.mode = UiListenerMode::Int;
      // The range test keeps this cast lossless: 2147483647 becomes an int, while 2147483648 fails
      // the test, is not a float either, and ends in the error branch. Unsigned values are
      // compared as uint64_t first, since one above INT64_MAX would not survive the conversion to
      // int64_t.
      listener.argument = Variant(static_cast<int>(argument.get<int64_t>()));
    } else if (argument.is_number_float()) {
      // The way the number is written picks the mode: 2 makes an Int listener, 2.0 a Float one.
      listener.mode = UiListenerMode::Float;
      listener.argument = Variant(argument.get<float>());
    } else if (argument.is_string()) {
      listener.mode = UiListenerMode::String;
      listener.argument = Variant(argument.get<std::string>());
    } else {
      // Null, lists, objects and whole numbers outside the int range end here. An explicit null is
      // refused, not treated as a missing argument.
      why = name + " listener \"" + listener.methodName + "\": the argument must be a bool, a number or a text";
      return false;
    }
  }
  return true;
}

// Hands each listener to `add` as soon as it is read, which keeps the list order that
// InvokePersistent later follows. If the third entry is bad, the first two have already been added
// when this returns false. An empty list is valid and adds nothing.
bool ReadUiListeners(const nlohmann::ordered_json& list, const FieldWriter::FindPath& findPath, std::string_view eventName,
                     UiListenerMode withoutArgument, const std::function<void(UiPersistentListener&&)>& add,
                     std::string& why) {
  if (!list.is_array()) {
    why = "\"" + std::string(eventName) + "\" must be a list of listeners";
    return false;
  }
  for (const auto& entry : list) {
    UiPersistentListener listener;
    if (!ReadUiListener(entry, findPath, eventName, withoutArgument, listener, why)) return false;
    add(std::move(listener));
  }
  return true;
}

// Shorthand for a component with a single event field; the overload below does the work.
bool ReadFieldsAndListeners(Component& component, const FieldWriter::FieldList& fields,
                            const FieldWriter::FindPath& findPath, std::string_view eventField,
                            UiListenerMode withoutArgument, const std::function<void(UiPersistentListener&&)>& add,
                            std::string& why) {
  return ReadFieldsAndListeners(component, fields, findPath, {UiListenerField{eventField, add}}, withoutArgument, why);
}

// Splits the fields by name: those listed in `eventFields` are read as listener lists, the others
// go to FieldWriter. Plain fields are written before any listener is added, so a bad field value
// fails the read while the events are still untouched.
bool ReadFieldsAndListeners(Component& component, const FieldWriter::FieldList& fields,
                            const FieldWriter::FindPath& findPath, const std::vector<UiListenerField>& eventFields,
                            UiListenerMode withoutArgument, std::string& why) {
  FieldWriter::FieldList rest;
  // Holds pointers into `eventFields` and `fields`, which the caller keeps alive for the whole
  // call, so no JSON is copied. An event field that occurs twice is kept twice, and both lists are
  // added.
  std::vector<std::pair<const UiListenerField*, const nlohmann::ordered_json*>> listeners;
  for (const auto& field : fields) {
    const auto event = std::find_if(eventFields.begin(), eventFields.end(),
                                    [&field](const UiListenerField& e) { return field.first == e.name; });
    if (event != eventFields.end()) {
      listeners.emplace_back(&*event, &field.second);
    } else {
      rest.push_back(field);
    }
  }
  std::string failedField;
  if (!FieldWriter().WriteAll(component, rest, findPath, failedField, why)) {
    // WriteAll reports the field's name apart from the reason, so the two are joined into one
    // message here.
    why = "field \"" + failedField + "\": " + why;
    return false;
  }
  for (const auto& [event, list] : listeners) {
    if (!ReadUiListeners(*list, findPath, event->name, withoutArgument, event->add, why)) return false;
  }
  return true;
}

namespace {

// The cast checks the component's type and also gives the callback below the pointer it captures.
// That callback runs only during this call, so the pointer does not outlive the button.
bool ReadButton(Component& component, const FieldWriter::FieldList& fields, const FieldWriter::FindPath& findPath,
                std::string& why) {
  auto* button = dynamic_cast<UiButton*>(&component);
  if (button == nullptr) {
    why = "not a button";
    return false;
  }
  return ReadFieldsAndListeners(
      component, fields, findPath, "onClick", UiListenerMode::Void,
      [button](UiPersistentListener&& listener) { button->onClick.AddPersistentListener(std::move(listener)); }, why);
}

// Persistent listeners are not among the button's reflected fields, so a tree copy needs this step
// to carry them over. The static casts rely on the hook being registered for "UiButton" alone.
void CopyButtonListeners(const Component& source, Component& target, const RefRemap& remap) {
  static_cast<UiButton&>(target).onClick.CopyPersistentFrom(static_cast<const UiButton&>(source).onClick, remap);
}

// Initialising this constant is what performs the registrations. Because of the &&, the copy hook
// is registered only when the reader's registration returned true.
const bool uiButtonReaderRegistered = ComponentReaders::Register("UiButton", &ReadButton) &&
                        TreeCopy::RegisterExtraCopy("UiButton", &CopyButtonListeners);

}  // namespace

}  // namespace engine
