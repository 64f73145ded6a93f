#include "engine/platform/Xml.h"

#include <pugixml.hpp>

namespace engine {

struct Xml::Impl {
  pugi::xml_document document;
  bool ok = false;
  std::string error;
  pugi::xml_node current;
  bool started = false;
  std::string name;
  std::vector<XmlAttribute> attributes;

  void Load() {
    name.clear();
    attributes.clear();
    if (!current) return;
    name = current.name();
    for (const pugi::xml_attribute a : current.attributes()) attributes.push_back({a.name(), a.value()});
  }

  // The next element after `node` in document order: its first child element, else the next
  // element sibling of it or of the nearest ancestor that has one.
  static pugi::xml_node Following(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) return child;
    }
    for (pugi::xml_node at = node; at; at = at.parent()) {
      for (pugi::xml_node sibling = at.next_sibling(); sibling; sibling = sibling.next_sibling()) {
        if (sibling.type() == pugi::node_element) return sibling;
      }
    }
    return {};
  }
};

Xml::Xml(std::string_view text) : impl_(std::make_unique<Impl>()) {
  // Default parsing decodes entities once; no DTD entity expansion exists in the parser.
  const pugi::xml_parse_result result =
      impl_->document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_cdata, pugi::encoding_utf8);
  impl_->ok = static_cast<bool>(result) && impl_->document.document_element();
  if (!result) {
    impl_->error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
  } else if (!impl_->document.document_element()) {
    impl_->error = "No root element";
  }
}

Xml::~Xml() = default;
Xml::Xml(Xml&&) noexcept = default;
Xml& Xml::operator=(Xml&&) noexcept = default;

bool Xml::Ok() const { return impl_->ok; }
const std::string& Xml::Error() const { return impl_->error; }

bool Xml::Next() {
  if (!impl_->ok) return false;
  if (!impl_->started) {
    impl_->started = true;
    impl_->current = impl_->document.document_element();
  } else if (impl_->current) {
    impl_->current = Impl::Following(impl_->current);
  }
  impl_->Load();
  return static_cast<bool>(impl_->current);
}

bool Xml::NextNamed(std::string_view name) {
  while (Next()) {
    if (impl_->name == name) return true;
  }
  return false;
}

const std::string& Xml::Name() const { return impl_->name; }
const std::vector<XmlAttribute>& Xml::Attributes() const { return impl_->attributes; }

std::string Xml::Attribute(std::string_view name) const {
  for (const XmlAttribute& a : impl_->attributes) {
    if (a.name == name) return a.value;
  }
  return {};
}

int Xml::Depth() const {
  if (!impl_->current) return 0;
  int depth = 0;
  for (pugi::xml_node at = impl_->current.parent(); at && at.type() == pugi::node_element; at = at.parent()) ++depth;
  return depth;
}

std::string Xml::Text() const {
  std::string text;
  if (!impl_->current) return text;
  struct Collector : pugi::xml_tree_walker {
    std::string* out;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) *out += node.value();
      return true;
    }
  } collector;
  collector.out = &text;
  impl_->current.traverse(collector);
  return text;
}

}  // namespace engine
