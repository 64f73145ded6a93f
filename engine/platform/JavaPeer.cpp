#include "engine/platform/JavaPeer.h"

#include "engine/platform/JavaError.h"

namespace engine {

JavaValue JavaPeer::Invoke(std::string_view, const JavaArgs& args) { args.NoSuchMethod(); }

JavaValue JavaPeer::Read(std::string_view field) {
  throw JavaError("java.lang.NoSuchFieldError: no field " + std::string(field) + " in " + className_);
}

}  // namespace engine
