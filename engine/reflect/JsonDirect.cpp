#include "engine/reflect/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

// Everything here answers "no" to what it does not take exactly as the document reader does:
// a "no" costs the caller a second read, a wrong "yes" would give a different record. So the
// text is held to the strict grammar the document parser applies (whitespace, numbers, escapes,
// UTF-8), and every value to the converter's rules for records.

namespace engine {

namespace {

// The stored fields of a record type in the order the converter applies them: base types
// first, each type's fields in declaration order.
struct DirectPlan {
  struct Step {
    std::string_view name;
    const Field* field;
    const TypeInfo* owner;
  };
  std::vector<Step> steps;
  std::unordered_map<std::string_view, uint32_t> byName;
  // Every stored field is the one its name finds. Where a name is shared (a field hiding a
  // base's), the document's last-duplicate rule decides which value counts, which a single pass
  // in text order cannot follow: such types are left to the document reader.
  bool plain = true;
};

DirectPlan MakeDirectPlan(const TypeInfo& type) {
  DirectPlan plan;
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.push_back(t);
  for (auto part = chain.rbegin(); part != chain.rend(); ++part) {
    for (const Field& f : (*part)->Fields()) {
      if (!f.IsStored()) continue;
      if (type.FindField(f.Name()) != &f) plan.plain = false;
      if (!plan.byName.emplace(f.Name(), uint32_t(plan.steps.size())).second) plan.plain = false;
      plan.steps.push_back({f.Name(), &f, *part});
    }
  }
  return plan;
}

// Types are registered before main and never change, so a plan is made once per type.
const DirectPlan& DirectPlanOf(const TypeInfo& type) {
  static std::mutex mutex;
  static std::unordered_map<const TypeInfo*, std::unique_ptr<DirectPlan>> plans;
  std::lock_guard lock(mutex);
  std::unique_ptr<DirectPlan>& plan = plans[&type];
  if (!plan) plan = std::make_unique<DirectPlan>(MakeDirectPlan(type));
  return *plan;
}

// Bytes a string holds as they stand: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> DirectPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[std::size_t(c)] = c != '"' && c != '\\';
  return plain;
}();

// A number token as the document parser types it: a whole number without a sign fitting 64
// bits is unsigned, one with a sign fitting 64 bits is signed, anything else is a double.
struct DirectNumber {
  enum Kind { Unsigned, Signed, Floating } kind = Unsigned;
  uint64_t u = 0;
  int64_t i = 0;
  double d = 0.0;

  double AsDouble() const {
    switch (kind) {
      case Unsigned: return static_cast<double>(u);
      case Signed: return static_cast<double>(i);
      case Floating: return d;
    }
    return d;
  }
  // A whole number within [low, high].
  bool InRange(int64_t low, uint64_t high) const {
    if (kind == Unsigned) return u <= high;
    if (kind != Signed) return false;
    return i >= low && (i < 0 || uint64_t(i) <= high);
  }
  int64_t Whole() const { return kind == Unsigned ? static_cast<int64_t>(u) : i; }
};

class DirectReader {
 public:
  explicit DirectReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Document(const TypeInfo& type, void* record, bool everyField) {
    SkipSpace();
    if (!At('{')) return false;
    const DirectPlan& plan = DirectPlanOf(type);
    if (!plan.plain || !Object(type, plan, record, true, everyField)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  bool At(char c) const { return p_ < end_ && *p_ == c; }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Open() {
    ++p_;
    return ++depth_ <= MaxJsonDepth;
  }

  // After a member or an element: true with `more` set at a comma, true at `close`.
  bool Next(char close, bool& more) {
    SkipSpace();
    if (At(',')) {
      ++p_;
      SkipSpace();
      more = true;
      return true;
    }
    if (!At(close)) return false;
    ++p_;
    --depth_;
    more = false;
    return true;
  }

  // ---- strings -------------------------------------------------------------------------------

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const int h = Hex(*p_++);
      if (h < 0) return false;
      out = (out << 4) | uint32_t(h);
    }
    return true;
  }

  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }

  // One escape after its backslash.
  bool Escape(std::string* out) {
    if (p_ >= end_) return false;
    char c = *p_++;
    switch (c) {
      case '"':
      case '\\':
      case '/': break;
      case 'b': c = '\b'; break;
      case 'f': c = '\f'; break;
      case 'n': c = '\n'; break;
      case 'r': c = '\r'; break;
      case 't': c = '\t'; break;
      case 'u': {
        uint32_t cp = 0;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          uint32_t low = 0;
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
          p_ += 2;
          if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out != nullptr) AppendUtf8(*out, cp);
        return true;
      }
      default: return false;
    }
    if (out != nullptr) *out += c;
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
  // nothing above U+10FFFF).
  bool Utf8(std::string* out) {
    const auto lead = static_cast<uint8_t>(*p_);
    int length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end_ - p_ < length) return false;
    const auto second = static_cast<uint8_t>(p_[1]);
    if (second < low || second > high) return false;
    for (int k = 2; k < length; ++k) {
      if ((static_cast<uint8_t>(p_[k]) & 0xC0) != 0x80) return false;
    }
    if (out != nullptr) out->append(p_, std::size_t(length));
    p_ += length;
    return true;
  }

  // A string from its opening quote; its text goes to `out` unless null.
  bool String(std::string* out) {
    ++p_;
    if (out != nullptr) out->clear();
    for (;;) {
      const char* run = p_;
      while (p_ < end_ && DirectPlainBytes[static_cast<uint8_t>(*p_)]) ++p_;
      if (out != nullptr) out->append(run, std::size_t(p_ - run));
      if (p_ >= end_) return false;
      const auto c = static_cast<uint8_t>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        ++p_;
        if (!Escape(out)) return false;
      } else if (c < 0x20 || !Utf8(out)) {
        return false;
      }
    }
  }

  // A member name: a view of the text when it has nothing to decode, else of `key_`.
  bool Key(std::string_view& key) {
    if (!At('"')) return false;
    const char* begin = p_ + 1;
    const char* q = begin;
    while (q < end_ && DirectPlainBytes[static_cast<uint8_t>(*q)]) ++q;
    if (q < end_ && *q == '"') {
      key = std::string_view(begin, std::size_t(q - begin));
      p_ = q + 1;
    } else {
      if (!String(&key_)) return false;
      key = key_;
    }
    SkipSpace();
    if (!At(':')) return false;
    ++p_;
    SkipSpace();
    return true;
  }

  // ---- numbers and literals ------------------------------------------------------------------

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Number(DirectNumber& n) {
    const char* begin = p_;
    const bool negative = At('-');
    if (negative) ++p_;
    if (At('0')) {
      ++p_;
    } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
      while (p_ < end_ && Digit(*p_)) ++p_;
    } else {
      return false;
    }
    const char* digitsEnd = p_;
    bool whole = true;
    if (At('.')) {
      ++p_;
      if (p_ >= end_ || !Digit(*p_)) return false;
      while (p_ < end_ && Digit(*p_)) ++p_;
      whole = false;
    }
    if (At('e') || At('E')) {
      ++p_;
      if (At('+') || At('-')) ++p_;
      if (p_ >= end_ || !Digit(*p_)) return false;
      while (p_ < end_ && Digit(*p_)) ++p_;
      whole = false;
    }
    if (whole) {
      // Whole numbers beyond 64 bits become doubles there; not worth following here.
      const char* digits = begin + (negative ? 1 : 0);
      if (digitsEnd - digits > 19) return false;
      uint64_t value = 0;
      for (const char* d = digits; d < digitsEnd; ++d) value = value * 10 + uint64_t(*d - '0');
      if (!negative) {
        n.kind = DirectNumber::Unsigned;
        n.u = value;
      } else {
        if (value > uint64_t(std::numeric_limits<int64_t>::max()) + 1) return false;
        n.kind = DirectNumber::Signed;
        n.i = value == uint64_t(std::numeric_limits<int64_t>::max()) + 1 ? std::numeric_limits<int64_t>::min()
                                                                          : -static_cast<int64_t>(value);
      }
      return true;
    }
    // Both this and the document parser round correctly, so they agree; a number that under- or
    // overflows a double is left to the document reader.
    const auto [ptr, ec] = std::from_chars(begin, p_, n.d);
    if (ec != std::errc() || ptr != p_ || !std::isfinite(n.d)) return false;
    n.kind = DirectNumber::Floating;
    return true;
  }

  bool Literal(std::string_view word) {
    if (std::size_t(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    return true;
  }

  // A whole number that fits T, or a decline.
  template <typename T>
  bool Whole(T& out) {
    DirectNumber n;
    if (!Number(n) || !n.InRange(std::numeric_limits<T>::min(), uint64_t(std::numeric_limits<T>::max()))) return false;
    out = static_cast<T>(n.Whole());
    return true;
  }

  bool Float(float& out) {
    DirectNumber n;
    if (!Number(n)) return false;
    const double d = n.AsDouble();
    const float f = static_cast<float>(d);
    if (!std::isfinite(d) || !std::isfinite(f)) return false;
    out = f;
    return true;
  }

  // ---- values --------------------------------------------------------------------------------

  // Any value, checked and dropped.
  bool Skip() {
    if (p_ >= end_) return false;
    switch (*p_) {
      case '{': {
        if (!Open()) return false;
        SkipSpace();
        if (At('}')) {
          ++p_;
          --depth_;
          return true;
        }
        for (bool more = true; more;) {
          std::string_view key;
          if (!Key(key) || !Skip() || !Next('}', more)) return false;
        }
        return true;
      }
      case '[': {
        if (!Open()) return false;
        SkipSpace();
        if (At(']')) {
          ++p_;
          --depth_;
          return true;
        }
        for (bool more = true; more;) {
          if (!Skip() || !Next(']', more)) return false;
        }
        return true;
      }
      case '"': return String(nullptr);
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      default: {
        DirectNumber n;
        return Number(n);
      }
    }
  }

  // The elements of the array at p_, counted without reading them, so that a list is sized
  // once (a list of shared records visits every entry on each resize). The count is only
  // trusted for text that then reads as an array of exactly that many values.
  std::size_t CountElements() const {
    const char* q = p_ + 1;
    while (q < end_ && (*q == ' ' || *q == '\n' || *q == '\r' || *q == '\t')) ++q;
    if (q < end_ && *q == ']') return 0;
    std::size_t count = 1;
    int depth = 0;
    while (q < end_) {
      const char c = *q++;
      if (c == '"') {
        while (q < end_) {
          const char s = *q++;
          if (s == '\\') {
            if (q < end_) ++q;
          } else if (s == '"') {
            break;
          }
        }
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        ++count;
      }
    }
    return count;
  }

  // Float members from [a, b, ...] (`minArray` to all of them; 0: no array form) or
  // {"a": .., "b": ..} (any of them, each once, nothing else); all or nothing.
  template <std::size_t N>
  bool Floats(const std::array<std::pair<std::string_view, float*>, N>& slots, std::size_t minArray) {
    std::array<float, N> values{};
    std::array<bool, N> given{};
    if (At('[')) {
      if (minArray == 0 || !Open()) return false;
      SkipSpace();
      std::size_t n = 0;
      if (At(']')) {
        ++p_;
        --depth_;
      } else {
        for (bool more = true; more; ++n) {
          if (n == N || !Float(values[n]) || !Next(']', more)) return false;
          given[n] = true;
        }
      }
      if (n < minArray) return false;
    } else if (At('{')) {
      if (!Open()) return false;
      SkipSpace();
      if (At('}')) {
        ++p_;
        --depth_;
      } else {
        for (bool more = true; more;) {
          std::string_view key;
          if (!Key(key)) return false;
          std::size_t k = 0;
          while (k < N && slots[k].first != key) ++k;
          if (k == N || given[k] || !Float(values[k]) || !Next('}', more)) return false;
          given[k] = true;
        }
      }
    } else {
      return false;
    }
    for (std::size_t k = 0; k < N; ++k) {
      if (given[k]) *slots[k].second = values[k];
    }
    return true;
  }

  bool CurveValue(Curve& out) {
    if (!At('{') || !Open()) return false;
    SkipSpace();
    if (At('}')) {
      ++p_;
      --depth_;
      return true;
    }
    std::string_view key;
    if (!Key(key) || key != "keys" || !At('[') || !Open()) return false;
    std::vector<CurveKey> keys;
    SkipSpace();
    if (At(']')) {
      ++p_;
      --depth_;
    } else {
      for (bool more = true; more;) {
        CurveKey k;
        if (!At('{') || !Floats<4>({{{"time", &k.time},
                                     {"value", &k.value},
                                     {"inTangent", &k.inTangent},
                                     {"outTangent", &k.outTangent}}},
                                   0)) {
          return false;
        }
        keys.push_back(k);
        if (!Next(']', more)) return false;
      }
    }
    bool more = false;
    if (!Next('}', more) || more) return false;
    out.SetKeys(std::move(keys));
    return true;
  }

  bool List(const ValueType& t, void* p) {
    if (!At('[')) return false;
    const std::size_t count = CountElements();
    if (t.kind == ValueKind::Array) {
      // Into fresh elements first, as the converter does: the field's own elements may hold
      // values that members left out of the text would keep.
      if (count != t.fixedCount) return false;
      ValueTemp temp(t);
      if (!Elements(t, temp.value, count)) return false;
      t.copy(p, temp.value);
      return true;
    }
    // The list becomes exactly the text's elements, each fresh.
    if (!t.resize(p, 0) || !t.resize(p, count)) return false;
    return Elements(t, p, count);
  }

  bool Elements(const ValueType& t, void* list, std::size_t count) {
    if (!Open()) return false;
    SkipSpace();
    if (count == 0) {
      if (!At(']')) return false;
      ++p_;
      --depth_;
      return true;
    }
    const ValueType& element = *t.element;
    const TypeInfo* record = element.kind == ValueKind::Record ? element.Record() : nullptr;
    const DirectPlan* plan = record != nullptr ? &DirectPlanOf(*record) : nullptr;
    if (plan != nullptr && !plan->plain) return false;
    bool more = true;
    for (std::size_t i = 0; i < count; ++i) {
      if (!more) return false;
      void* at = t.at(list, i);
      const bool ok = plan != nullptr ? At('{') && Object(*record, *plan, at, false, false) : Value(element, at, false);
      if (!ok || !Next(']', more)) return false;
    }
    return !more;
  }

  bool Object(const TypeInfo& type, const DirectPlan& plan, void* object, bool top, bool everyField) {
    if (!Open()) return false;
    SkipSpace();
    std::size_t next = 0, seen = 0;
    const TypeInfo* owner = nullptr;
    void* self = nullptr;
    if (At('}')) {
      ++p_;
      --depth_;
    } else {
      for (bool more = true; more;) {
        std::string_view key;
        if (!Key(key)) return false;
        std::size_t index = next;
        if (index >= plan.steps.size() || plan.steps[index].name != key) {
          const auto found = plan.byName.find(key);
          if (found == plan.byName.end()) {
            // Nothing the record stores: ignored, as the converter ignores it.
            if (!Skip() || !Next('}', more)) return false;
            continue;
          }
          index = found->second;
          // Out of declaration order, or a second time: the converter's order and its
          // last-duplicate rule are the document reader's to follow.
          if (index < next) return false;
        }
        const DirectPlan::Step& step = plan.steps[index];
        if (step.owner != owner) {
          owner = step.owner;
          self = type.Upcast(object, *owner);
        }
        if (!FieldValue(*step.field, self, top) || !Next('}', more)) return false;
        next = index + 1;
        ++seen;
      }
    }
    return !everyField || seen == plan.steps.size();
  }

  bool FieldValue(const Field& f, void* self, bool top) {
    if (void* p = f.Address(self)) return Value(f.Type(), p, top);
    ValueTemp temp(f.Type());
    f.ReadInto(self, temp.value);
    return Value(f.Type(), temp.value, top) && f.WriteFrom(self, temp.value);
  }

  // `top`: a field of the record read, whose nested records must be objects even when their
  // type is unregistered (the slot's check asks it).
  bool Value(const ValueType& t, void* p, bool top) {
    if (p_ >= end_) return false;
    switch (t.kind) {
      case ValueKind::Bool:
        if (At('t') && Literal("true")) {
          *static_cast<bool*>(p) = true;
          return true;
        }
        if (At('f') && Literal("false")) {
          *static_cast<bool*>(p) = false;
          return true;
        }
        return false;
      case ValueKind::Int: return Whole<int32_t>(*static_cast<int*>(p));
      case ValueKind::UInt32: return Whole<uint32_t>(*static_cast<uint32_t*>(p));
      case ValueKind::Int64: return Whole<int64_t>(*static_cast<int64_t*>(p));
      case ValueKind::Enum: {
        int32_t value = 0;
        if (!Whole<int32_t>(value)) return false;
        t.writeEnum(p, value);
        return true;
      }
      case ValueKind::Float: return Float(*static_cast<float*>(p));
      case ValueKind::Double: {
        DirectNumber n;
        if (!Number(n)) return false;
        *static_cast<double*>(p) = n.AsDouble();
        return true;
      }
      case ValueKind::String: return At('"') && String(static_cast<std::string*>(p));
      case ValueKind::Vec2: {
        auto& v = *static_cast<Vec2*>(p);
        return Floats<2>({{{"x", &v.x}, {"y", &v.y}}}, 2);
      }
      case ValueKind::Vec3: {
        auto& v = *static_cast<Vec3*>(p);
        return Floats<3>({{{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}}, 2);
      }
      case ValueKind::Vec4: {
        auto& v = *static_cast<Vec4*>(p);
        return Floats<4>({{{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}}, 4);
      }
      case ValueKind::Quat: {
        auto& v = *static_cast<Quat*>(p);
        return Floats<4>({{{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}}, 4);
      }
      case ValueKind::Color: {
        auto& v = *static_cast<Color*>(p);
        return Floats<4>({{{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}}}, 3);
      }
      case ValueKind::Rect: {
        auto& v = *static_cast<Rect*>(p);
        return Floats<4>({{{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}}}, 4);
      }
      case ValueKind::Curve: return CurveValue(*static_cast<Curve*>(p));
      case ValueKind::ObjectRef:
      case ValueKind::ComponentRef:
      case ValueKind::AssetRef:
        // Records cannot hold references: whatever stands there is ignored.
        return Skip();
      case ValueKind::List:
      case ValueKind::Array: return List(t, p);
      case ValueKind::Record: {
        const TypeInfo* record = t.Record();
        if (record == nullptr) return (!top || At('{')) && Skip();
        if (!At('{')) return false;
        const DirectPlan& plan = DirectPlanOf(*record);
        return plan.plain && Object(*record, plan, p, false, false);
      }
    }
    return false;
  }

  const char* p_;
  const char* const end_;
  int depth_ = 0;
  std::string key_;  // a member name that needed decoding
};

}  // namespace

bool Json::ReadDirect(std::string_view text, const Instance& record, bool everyField) {
  if (!record) return false;
  return DirectReader(text).Document(*record.Type(), record.Pointer(), everyField);
}

}  // namespace engine
