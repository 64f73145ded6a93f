/*
 * Turns layout text into elements, all or nothing: the first structural error is logged and yields
 * null. The asset loader at the end runs the same parser, then passes its result on in the form
 * the asset store takes.
 */
#include "engine/ui/UiDocumentLayout.h"

#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"

namespace engine {

std::shared_ptr<UiDocumentLayout> UiDocumentLayout::FromJson(std::string_view json) {
  nlohmann::json root;
  if (std::string why; ParseJson(json, root, why) != JsonTextError::None) {
    Log::Error("UiDocumentLayout: the layout is not JSON: " + why);
    return nullptr;
  }
  if (!root.is_object()) {
    Log::Error("UiDocumentLayout: the layout is not a JSON object");
    return nullptr;
  }
  auto layout = std::make_shared<UiDocumentLayout>();
  const auto it = root.find("elements");
  // A missing list is a valid, empty layout; a list of the wrong type is an error.
  if (it == root.end()) return layout;
  if (!it->is_array()) {
    Log::Error("UiDocumentLayout: \"elements\" is not an array");
    return nullptr;
  }
  for (const auto& e : *it) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      Log::Error("UiDocumentLayout: an element without a name");
      return nullptr;
    }
    UiDocumentElement element;
    element.name = e["name"].get<std::string>();
    if (e.contains("kind")) {
      // A kind that is not a string is refused like an unknown name. "label" needs no assignment,
      // being the element's default.
      const std::string kind = e["kind"].is_string() ? e["kind"].get<std::string>() : std::string();
      if (kind == "group") {
        element.kind = UiElementKind::Group;
      } else if (kind != "label") {
        Log::Error(Format("UiDocumentLayout: element \"{0}\" has an unknown kind", element.name));
        return nullptr;
      }
    }
    // Unlike name and kind, these two are lenient: a value of the wrong type, such as "visible":
    // 0, is passed over and the default stays.
    if (e.contains("text") && e["text"].is_string()) element.text = e["text"].get<std::string>();
    if (e.contains("visible") && e["visible"].is_boolean()) element.visible = e["visible"].get<bool>();
    // Names are not checked for duplicates; UiDocument::Element finds the first.
    layout->elements.push_back(std::move(element));
  }
  return layout;
}

}  // namespace engine

namespace {

// Layout resources are read by the asset store like any typed asset; the text's errors are
// logged by FromJson.
std::unique_ptr<engine::Object> LoadLayout(const engine::TextData& source, std::string& error) {
  std::shared_ptr<engine::UiDocumentLayout> parsed = engine::UiDocumentLayout::FromJson(source.Text());
  if (parsed == nullptr) {
    error = "\"" + source.name + "\" is not a document layout";
    return nullptr;
  }
  // A shared_ptr cannot release its object to a unique_ptr, so the elements are moved into a new
  // layout.
  auto layout = std::make_unique<engine::UiDocumentLayout>();
  layout->elements = std::move(parsed->elements);
  return layout;
}

// Registers the loader as a side effect of initialising the constant.
const bool layoutLoaderRegistered = [] {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::UiDocumentLayout)), &LoadLayout);
  return true;
}();

}  // namespace
