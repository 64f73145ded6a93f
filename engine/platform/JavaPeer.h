#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/JavaArgs.h"
#include "engine/platform/JavaValue.h"

namespace engine {

// The Java side of a handle: a class (its static members) or an object. On this system peers
// are the stand-ins' own objects; a handle keeps its peer alive. Members are called on the
// thread that calls the handle (the main thread) and may throw JavaError.
class JavaPeer {
 public:
  explicit JavaPeer(std::string className) : className_(std::move(className)) {}
  virtual ~JavaPeer() = default;
  JavaPeer(const JavaPeer&) = delete;
  JavaPeer& operator=(const JavaPeer&) = delete;

  const std::string& ClassName() const { return className_; }

  // A method, or a static method when this peer is a class. The default has none.
  virtual JavaValue Invoke(std::string_view method, const JavaArgs& args);
  // A field, or a static field when this peer is a class. The default has none.
  virtual JavaValue Read(std::string_view field);

 private:
  std::string className_;
};

}  // namespace engine
