/*
 * Keeps a document's scale and elements as its own copies, so edits made through Element do not
 * reach the layout resource. Element and Label return pointers into the element vector, which
 * loading another layout invalidates.
 */
#include "engine/ui/UiDocument.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

// Panel settings are data assets: a JSON record of their fields ({"scale": 1.5}).
REFLECT_TYPE(engine::UiPanelSettings, engine::Object) { REFLECT_FIELD(scale); }

REFLECT_TYPE(engine::UiDocument, engine::Component) {
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
}

namespace engine {

void UiDocument::CopyPanelSettings(const UiPanelSettings* settings) {
  // Reset first, because SetScale ignores zero, negative and non-finite values; such settings then
  // give 1, not the previous scale.
  scale_ = 1.0f;
  if (settings != nullptr) SetScale(settings->scale);
}

void UiDocument::SetScale(float scale) {
  if (std::isfinite(scale) && scale > 0.0f) scale_ = scale;
}

void UiDocument::LoadLayout(const UiDocumentLayout* layout) {
  elements_.clear();
  if (layout != nullptr) elements_ = layout->elements;
}

bool UiDocument::LoadLayoutJson(std::string_view json) {
  auto layout = UiDocumentLayout::FromJson(json);
  if (layout == nullptr) return false;
  LoadLayout(layout.get());
  return true;
}

UiDocumentElement* UiDocument::Element(std::string_view name) {
  for (UiDocumentElement& e : elements_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

UiDocumentElement* UiDocument::Label(std::string_view name) {
  UiDocumentElement* e = Element(name);
  // Only the first element of that name is tested, so a group placed before a label of the same
  // name makes this null.
  return e != nullptr && e->kind == UiElementKind::Label ? e : nullptr;
}

}  // namespace engine
