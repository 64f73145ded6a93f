// XML text through the pull reader: every element, its attributes and its text.

#include <cstdint>
#include <string>

#include "engine/platform/Xml.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Xml xml(fuzzsupport::Text(data, size));
  size_t seen = 0;
  while (xml.Next()) {
    seen += xml.Name().size() + xml.Attributes().size() + static_cast<size_t>(xml.Depth());
    seen += xml.Attribute("name").size() + xml.Text().size();
  }
  engine::Xml named(fuzzsupport::Text(data, size));
  while (named.NextNamed("string")) seen += named.Text().size();
  return seen == static_cast<size_t>(-1) ? 1 : 0;
}
