#pragma once

#include <string>

#include "presentation/Cinematics/CinematicFormats.h"

namespace Tolvane::Cinematics {

class CinematicFormatUtils {
 public:
  // The file extension with its dot. A value outside the enumeration logs an error and gives
  // an empty text, so that no file is looked for.
  static std::string GetExtension(CinematicFormats format);
};

}  // namespace Tolvane::Cinematics
