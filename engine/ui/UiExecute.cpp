/*
 * Holds the parts of UiExecute that need no template: the parent step used by upward searches, and
 * the logging of handler exceptions.
 */
#include "engine/ui/UiExecute.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

SceneObject* UiExecute::Parent(const SceneObject& object) {
  const engine::Transform* parent = object.Transform().Parent();
  return parent != nullptr ? &parent->Object() : nullptr;
}

void UiExecute::ReportThrow(const char* what, const Component* component) {
  Log::Exception(std::string("UI event handler threw: ") + what, component);
}

}  // namespace engine
