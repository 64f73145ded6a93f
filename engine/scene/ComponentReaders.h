#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/FieldWriter.h"

namespace engine {

class Component;

// Readers for components whose scene-file "fields" are not one value per registered field
// (state machines keep a whole graph there). A reader registered for a type name replaces the
// field-by-field writer for components of exactly that type. Registered before main; read by
// the scene loader once every object and component of the file exists.
class ComponentReaders {
 public:
  // Reads `fields` into `component`; false with `why` set refuses the file.
  using Reader = std::function<bool(Component& component, const FieldWriter::FieldList& fields,
                                    const FieldWriter::FindPath& findPath, std::string& why)>;

  static bool Register(std::string_view typeName, Reader reader);
  // Null when the type has no reader of its own.
  static const Reader* Find(std::string_view typeName);
};

}  // namespace engine
