/*
 * Turns the JSON text of a scene or template into a tree of plain nodes, then builds live objects
 * from those nodes in a staging scene. Parse tries DirectReader first, which fills the nodes from
 * parser events; when it declines, the roots are cleared and ReadDocument goes over the same text
 * with Parser, which words the error. Both readers must accept the same forms and give equal
 * nodes, which CompareReaders checks. Build walks the nodes in fixed stages through one Builder:
 * objects, components, fields, then the after-load step. The stages share the Builder's lists and
 * pointers into the node tree, so the nodes must stay put while it runs.
 */
#include "engine/scene/SceneFile.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeHooks.h"
#include "engine/core/Vec3.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonConverter.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/scene/FieldChecks.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/TreeCopy.h"

namespace engine {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Deeper trees than this are refused rather than risking the stack on hostile input.
constexpr int MaxDepth = 200;

// One component entry as read, before its type is looked up. An unknown type is therefore no parse
// error; it shows up in Builder::AddComponents.
struct ComponentNode {
  std::string type;
  bool enabled = true;
  // Kept in file order with the JSON values untouched; turning them into member values waits until
  // the component exists.
  std::vector<std::pair<std::string, OrderedJson>> fields;
};

// One object entry as read. The optionals tell "not given" from a given default, which matters for
// template copies: a missing tag, layer, active flag or transform part leaves the copy as it is.
struct ObjectNode {
  std::string name = "New Object";
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec3> pos, rot, scale;
  std::string templatePath;  // non-empty: a copy of this template
  std::string path;          // "Root/Child", for messages and references
  std::vector<ComponentNode> components;
  std::vector<ObjectNode> children;
};

std::string QuoteKey(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The special value forms; other objects are records and left to the field's type. Null when
// the value fits.
const char* FieldValueProblem(const OrderedJson& v) {
  // Arrays, numbers, texts and null pass here; whether they suit the field is decided when it is
  // written.
  if (!v.is_object()) return nullptr;
  const bool isRef = v.contains("ref"), isAsset = v.contains("asset"), isTemplate = v.contains("template");
  if (int(isRef) + int(isAsset) + int(isTemplate) > 1) return "a value is one of \"ref\", \"asset\" or \"template\"";
  if (isAsset || isTemplate) {
    const char* key = isAsset ? "asset" : "template";
    // The size test refuses extra keys, so {"asset": "a", "index": 1} is a problem while {"asset":
    // "a"} fits.
    if (v.size() != 1 || !v[key].is_string() || v[key].get<std::string>().empty()) {
      return isAsset ? "{\"asset\": \"path\"} takes one non-empty path"
                     : "{\"template\": \"path\"} takes one non-empty path";
    }
  }
  if (isRef) {
    if (!v["ref"].is_string() || v["ref"].get<std::string>().empty()) return "\"ref\" takes a non-empty object path";
    for (const auto& [key, part] : v.items()) {
      if (key == "ref") continue;
      if (key == "component" && part.is_string() && !part.get<std::string>().empty()) continue;
      // The shift binds tighter than the comparison, so the highest index taken is 1048575. A
      // whole number too big for int64_t turns negative in the conversion and fails the lower
      // bound.
      if (key == "index" && part.is_number_integer() && part.get<int64_t>() >= 0 && part.get<int64_t>() < 1 << 20) {
        continue;
      }
      return "a reference has \"ref\", optional \"component\" (text) and \"index\" (whole number from 0)";
    }
    // Checked after the loop because the two keys may come in either order.
    if (v.contains("index") && !v.contains("component")) return "\"index\" needs \"component\"";
  }
  return nullptr;
}

// "Root/Child"; a template copy named by its template shows as "(path)".
std::string ObjectPath(const std::string& parentPath, const std::string& name, const std::string* templatePath) {
  // With parent path "Root", no name and template "props/crate", the path becomes
  // "Root/(props/crate)". An empty name without a template stays empty.
  const bool namedByTemplate = name.empty() && templatePath != nullptr;
  const std::string shown = namedByTemplate ? "(" + *templatePath + ")" : name;
  return parentPath.empty() ? shown : parentPath + "/" + shown;
}

// Checks a parsed document and copies it into nodes. The methods return false at the first
// problem, and callers pass that straight up, so reading stops there with one message. A node that
// failed is left partly filled and must be dropped.
class Parser {
 public:
  Parser(std::string prefix, std::string& error) : prefix_(std::move(prefix)), error_(error) {}

  bool Fail(const std::string& path, const std::string& what) {
    // The first message wins, so the error text must be empty when reading starts. The result
    // reads like: Scene file "a", object "Root/Child": unknown key "x".
    if (error_.empty()) error_ = prefix_ + (path.empty() ? "" : ", object " + QuoteKey(path)) + ": " + what;
    return false;
  }
  bool FailField(const std::string& path, const std::string& type, const std::string& field, const std::string& what) {
    return Fail(path, "field " + QuoteKey(type + "." + field) + ": " + what);
  }

  // Through the one converter of values, as every Vector3 field reads.
  static std::optional<Vec3> ReadVector(const OrderedJson& v, float missingZ) {
    // z is set beforehand so that a two-number value leaves it at missingZ.
    Vec3 out(0, 0, missingZ);
    std::string why;
    const JsonConverter<OrderedJson> converter(JsonConverter<OrderedJson>::Rules::Data, {});
    if (!converter.Value(ValueTypeOf<Vec3>(), v, &out, "", why)) return std::nullopt;
    return out;
  }

  bool Transform(const OrderedJson& t, ObjectNode& node) {
    if (!t.is_object()) return Fail(node.path, "\"transform\" must be an object");
    for (const auto& [key, v] : t.items()) {
      // The pointer picks the member to fill, so the three keys share one read and one message; an
      // unknown key leaves it null.
      std::optional<Vec3>* slot = key == "pos" ? &node.pos : key == "rot" ? &node.rot : key == "scale" ? &node.scale : nullptr;
      if (slot == nullptr) return Fail(node.path, "unknown transform key " + QuoteKey(key));
      *slot = ReadVector(v, key == "scale" ? 1.0f : 0.0f);
      if (!*slot) return Fail(node.path, "transform " + QuoteKey(key) + " must be [x, y], [x, y, z] or {\"x\", \"y\", \"z\"} of finite numbers");
    }
    return true;
  }

  bool FieldValue(const OrderedJson& v, const std::string& path, const std::string& type, const std::string& field) {
    const char* problem = FieldValueProblem(v);
    return problem == nullptr || FailField(path, type, field, problem);
  }

  bool Component(const OrderedJson& c, ObjectNode& node) {
    if (!c.is_object()) return Fail(node.path, "each component must be an object");
    ComponentNode out;
    // Looked up ahead of the loop because the messages for the other keys name the type, wherever
    // "type" stands in the entry.
    if (!c.contains("type") || !c["type"].is_string() || c["type"].get<std::string>().empty()) {
      return Fail(node.path, "a component needs a \"type\" text");
    }
    out.type = c["type"].get<std::string>();
    for (const auto& [key, v] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!v.is_boolean()) return Fail(node.path, "component " + QuoteKey(out.type) + ": \"enabled\" must be true or false");
        out.enabled = v.get<bool>();
      } else if (key == "fields") {
        if (!v.is_object()) return Fail(node.path, "component " + QuoteKey(out.type) + ": \"fields\" must be an object");
        for (const auto& [name, value] : v.items()) {
          // The special forms are checked while parsing, so a malformed reference is refused
          // before a single object is built. Whether its target exists is settled later, in
          // Builder::SetFields.
          if (!FieldValue(value, node.path, out.type, name)) return false;
          out.fields.emplace_back(name, value);
        }
      } else {
        return Fail(node.path, "component " + QuoteKey(out.type) + ": unknown key " + QuoteKey(key));
      }
    }
    node.components.push_back(std::move(out));
    return true;
  }

  bool Object(const OrderedJson& j, const std::string& parentPath, int depth, ObjectNode& node) {
    // Roots have depth 0, so depth 200 still passes and 201 is refused, which makes 201 levels of
    // objects. The test comes before the recursion, and the path in the message is the parent's
    // because this object has none yet.
    if (depth > MaxDepth) return Fail(parentPath, "objects nested deeper than " + std::to_string(MaxDepth));
    if (!j.is_object()) return Fail(parentPath, "an object entry must be a JSON object");
    // The name is read before the other keys because the path is built from it, and both the
    // messages below and the children need that path. With neither "name" nor "template" the node
    // keeps "New Object".
    if (j.contains("name")) {
      if (!j["name"].is_string()) return Fail(parentPath, "\"name\" must be a text");
      node.name = j["name"].get<std::string>();
    } else if (auto t = j.find("template"); t != j.end() && t->is_string()) {
      node.name.clear();  // the template's own name
    }
    const auto tpl = j.find("template");
    // A template of the wrong kind is passed over here and gets its message in the loop below.
    const std::string* tplText = tpl != j.end() && tpl->is_string() ? tpl->get_ptr<const std::string*>() : nullptr;
    node.path = ObjectPath(parentPath, node.name, tplText);
    for (const auto& [key, v] : j.items()) {
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) return Fail(node.path, "\"tag\" must be a text");
        node.tag = v.get<std::string>();
      } else if (key == "layer") {
        // The range is tested at 64 bits before narrowing, so a huge number cannot wrap into a
        // valid layer.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31) {
          return Fail(node.path, "\"layer\" must be a whole number from 0 to 31");
        }
        node.layer = v.get<int>();
      } else if (key == "active") {
        if (!v.is_boolean()) return Fail(node.path, "\"active\" must be true or false");
        node.active = v.get<bool>();
      } else if (key == "transform") {
        if (!Transform(v, node)) return false;
      } else if (key == "template") {
        if (!v.is_string() || v.get<std::string>().empty()) return Fail(node.path, "\"template\" takes a non-empty path");
        node.templatePath = v.get<std::string>();
      } else if (key == "components") {
        if (!v.is_array()) return Fail(node.path, "\"components\" must be an array");
        for (const OrderedJson& c : v) {
          if (!Component(c, node)) return false;
        }
      } else if (key == "children") {
        if (!v.is_array()) return Fail(node.path, "\"children\" must be an array");
        for (const OrderedJson& c : v) {
          ObjectNode child;
          // The child is read into a local and moved in when whole; it gets this object's finished
          // path and one more level of depth.
          if (!Object(c, node.path, depth + 1, child)) return false;
          node.children.push_back(std::move(child));
        }
      } else {
        return Fail(node.path, "unknown key " + QuoteKey(key));
      }
    }
    // Waits for the end of the loop since keys come in any order. The test is on content, so an
    // empty "children" array beside a template passes.
    if (!node.templatePath.empty() && (!node.components.empty() || !node.children.empty())) {
      return Fail(node.path, "a template copy takes no \"components\" or \"children\" of its own");
    }
    return true;
  }

 private:
  std::string prefix_;
  std::string& error_;
};

// Reads the text straight into the nodes, with no JSON document between. It takes the files a
// data folder holds; on anything else (an error, a repeated key, a rare form) it declines, and
// the document reader above reads the text again, so that what a file gives, and every message,
// has one source.
class DirectReader {
 public:
  using Binary = OrderedJson::binary_t;

  DirectReader(SceneFile::Kind kind, std::vector<ObjectNode>& roots) : kind_(kind), roots_(roots) {}

  // False when it declines; the roots are then partly filled. The parser ends a text at a zero
  // byte, while the document reader's nesting check reads past it: such texts go its way.
  bool Read(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    // The parser stops as soon as a handler below returns false, so declining anywhere ends the
    // whole read.
    if (!OrderedJson::sax_parse(text.data(), text.data() + text.size(), this) || !stack_.empty()) return false;
    // Paths wait until the parse is over because "name" may follow "children" in the text, and a
    // child's path starts with its parent's.
    for (ObjectNode& root : roots_) SetPaths(root, std::string());
    return true;
  }

  // In the handlers below a non-null value_ means the parser is inside a field value, and the
  // event goes to the JSON being built there. Otherwise the top frame and its pending key decide.
  // Null has no place outside field values.
  bool null() { return value_ != nullptr && Scalar(OrderedJson(nullptr)); }
  bool boolean(bool b) {
    if (value_ != nullptr) return Scalar(OrderedJson(b));
    if (stack_.empty()) return false;
    Frame& f = Top();
    if (f.kind == Frame::Object && f.key == Key::Active) {
      f.object->active = b;
      return true;
    }
    if (f.kind == Frame::Component && f.key == Key::Enabled) {
      f.component->enabled = b;
      return true;
    }
    return false;
  }
  bool number_integer(int64_t n) {
    if (value_ != nullptr) return Scalar(OrderedJson(n));
    if (stack_.empty()) return false;
    if (Top().kind == Frame::Object && Top().key == Key::Layer) return n >= 0 && n <= 31 && SetLayer(int(n));
    return Number(double(n));
  }
  // The parser reports whole numbers without a minus sign here and those with one to
  // number_integer. Keeping the two apart gives a field value the same JSON number kind as in a
  // parsed document.
  bool number_unsigned(uint64_t n) {
    if (value_ != nullptr) return Scalar(OrderedJson(n));
    if (stack_.empty()) return false;
    if (Top().kind == Frame::Object && Top().key == Key::Layer) return n <= 31 && SetLayer(int(n));
    return Number(double(n));
  }
  bool number_float(double d, const std::string& /*text*/) {
    if (value_ != nullptr) return Scalar(OrderedJson(d));
    // A layer written as 2.0 arrives here too; Number declines it outside a vector, and the
    // document reader then refuses it with its message.
    return Number(d);
  }
  bool string(std::string& s) {
    if (value_ != nullptr) return Scalar(OrderedJson(std::move(s)));
    if (stack_.empty()) return false;
    Frame& f = Top();
    if (f.kind == Frame::Object) {
      switch (f.key) {
        case Key::Name: f.object->name = std::move(s); return true;
        case Key::Tag: f.object->tag = std::move(s); return true;
        case Key::Template:
          // Declining leaves the wording of the error to the document reader.
          if (s.empty()) return false;
          f.object->templatePath = std::move(s);
          return true;
        default: return false;
      }
    }
    if (f.kind == Frame::Component && f.key == Key::Type && !s.empty()) {
      f.component->type = std::move(s);
      return true;
    }
    return false;
  }
  // JSON text holds no binary values, but the parser's handler interface asks for this method.
  bool binary(Binary& /*bytes*/) { return false; }

  bool start_object(std::size_t /*size*/) {
    // Counts arrays and objects alike, those inside field values included. A decline ends the
    // parse, so the count need not be put back.
    if (++jsonDepth_ > MaxJsonDepth) return false;
    if (value_ != nullptr) return Open(OrderedJson::value_t::object);
    // A scene's outer object holds "objects"; a template's outer object is itself the one root.
    if (stack_.empty()) {
      if (kind_ == SceneFile::Kind::Scene) return Push({Frame::Top});
      return OpenObject(roots_.emplace_back(), 0);
    }
    // Push may move the frames in memory, so what is needed from f is read before the call and f
    // is not used after it.
    Frame& f = Top();
    switch (f.kind) {
      case Frame::Roots: return OpenObject(roots_.emplace_back(), 0);
      case Frame::Children:
        // The same limit as in Parser::Object, counted from the same 0, so both readers accept
        // equally deep trees. Adding a child may move its siblings, but their frames are already
        // popped and nothing points at them.
        return f.depth + 1 <= MaxDepth && OpenObject(f.object->children.emplace_back(), f.depth + 1);
      case Frame::Components:
        return Push({Frame::Component, Key::None, 0, f.object, &f.object->components.emplace_back()});
      case Frame::Object:
        if (f.key == Key::Transform) return Push({Frame::Transform, Key::None, 0, f.object});
        return false;
      case Frame::Transform: return OpenVector(f, false);
      case Frame::Component:
        if (f.key == Key::Fields) return Push({Frame::Fields, Key::None, 0, f.object, f.component});
        return false;
      default: return false;
    }
  }

  bool key(std::string& k) {
    if (value_ != nullptr) {
      // A repeated key keeps its place and takes the later value, as in a parsed document.
      element_ = &(*values_.back())[std::move(k)];
      return true;
    }
    // A key comes inside an object, and outside field values an open object has a frame, so the
    // stack is not empty here.
    Frame& f = Top();
    Key key = Key::None;
    switch (f.kind) {
      case Frame::Top: key = k == "objects" ? Key::Objects : Key::None; break;
      case Frame::Object: key = ObjectKey(k); break;
      case Frame::Transform:
        key = k == "pos" ? Key::Pos : k == "rot" ? Key::Rot : k == "scale" ? Key::Scale : Key::None;
        break;
      case Frame::Component:
        key = k == "type" ? Key::Type : k == "enabled" ? Key::Enabled : k == "fields" ? Key::Fields : Key::None;
        break;
      case Frame::Vector:
        // Letters x to z become 0 to 2, so "y" sends the next number to slot 1. Repeats are not
        // refused: the later number overwrites the earlier.
        if (k.size() != 1 || k[0] < 'x' || k[0] > 'z') return false;
        vector_.at = k[0] - 'x';
        return true;
      case Frame::Fields: {
        auto& fields = f.component->fields;
        // Parsed documents merge repeated keys, which this list would not, so a repeated field is
        // left to the document reader.
        for (const auto& field : fields) {
          if (field.first == k) return false;
        }
        // value_ points into the vector, which is safe because no further field is added until
        // FieldDone clears it.
        value_ = &fields.emplace_back(std::move(k), nullptr).second;
        return true;
      }
      default: return false;
    }
    // Each key owns one bit: Layer is 3, so its bit is 8. A second "layer" in the same object
    // finds the bit set and declines.
    const auto bit = uint16_t(1u << unsigned(key));
    if (key == Key::None || (f.seen & bit) != 0) return false;
    f.seen |= bit;
    f.key = key;
    return true;
  }

  // Checks that need the whole entry sit here, since its keys may come in any order.
  bool end_object() {
    --jsonDepth_;
    if (value_ != nullptr) return Close();
    Frame& f = Top();
    switch (f.kind) {
      case Frame::Object: {
        ObjectNode& node = *f.object;
        // Without a "name" key the node still holds the default "New Object"; a template copy
        // needs it empty so that Builder takes the template's name.
        if ((f.seen & (1u << unsigned(Key::Name))) == 0 && !node.templatePath.empty()) node.name.clear();
        if (!node.templatePath.empty() && (!node.components.empty() || !node.children.empty())) return false;
        break;
      }
      case Frame::Component:
        if (f.component->type.empty()) return false;
        break;
      case Frame::Vector:
        if (!FinishVector(false)) return false;
        break;
      // The "objects" key is not required: {} is a scene with no roots, in both readers.
      case Frame::Top:
      case Frame::Transform:
      case Frame::Fields: break;
      default: return false;
    }
    stack_.pop_back();
    return true;
  }

  bool start_array(std::size_t /*size*/) {
    if (++jsonDepth_ > MaxJsonDepth) return false;
    if (value_ != nullptr) return Open(OrderedJson::value_t::array);
    if (stack_.empty()) return false;
    Frame& f = Top();
    if (f.kind == Frame::Top && f.key == Key::Objects) return Push({Frame::Roots});
    // Both vector forms start from the same frame; the flag records which bracket opened it and so
    // how its numbers are counted.
    if (f.kind == Frame::Transform) return OpenVector(f, true);
    if (f.kind != Frame::Object) return false;
    // The object's depth travels with the list frame, since children are opened from that frame at
    // depth + 1.
    if (f.key == Key::Components) return Push({Frame::Components, Key::None, f.depth, f.object});
    if (f.key == Key::Children) return Push({Frame::Children, Key::None, f.depth, f.object});
    return false;
  }

  bool end_array() {
    --jsonDepth_;
    if (value_ != nullptr) return Close();
    const Frame& f = Top();
    if (f.kind == Frame::Vector) {
      if (!FinishVector(true)) return false;
    } else if (f.kind != Frame::Roots && f.kind != Frame::Components && f.kind != Frame::Children) {
      return false;
    }
    stack_.pop_back();
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const Exception& /*error*/) {
    // The parser's message is dropped on purpose, as the document reader parses the text again and
    // reports in its own words.
    return false;
  }

 private:
  // The values are bit positions in Frame::seen. With None there are 16 of them, which fills its
  // 16 bits, so one more key needs a wider seen.
  enum class Key : uint8_t {
    None, Name, Tag, Layer, Active, Transform, Template, Components, Children,  // objects
    Objects, Pos, Rot, Scale, Type, Enabled, Fields,                             // the rest
  };
  // One open array or object of the file's own structure. Field values have no frames; their open
  // containers are listed in values_. The node pointers stay valid because a vector of nodes grows
  // only while none of its elements is open.
  struct Frame {
    enum Kind : uint8_t { Top, Roots, Object, Transform, Vector, Components, Component, Fields, Children } kind;
    Key key = Key::None;  // the key whose value comes next
    int depth = 0;        // of the object, roots 0
    ObjectNode* object = nullptr;
    ComponentNode* component = nullptr;
    uint16_t seen = 0;  // keys met, by bit
  };
  // The transform value being read: [x, y(, z)] or {"x", "y", "z"}.
  struct VectorRead {
    // Points at the node's member but is written by FinishVector alone, so a vector that breaks
    // off halfway leaves the member unset.
    std::optional<Vec3>* slot = nullptr;
    Vec3 value;
    bool array = false;
    int count = 0;  // numbers of the array form
    int at = -1;    // the member of the object form whose number comes next
  };

  static Key ObjectKey(std::string_view k) {
    // Sorting by length first leaves at most two text comparisons for a key.
    switch (k.size()) {
      case 3: return k == "tag" ? Key::Tag : Key::None;
      case 4: return k == "name" ? Key::Name : Key::None;
      case 5: return k == "layer" ? Key::Layer : Key::None;
      case 6: return k == "active" ? Key::Active : Key::None;
      case 8: return k == "children" ? Key::Children : k == "template" ? Key::Template : Key::None;
      case 9: return k == "transform" ? Key::Transform : Key::None;
      case 10: return k == "components" ? Key::Components : Key::None;
      default: return Key::None;
    }
  }

  Frame& Top() { return stack_.back(); }
  bool Push(Frame f) {
    stack_.push_back(f);
    return true;
  }
  bool OpenObject(ObjectNode& node, int depth) { return Push({Frame::Object, Key::None, depth, &node}); }

  bool SetLayer(int layer) {
    Top().object->layer = layer;
    return true;
  }

  bool OpenVector(Frame& transform, bool array) {
    ObjectNode& node = *transform.object;
    // Assigning a fresh VectorRead also resets count to 0 and at to -1. One shared vector_ is
    // enough since an array or object inside a vector is declined. The starting z matches what
    // Parser::Transform passes as missingZ.
    switch (transform.key) {
      case Key::Pos: vector_ = {&node.pos, Vec3(0, 0, 0)}; break;
      case Key::Rot: vector_ = {&node.rot, Vec3(0, 0, 0)}; break;
      case Key::Scale: vector_ = {&node.scale, Vec3(0, 0, 1)}; break;
      default: return false;
    }
    vector_.array = array;
    return Push({Frame::Vector, Key::None, transform.depth, transform.object});
  }

  // As the one converter of values reads a number into a float member: finite, and finite
  // as a float.
  bool Number(double d) {
    if (stack_.empty() || Top().kind != Frame::Vector) return false;
    // The array form counts up, so a fourth number gets slot 3 and is declined. The object form
    // uses the slot set by the last key.
    const int at = vector_.array ? vector_.count++ : vector_.at;
    const float f = static_cast<float>(d);
    // 1e39 is finite as a double but too large for a float, so it is declined.
    if (!std::isfinite(d) || !std::isfinite(f)) return false;
    switch (at) {
      case 0: vector_.value.x = f; return true;
      case 1: vector_.value.y = f; return true;
      case 2: vector_.value.z = f; return true;
      default: return false;
    }
  }

  bool FinishVector(bool array) {
    // [4, 5] is enough and keeps the starting z; [4] is not. The object form has no minimum, so
    // {"x": 4} keeps the starting y and z.
    if (array && vector_.count < 2) return false;
    *vector_.slot = vector_.value;
    return true;
  }

  // Field values, built as the document parser builds them.
  bool Scalar(OrderedJson&& v) {
    *Place() = std::move(v);
    // With no container open, the scalar was the whole field value.
    if (values_.empty()) return FieldDone();
    return true;
  }
  bool Open(OrderedJson::value_t kind) {
    OrderedJson* at = Place();
    *at = OrderedJson(kind);
    // The pointer stays good while the container is open: its parent takes no new element until it
    // closes, and new elements go inside it.
    values_.push_back(at);
    return true;
  }
  bool Close() {
    values_.pop_back();
    return values_.empty() ? FieldDone() : true;
  }
  // Gives the slot for the next value: the field itself when nothing is open, a new last element
  // in an array, or in an object the member that key() has just made. For [1, {"a": 2}] the slots
  // are the field, element 0, element 1 and its member a.
  OrderedJson* Place() {
    if (values_.empty()) return value_;
    OrderedJson& parent = *values_.back();
    if (parent.is_array()) {
      parent.push_back(nullptr);
      return &parent.back();
    }
    return element_;
  }
  bool FieldDone() {
    const OrderedJson* done = value_;
    // Cleared so that the next events go to the frames again. The finished value must pass the
    // same check as Parser::FieldValue makes.
    value_ = nullptr;
    return FieldValueProblem(*done) == nullptr;
  }

  static void SetPaths(ObjectNode& node, const std::string& parentPath) {
    // Uses the same ObjectPath as Parser, so references and messages see equal paths whichever
    // reader took the text. Depth was limited while reading, which also bounds this recursion.
    node.path = ObjectPath(parentPath, node.name, node.templatePath.empty() ? nullptr : &node.templatePath);
    for (ObjectNode& child : node.children) SetPaths(child, node.path);
  }

  SceneFile::Kind kind_;
  std::vector<ObjectNode>& roots_;
  std::vector<Frame> stack_;
  int jsonDepth_ = 0;
  VectorRead vector_;
  OrderedJson* value_ = nullptr;    // the field value being read, null outside one
  OrderedJson* element_ = nullptr;  // its member whose value comes next
  std::vector<OrderedJson*> values_;  // its open arrays and objects
};

// Building: objects by file path, then components, then fields.
class Builder {
 public:
  Builder(const std::string& prefix, std::string& error) : prefix_(prefix), error_(error) {}

  bool Fail(const std::string& path, const std::string& what) {
    // Same form and same rule as Parser::Fail: the first message stays.
    if (error_.empty()) error_ = prefix_ + (path.empty() ? "" : ", object " + QuoteKey(path)) + ": " + what;
    return false;
  }

  // Makes the object, applies what the node gives and then goes down to the children, so a parent
  // exists before them. On false, the objects made so far remain in staging.
  bool MakeObject(const ObjectNode& node, engine::Scene& staging, engine::Transform* parent) {
    SceneObject* made = nullptr;
    if (!node.templatePath.empty()) {
      std::string why;
      SceneObject* source = AssetStore::Get().LoadTemplate(node.templatePath, why);
      if (source == nullptr) return Fail(node.path, why);
      // An empty name means none was given, so the copy takes the template's name as it stands,
      // without the "(Clone)" that Instantiate adds.
      made = &SceneObject::CreateIn(staging, node.name.empty() ? source->name : node.name, source->OwnActive());
      // Placed before the copy brings components, so these do not hear of a parent change before
      // their creation.
      if (parent != nullptr) made->Transform().SetParent(parent, false);
      TreeCopy::Copy(*source, *made);
    } else {
      made = &SceneObject::CreateIn(staging, node.name, node.active.value_or(true));
      if (parent != nullptr) made->Transform().SetParent(parent, false);
    }
    SceneObject& o = *made;
    // The node's values go on after the template copy so that they win over what it brought; what
    // the file leaves out is not touched. Transform values are local to the parent.
    if (node.active) o.SetActive(*node.active);
    if (node.tag) o.tag = *node.tag;
    if (node.layer) o.SetLayer(*node.layer);
    engine::Transform& t = o.Transform();
    if (node.pos) t.SetLocalPosition(*node.pos);
    if (node.rot) t.SetLocalEuler(*node.rot);
    if (node.scale) t.SetLocalScale(*node.scale);
    objects_.push_back({&node, &o});
    byPath_.emplace(node.path, &o);  // the first object of a path wins
    // Nodes with a template have no children of their own, as both readers refuse them, so this
    // runs for plain objects.
    for (const ObjectNode& child : node.children) {
      if (!MakeObject(child, staging, &t)) return false;
    }
    return true;
  }

  // Runs after the last MakeObject and keeps file order within an object. Components that come
  // with a template copy are not listed in made_, so the file sets no fields on them.
  bool AddComponents() {
    for (auto& [node, object] : objects_) {
      for (const ComponentNode& c : node->components) {
        std::unique_ptr<engine::Component> made =
            TypeHooks::createComponent != nullptr ? TypeHooks::createComponent(c.type) : nullptr;
        if (!made) return Fail(node->path, "unknown component type " + QuoteKey(c.type));
        engine::Component& attached = object->Attach(std::move(made));
        attached.SetEnabled(c.enabled);
        made_.push_back({&c, node, &attached});
      }
    }
    return true;
  }

  // An object of the file by path; below a template copy, the copy's own children by name.
  SceneObject* FindPath(const std::string& path) const {
    // An exact path of the file goes first, so the search below is for objects that the file does
    // not list itself.
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    // Cuts from the right until a listed object is found. For "Root/Crate/Lid/Hinge" with
    // "Root/Crate" a template copy, "Root/Crate/Lid" is not listed, then "Root/Crate" is, and it
    // is asked for "Lid/Hinge". The cut > 0 test matters: with a leading slash, cut - 1 would wrap
    // round and start the search again from the end.
    for (size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0; cut = path.rfind('/', cut - 1)) {
      auto it = byPath_.find(path.substr(0, cut));
      if (it == byPath_.end()) continue;
      engine::Transform* found = it->second->Transform().FindChild(path.substr(cut + 1));
      // The longest listed path decides; if it lacks the child, shorter ones are not tried.
      return found != nullptr ? &found->Object() : nullptr;
    }
    return nullptr;
  }

  // Every object and component exists by now, so references may point anywhere in the file.
  bool SetFields() {
    FieldWriter writer;
    const FieldWriter::FindPath find = [this](const std::string& p) { return FindPath(p); };
    for (const Made& m : made_) {
      std::string field, why;
      // Types with a reader of their own (state machines) take their fields whole.
      if (const ComponentReaders::Reader* reader = ComponentReaders::Find(m.node->type)) {
        // A reader gets the same path lookup, but its message names the component and no field.
        if (!(*reader)(*m.component, m.node->fields, find, why)) {
          return Fail(m.object->path, "component " + QuoteKey(m.node->type) + ": " + why);
        }
        continue;
      }
      // The checks run after the component's fields are all set, so they can judge values
      // together. Both calls report through the same field and why.
      if (!writer.WriteAll(*m.component, m.node->fields, find, field, why) ||
          !FieldChecks::Run(*m.component, field, why)) {
        return Fail(m.object->path, "field " + QuoteKey(m.node->type + "." + field) + ": " + why);
      }
    }
    return true;
  }

  // The step goes to the components there were when it began, each guarded: a step may add
  // or destroy components (the list would move under the walk) and a throwing one must not
  // cost the others theirs.
  void AfterLoad() {
    // Guarded references are gathered before the first call, so a component added by a step is not
    // visited, and one destroyed by a step reads as null below.
    std::vector<Ref<engine::Component>> loaded;
    for (auto& [node, object] : objects_) {
      for (const auto& c : object->Components()) loaded.emplace_back(c.get());
    }
    for (const Ref<engine::Component>& ref : loaded) {
      engine::Component* c = ref.Get();
      if (c == nullptr) continue;
      try {
        c->OnAfterLoad();
      } catch (const std::exception& e) {
        // Logged and passed over, so a throwing step does not make Build fail.
        Log::Exception(std::string(c->TypeName()) + " threw in OnAfterLoad: " + e.what(), &c->Object());
      } catch (...) {
        Log::Exception(std::string(c->TypeName()) + " threw in OnAfterLoad: unknown exception", &c->Object());
      }
    }
  }

 private:
  struct Made {
    const ComponentNode* node;
    const ObjectNode* object;
    engine::Component* component;
  };
  // A reference into the file's data, so the Builder must not outlive it.
  const std::string& prefix_;
  std::string& error_;
  // In the order made, parents before children; AddComponents and AfterLoad follow it.
  std::vector<std::pair<const ObjectNode*, SceneObject*>> objects_;
  std::unordered_map<std::string, SceneObject*> byPath_;
  std::vector<Made> made_;
};

}  // namespace

// What Parse leaves behind and Build reads. It is held through a shared pointer, and Build changes
// none of it.
struct SceneFile::Data {
  std::string label;
  std::string prefix;  // "Scene file \"...\"" or "Template file \"...\""
  std::vector<ObjectNode> roots;
};

namespace {

// Through a parsed JSON document: every message of a bad file comes from here.
bool ReadDocument(std::string_view text, const std::string& prefix, SceneFile::Kind kind,
                  std::vector<ObjectNode>& roots, std::string& error) {
  OrderedJson doc;
  if (std::string why; ParseJson(text, doc, why) != JsonTextError::None) {
    error = prefix + " is not valid JSON: " + why;
    return false;
  }
  Parser parser(prefix, error);
  // A template file is the root object itself, with no "objects" wrapper.
  if (kind == SceneFile::Kind::Template) {
    ObjectNode root;
    if (!parser.Object(doc, "", 0, root)) return false;
    // Added when whole, so the list holds complete roots even after a failure.
    roots.push_back(std::move(root));
    return true;
  }
  if (!doc.is_object()) return parser.Fail("", "the file must be an object with \"objects\"");
  for (const auto& [key, v] : doc.items()) {
    if (key != "objects") return parser.Fail("", "unknown key " + QuoteKey(key));
    if (!v.is_array()) return parser.Fail("", "\"objects\" must be an array");
    for (const OrderedJson& o : v) {
      ObjectNode root;
      if (!parser.Object(o, "", 0, root)) return false;
      roots.push_back(std::move(root));
    }
  }
  return true;
}

// Same kinds all the way down: a document's 1 and 1.0 compare equal.
bool SameJsonValue(const OrderedJson& a, const OrderedJson& b) {
  // The kind is compared first because == alone would let 1 and 1.0 pass as equal. Equal sizes
  // make the paired walks below safe.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (!SameJsonValue(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      // Members are paired by position, so {"a": 1, "b": 2} and {"b": 2, "a": 1} differ: order is
      // part of what the readers must agree on.
      if (i.key() != j.key() || !SameJsonValue(*i, *j)) return false;
    }
    return true;
  }
  return a == b;
}

// Returns the first difference found, parents before children, or an empty text when the trees
// match. Counts are compared before elements, so the indexes stay in range for both sides.
std::string NodeDifference(const ObjectNode& a, const ObjectNode& b) {
  const std::string at = "object " + QuoteKey(a.path) + ": ";
  if (a.path != b.path) return at + "path " + QuoteKey(b.path);
  if (a.name != b.name) return at + "name";
  if (a.tag != b.tag || a.layer != b.layer || a.active != b.active) return at + "tag, layer or active flag";
  if (a.pos != b.pos || a.rot != b.rot || a.scale != b.scale) return at + "transform";
  if (a.templatePath != b.templatePath) return at + "template";
  if (a.components.size() != b.components.size()) return at + "component count";
  for (size_t i = 0; i < a.components.size(); ++i) {
    const ComponentNode &x = a.components[i], &y = b.components[i];
    if (x.type != y.type || x.enabled != y.enabled || x.fields.size() != y.fields.size()) {
      return at + "component " + std::to_string(i);
    }
    for (size_t f = 0; f < x.fields.size(); ++f) {
      if (x.fields[f].first != y.fields[f].first || !SameJsonValue(x.fields[f].second, y.fields[f].second)) {
        return at + "field " + QuoteKey(x.type + "." + x.fields[f].first);
      }
    }
  }
  if (a.children.size() != b.children.size()) return at + "child count";
  for (size_t i = 0; i < a.children.size(); ++i) {
    if (std::string d = NodeDifference(a.children[i], b.children[i]); !d.empty()) return d;
  }
  return {};
}

}  // namespace

std::optional<SceneFile> SceneFile::Parse(std::string_view text, std::string_view label, Kind kind, std::string& error) {
  // Must come first, as Parser::Fail writes only into an empty text.
  error.clear();
  auto data = std::make_shared<Data>();
  data->label = std::string(label);
  data->prefix = std::string(kind == Kind::Scene ? "Scene file " : "Template file ") + QuoteKey(label);
  if (DirectReader(kind, data->roots).Read(text)) return SceneFile(std::move(data));
  // The direct reader may have added roots before it declined; without this they would stand in
  // front of the ones read again.
  data->roots.clear();
  if (!ReadDocument(text, data->prefix, kind, data->roots, error)) return std::nullopt;
  return SceneFile(std::move(data));
}

// An empty result has two meanings: the readers agree, or the direct reader declined and there was
// nothing to compare. readDirectly tells them apart and may be null.
std::string SceneFile::CompareReaders(std::string_view text, Kind kind, bool* readDirectly) {
  std::vector<ObjectNode> direct, document;
  const bool tookIt = DirectReader(kind, direct).Read(text);
  if (readDirectly != nullptr) *readDirectly = tookIt;
  if (!tookIt) return {};
  std::string error;
  // The direct reader must not take a text that the document reader refuses, so this counts as a
  // difference.
  if (!ReadDocument(text, "File", kind, document, error)) return "the document reader refuses it: " + error;
  if (direct.size() != document.size()) return "root count";
  for (size_t i = 0; i < direct.size(); ++i) {
    if (std::string d = NodeDifference(direct[i], document[i]); !d.empty()) return d;
  }
  return {};
}

// The order of stages carries the rules: references need every object and component in place
// before fields are set, and OnAfterLoad must see the fields set. On false the staging scene is
// left half built for the caller to drop.
bool SceneFile::Build(engine::Scene& staging, std::string& error) const {
  error.clear();
  Builder builder(data_->prefix, error);
  for (const ObjectNode& root : data_->roots) {
    if (!builder.MakeObject(root, staging, nullptr)) return false;
  }
  if (!builder.AddComponents()) return false;
  if (!builder.SetFields()) return false;
  builder.AfterLoad();
  return true;
}

const std::string& SceneFile::Label() const { return data_->label; }
int SceneFile::RootCount() const { return int(data_->roots.size()); }

}  // namespace engine
