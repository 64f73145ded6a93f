/*
 * Registers the abstract fallback asset type for reflection and, during static initialisation, its
 * DerivedAsset loader.
 */
#include "ui/localisation/FontFallbackBase.h"

#include <typeindex>

#include "engine/reflect/Reflect.h"
#include "ui/localisation/DerivedAsset.h"

REFLECT_TYPE(FontFallbackBase, engine::Object) {}

namespace {

const bool loaderRegistered = [] {
  DerivedAsset::RegisterLoader(std::type_index(typeid(FontFallbackBase)));
  return true;
}();

}  // namespace
