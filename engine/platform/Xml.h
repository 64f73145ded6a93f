#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct XmlAttribute {
  std::string name;
  std::string value;  // entities decoded once
};

// A forward-only reader over an XML text: it visits the elements in document order. Entity
// and character references are decoded exactly once, so "&amp;lt;" reads as "&lt;". A text
// that is not well-formed gives a reader with Ok() false that visits nothing.
class Xml final {
 public:
  explicit Xml(std::string_view text);
  ~Xml();
  Xml(Xml&&) noexcept;
  Xml& operator=(Xml&&) noexcept;

  bool Ok() const;
  // The parser's description of the first error; empty when Ok().
  const std::string& Error() const;

  // Moves to the next element in document order; false at the end.
  bool Next();
  // Moves to the next element named `name`, at any depth; false at the end.
  bool NextNamed(std::string_view name);

  // The current element; empty values before the first Next and after the end.
  const std::string& Name() const;
  const std::vector<XmlAttribute>& Attributes() const;
  // The value of the attribute `name`, empty when absent.
  std::string Attribute(std::string_view name) const;
  // 0 for the root element.
  int Depth() const;
  // All text below the current element (character data and CDATA, in order), decoded once
  // and not trimmed.
  std::string Text() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
