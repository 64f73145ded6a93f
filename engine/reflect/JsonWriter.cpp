/*
 * Writes a reflected record straight to JSON text, without building a document in between. Write
 * makes a Writer for the call; Record opens an object, Members walks the type's parts, and Value
 * picks the text for each field by its kind, coming back to Record for nested records and to
 * itself for list elements. All of them append to one output string. Commas and line breaks depend
 * on a nesting level and a flag per open container, so every Open needs its matching Close, and
 * each entry must be announced through Key or Element before its value is written.
 */
#include "engine/reflect/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

namespace engine {

namespace {

// Every byte printable ASCII other than a quote or a backslash: the text is written as it
// stands. Eight bytes are looked at a time.
bool PlainAscii(std::string_view s) {
  constexpr uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  // Subtracting 1 from a zero byte borrows into its high bit, and ~w drops bytes that had that bit
  // already. A borrow can also mark a byte above a real zero, which is harmless as only "any or
  // none" is asked. To look for a quote, the word is XORed with eight quotes, so that a match
  // becomes a zero byte.
  const auto hasZeroByte = [](uint64_t w) { return ((w - Ones) & ~w & Highs) != 0; };
  const char* p = s.data();
  size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    // Copied rather than read through a cast pointer, because the text may start at any alignment.
    std::memcpy(&w, p, 8);
    // With no high bit set, a borrow below 0x20 shows exactly the bytes under 0x20.
    if ((w & Highs) != 0 || ((w - Ones * 0x20) & ~w & Highs) != 0 || hasZeroByte(w ^ (Ones * '"')) ||
        hasZeroByte(w ^ (Ones * '\\'))) {
      return false;
    }
  }
  for (; n > 0; ++p, --n) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

// Strict UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those from 0xF5 up only values
    // past U+10FFFF, so both fall through to the refusal. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07u;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, and F4 90 80 80 to
    // 0x110000.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    i += len;
  }
  return true;
}

class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) { out_.reserve(1 << 16); }

  // Moves the text out, so it is the last call made on a Writer.
  std::string Take() { return std::move(out_); }

  void Record(const TypeInfo& type, const void* record) {
    Open('{');
    Members(type, record, type);
    Close('}');
  }

 private:
  // Bases first, then each part's fields in declaration order.
  void Members(const TypeInfo& type, const void* record, const TypeInfo& part) {
    // The full type is handed down unchanged, since the Upcast below starts from the whole record
    // and not from the part one level up.
    if (const TypeInfo* base = part.Base()) Members(type, record, *base);
    const void* p = type.Upcast(const_cast<void*>(record), part);
    for (const Field& f : part.Fields()) {
      if (!f.IsStored()) continue;
      Key(f.Name());
      if (!f.IsProperty()) {
        Value(f.Type(), f.Address(p));
        continue;
      }
      // A saved property is read through its getter into a temporary of its type.
      void* temp = f.Type().create();
      f.ReadInto(p, temp);
      Value(f.Type(), temp);
      // Disposed only after Value has finished, as Value reads directly from the temporary.
      f.Type().dispose(temp);
    }
  }

  void Value(const ValueType& t, const void* p) {
    switch (t.kind) {
      case ValueKind::Bool: out_ += *static_cast<const bool*>(p) ? "true" : "false"; return;
      case ValueKind::Int: Integer(*static_cast<const int*>(p)); return;
      case ValueKind::UInt32: Integer(*static_cast<const uint32_t*>(p)); return;
      case ValueKind::Int64: Integer(*static_cast<const int64_t*>(p)); return;
      case ValueKind::Float: Float(*static_cast<const float*>(p)); return;
      case ValueKind::Double: Double(*static_cast<const double*>(p)); return;
      case ValueKind::String: String(*static_cast<const std::string*>(p)); return;
      case ValueKind::Vec2: {
        const auto& v = *static_cast<const Vec2*>(p);
        Floats({{"x", v.x}, {"y", v.y}});
        return;
      }
      case ValueKind::Vec3: {
        const auto& v = *static_cast<const Vec3*>(p);
        Floats({{"x", v.x}, {"y", v.y}, {"z", v.z}});
        return;
      }
      case ValueKind::Vec4: {
        const auto& v = *static_cast<const Vec4*>(p);
        Floats({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
        return;
      }
      case ValueKind::Quat: {
        const auto& v = *static_cast<const Quat*>(p);
        Floats({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
        return;
      }
      case ValueKind::Color: {
        const auto& v = *static_cast<const Color*>(p);
        Floats({{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
        return;
      }
      case ValueKind::Rect: {
        const auto& v = *static_cast<const Rect*>(p);
        Floats({{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
        return;
      }
      case ValueKind::Curve: {
        Open('{');
        Key("keys");
        const auto& keys = static_cast<const Curve*>(p)->Keys();
        Open('[');
        for (const CurveKey& k : keys) {
          Element();
          Floats({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
        }
        Close(']');
        Close('}');
        return;
      }
      // Enums are stored as their number, not their name.
      case ValueKind::Enum: Integer(t.readEnum(p)); return;
      // References come out as null, but their key or list position is still written.
      case ValueKind::ObjectRef:
      case ValueKind::ComponentRef:
      case ValueKind::AssetRef: out_ += "null"; return;
      case ValueKind::List:
      case ValueKind::Array: {
        Open('[');
        const std::size_t n = t.count(p);
        for (std::size_t i = 0; i < n; ++i) {
          Element();
          Value(*t.element, t.at(const_cast<void*>(p), i));
        }
        Close(']');
        return;
      }
      case ValueKind::Record:
        if (const TypeInfo* record = t.Record()) {
          Record(*record, p);
        } else {
          out_ += "null";
        }
        return;
    }
    // By now a key or comma may already be out, so some value has to follow for the text to stay
    // valid JSON.
    out_ += "null";
  }

  // Containers: what is written between the brackets decides the pretty layout, so the first
  // member or element opens the line; an empty container stays "{}" or "[]".
  void Open(char bracket) {
    out_ += bracket;
    // The outermost container is level 1, so the 16 starting slots last through level 15 and the
    // next one grows the vector. The flag is set again on each Open because an earlier sibling at
    // this level may have left it false.
    if (size_t(++level_) >= first_.size()) first_.resize(size_t(level_) + 1);
    first_[size_t(level_)] = true;
  }
  void Close(char bracket) {
    // The flag must be read before the level drops. The closing bracket lines up with the line
    // that opened the container, one level less than its entries.
    if (pretty_ && !first_[size_t(level_)]) {
      out_ += '\n';
      Indent(level_ - 1);
    }
    --level_;
    out_ += bracket;
  }
  // Puts the comma before an entry instead of after it, so no trailing comma is possible: the
  // first entry finds the flag set and clears it, and later ones find it cleared.
  void Element() {
    if (!first_[size_t(level_)]) out_ += ',';
    first_[size_t(level_)] = false;
    if (pretty_) {
      out_ += '\n';
      Indent(level_);
    }
  }
  void Key(std::string_view name) {
    Element();
    String(name);
    out_ += pretty_ ? ": " : ":";
  }
  void Indent(int level) { out_.append(size_t(level) * 4, ' '); }

  void Floats(std::initializer_list<std::pair<std::string_view, float>> members) {
    Open('{');
    for (const auto& [name, value] : members) {
      Key(name);
      Float(value);
    }
    Close('}');
  }

  template <class I>
  void Integer(I value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, and to_chars adds no
    // terminator.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, end);
  }

  // The float's shortest text, read back as a double and printed as the document writer
  // prints doubles, so 0.1f is 0.1 and 2.0f is 2.0.
  void Float(float f) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(f)) {
      out_ += "null";
      return;
    }
    // Widening directly would print 0.1f as 0.10000000149011612; going through the text "0.1"
    // gives the double nearest to 0.1.
    char buffer[48];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = 0.0;
    std::from_chars(buffer, end, d);
    Double(d);
  }
  void Double(double d) {
    if (!std::isfinite(d)) {
      out_ += "null";
      return;
    }
    char buffer[64];
    // This library routine accepts finite values only, hence the test above. It adds ".0" to whole
    // numbers, so they still read back as floating point.
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
    out_.append(buffer, end);
  }

  void String(std::string_view s) {
    if (PlainAscii(s)) {
      // Most texts (names, keys, identifiers) need no escape and no check: copied whole.
      const size_t at = out_.size();
      out_.resize(at + s.size() + 2);
      // The pointer is taken after the resize, which may have moved the buffer.
      char* o = out_.data() + at;
      o[0] = '"';
      if (!s.empty()) std::memcpy(o + 1, s.data(), s.size());
      o[s.size() + 1] = '"';
      return;
    }
    // The library's replace handler turns bad bytes into U+FFFD, where its default would throw.
    // dump also adds the quotes and escapes, so nothing more is needed.
    if (!ValidUtf8(s)) {
      // Broken text is written as the document writer repairs it.
      out_ += nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      return;
    }
    out_ += '"';
    // Start of the stretch not yet copied. For a"b, the quote at index 1 flushes "a", sets run to
    // 2 and writes the escape; "b" is left for the append after the loop.
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      // Bytes from 0x80 up pass unescaped, having been checked as UTF-8 above.
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.append(s.data() + run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\t': out_ += "\\t"; break;
        case '\n': out_ += "\\n"; break;
        case '\f': out_ += "\\f"; break;
        case '\r': out_ += "\\r"; break;
        default: {
          static const char* hex = "0123456789abcdef";
          const char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
          out_.append(u, 6);
        }
      }
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
  }

  std::string out_;
  bool pretty_;
  int level_ = 0;
  std::vector<char> first_ = std::vector<char>(16, 1);  // per open container: nothing written yet
};

}  // namespace

// The record must really be of the given type, because fields are read through untyped pointers.
std::string JsonWriter::Write(const TypeInfo& type, const void* record, bool pretty) {
  Writer w(pretty);
  w.Record(type, record);
  return w.Take();
}

}  // namespace engine
