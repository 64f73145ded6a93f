#include "engine/platform/JavaTablePeer.h"

#include <utility>

namespace engine {

void JavaTablePeer::AddMethod(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }

void JavaTablePeer::AddField(std::string name, Field field) { fields_[std::move(name)] = std::move(field); }

JavaValue JavaTablePeer::Invoke(std::string_view method, const JavaArgs& args) {
  const auto it = methods_.find(method);
  if (it == methods_.end()) args.NoSuchMethod();
  return it->second(args);
}

JavaValue JavaTablePeer::Read(std::string_view field) {
  const auto it = fields_.find(field);
  if (it == fields_.end()) return JavaPeer::Read(field);
  return it->second();
}

}  // namespace engine
