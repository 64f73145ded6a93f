#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/JavaPeer.h"

namespace engine {

// A peer whose members are functions in a table: how the stand-ins build their classes and
// objects. A method with overloads is one function that looks at its arguments.
class JavaTablePeer : public JavaPeer {
 public:
  using Method = std::function<JavaValue(const JavaArgs& args)>;
  using Field = std::function<JavaValue()>;

  using JavaPeer::JavaPeer;

  // Replaces a member of the same name.
  void AddMethod(std::string name, Method method);
  void AddField(std::string name, Field field);

  JavaValue Invoke(std::string_view method, const JavaArgs& args) override;
  JavaValue Read(std::string_view field) override;

 private:
  std::map<std::string, Method, std::less<>> methods_;
  std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace engine
