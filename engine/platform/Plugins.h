#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Native plug-ins by name. On this system a plug-in is a set of functions registered in
// process (the stand-ins register themselves); looking one up never loads a library. Exports
// are plain function pointers stored without their type: the caller names the type it
// expects, and calling through another type is undefined. Main thread only.
class Plugins final {
 public:
  using Export = void (*)();
  using Exports = std::unordered_map<std::string, Export>;

  Plugins() = delete;

  // Replaces a plug-in registered under the same name.
  static void Register(std::string name, Exports exports);
  static void Unregister(std::string_view name);
  static bool Has(std::string_view name);
  // Null when the plug-in or the export is absent.
  static Export Find(std::string_view name, std::string_view exportName);
  template <class Fn>
  static Fn FindAs(std::string_view name, std::string_view exportName) {
    return reinterpret_cast<Fn>(Find(name, exportName));
  }
  template <class Fn>
  static Export ToExport(Fn fn) {
    return reinterpret_cast<Export>(fn);
  }

  static void ResetForTests();
};

}  // namespace engine
