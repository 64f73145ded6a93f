// Language sheets: the stored text as it comes, and the input enciphered with the data key so
// that the UTF-8 and XML stages see it too. A sheet read twice reads the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/SharedUtils/Encryption.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/localisation/Localization/LanguageSheet.h"

using Tolvane::Localization::LanguageSheet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzzsupport::Text(data, size));
  LanguageSheet raw;
  (void)raw.Read(text);

  const std::string stored = Tolvane::SharedUtils::Encryption::Encrypt(text);
  LanguageSheet first;
  LanguageSheet second;
  const bool read = static_cast<bool>(first.Read(stored));
  if (read != static_cast<bool>(second.Read(stored))) std::abort();
  if (read) {
    if (first.Keys() != second.Keys()) std::abort();
    for (const std::string& key : first.Keys()) {
      const std::string* a = first.Find(key);
      const std::string* b = second.Find(key);
      if (a == nullptr || b == nullptr || *a != *b) std::abort();
    }
  }
  return 0;
}
