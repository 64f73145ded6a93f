/*
 * Turns random libuuid identifiers into text.
 */
#include "engine/platform/Guid.h"

#include <uuid/uuid.h>

namespace engine {

std::string Guid::NewText() {
  uuid_t id;
  uuid_generate_random(id);
  // 36 characters plus the terminating NUL.
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

}  // namespace engine
