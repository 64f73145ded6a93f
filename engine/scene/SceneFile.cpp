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

struct ComponentNode {
  std::string type;
  bool enabled = true;
  std::vector<std::pair<std::string, OrderedJson>> fields;
};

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

class Parser {
 public:
  Parser(std::string prefix, std::string& error) : prefix_(std::move(prefix)), error_(error) {}

  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = prefix_ + (path.empty() ? "" : ", object " + QuoteKey(path)) + ": " + what;
    return false;
  }
  bool FailField(const std::string& path, const std::string& type, const std::string& field, const std::string& what) {
    return Fail(path, "field " + QuoteKey(type + "." + field) + ": " + what);
  }

  // Through the one converter of values, as every Vector3 field reads.
  static std::optional<Vec3> ReadVector(const OrderedJson& v, float missingZ) {
    Vec3 out(0, 0, missingZ);
    std::string why;
    const JsonConverter<OrderedJson> converter(JsonConverter<OrderedJson>::Rules::Data, {});
    if (!converter.Value(ValueTypeOf<Vec3>(), v, &out, "", why)) return std::nullopt;
    return out;
  }

  bool Transform(const OrderedJson& t, ObjectNode& node) {
    if (!t.is_object()) return Fail(node.path, "\"transform\" must be an object");
    for (const auto& [key, v] : t.items()) {
      std::optional<Vec3>* slot = key == "pos" ? &node.pos : key == "rot" ? &node.rot : key == "scale" ? &node.scale : nullptr;
      if (slot == nullptr) return Fail(node.path, "unknown transform key " + QuoteKey(key));
      *slot = ReadVector(v, key == "scale" ? 1.0f : 0.0f);
      if (!*slot) return Fail(node.path, "transform " + QuoteKey(key) + " must be [x, y], [x, y, z] or {\"x\", \"y\", \"z\"} of finite numbers");
    }
    return true;
  }

  // The special value forms; other objects are records and left to the field's type.
  bool FieldValue(const OrderedJson& v, const std::string& path, const std::string& type, const std::string& field) {
    if (!v.is_object()) return true;
    const bool isRef = v.contains("ref"), isAsset = v.contains("asset"), isTemplate = v.contains("template");
    if (int(isRef) + int(isAsset) + int(isTemplate) > 1) {
      return FailField(path, type, field, "a value is one of \"ref\", \"asset\" or \"template\"");
    }
    if (isAsset || isTemplate) {
      const char* key = isAsset ? "asset" : "template";
      if (v.size() != 1 || !v[key].is_string() || v[key].get<std::string>().empty()) {
        return FailField(path, type, field, std::string("{\"") + key + "\": \"path\"} takes one non-empty path");
      }
    }
    if (isRef) {
      if (!v["ref"].is_string() || v["ref"].get<std::string>().empty()) {
        return FailField(path, type, field, "\"ref\" takes a non-empty object path");
      }
      for (const auto& [key, part] : v.items()) {
        if (key == "ref") continue;
        if (key == "component" && part.is_string() && !part.get<std::string>().empty()) continue;
        if (key == "index" && part.is_number_integer() && part.get<int64_t>() >= 0 && part.get<int64_t>() < 1 << 20) continue;
        return FailField(path, type, field, "a reference has \"ref\", optional \"component\" (text) and \"index\" (whole number from 0)");
      }
      if (v.contains("index") && !v.contains("component")) {
        return FailField(path, type, field, "\"index\" needs \"component\"");
      }
    }
    return true;
  }

  bool Component(const OrderedJson& c, ObjectNode& node) {
    if (!c.is_object()) return Fail(node.path, "each component must be an object");
    ComponentNode out;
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
    if (depth > MaxDepth) return Fail(parentPath, "objects nested deeper than " + std::to_string(MaxDepth));
    if (!j.is_object()) return Fail(parentPath, "an object entry must be a JSON object");
    if (j.contains("name")) {
      if (!j["name"].is_string()) return Fail(parentPath, "\"name\" must be a text");
      node.name = j["name"].get<std::string>();
    } else if (auto t = j.find("template"); t != j.end() && t->is_string()) {
      node.name.clear();  // the template's own name
    }
    const auto tpl = j.find("template");
    const bool namedByTemplate = node.name.empty() && tpl != j.end() && tpl->is_string();
    const std::string shown = namedByTemplate ? "(" + tpl->get<std::string>() + ")" : node.name;
    node.path = parentPath.empty() ? shown : parentPath + "/" + shown;
    for (const auto& [key, v] : j.items()) {
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) return Fail(node.path, "\"tag\" must be a text");
        node.tag = v.get<std::string>();
      } else if (key == "layer") {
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
          if (!Object(c, node.path, depth + 1, child)) return false;
          node.children.push_back(std::move(child));
        }
      } else {
        return Fail(node.path, "unknown key " + QuoteKey(key));
      }
    }
    if (!node.templatePath.empty() && (!node.components.empty() || !node.children.empty())) {
      return Fail(node.path, "a template copy takes no \"components\" or \"children\" of its own");
    }
    return true;
  }

 private:
  std::string prefix_;
  std::string& error_;
};

// Building: objects by file path, then components, then fields.
class Builder {
 public:
  Builder(const std::string& prefix, std::string& error) : prefix_(prefix), error_(error) {}

  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = prefix_ + (path.empty() ? "" : ", object " + QuoteKey(path)) + ": " + what;
    return false;
  }

  bool MakeObject(const ObjectNode& node, engine::Scene& staging, engine::Transform* parent) {
    SceneObject* made = nullptr;
    if (!node.templatePath.empty()) {
      std::string why;
      SceneObject* source = AssetStore::Get().LoadTemplate(node.templatePath, why);
      if (source == nullptr) return Fail(node.path, why);
      made = &SceneObject::CreateIn(staging, node.name.empty() ? source->name : node.name, source->OwnActive());
      if (parent != nullptr) made->Transform().SetParent(parent, false);
      TreeCopy::Copy(*source, *made);
    } else {
      made = &SceneObject::CreateIn(staging, node.name, node.active.value_or(true));
      if (parent != nullptr) made->Transform().SetParent(parent, false);
    }
    SceneObject& o = *made;
    if (node.active) o.SetActive(*node.active);
    if (node.tag) o.tag = *node.tag;
    if (node.layer) o.SetLayer(*node.layer);
    engine::Transform& t = o.Transform();
    if (node.pos) t.SetLocalPosition(*node.pos);
    if (node.rot) t.SetLocalEuler(*node.rot);
    if (node.scale) t.SetLocalScale(*node.scale);
    objects_.push_back({&node, &o});
    byPath_.emplace(node.path, &o);  // the first object of a path wins
    for (const ObjectNode& child : node.children) {
      if (!MakeObject(child, staging, &t)) return false;
    }
    return true;
  }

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
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    for (size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0; cut = path.rfind('/', cut - 1)) {
      auto it = byPath_.find(path.substr(0, cut));
      if (it == byPath_.end()) continue;
      engine::Transform* found = it->second->Transform().FindChild(path.substr(cut + 1));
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
        if (!(*reader)(*m.component, m.node->fields, find, why)) {
          return Fail(m.object->path, "component " + QuoteKey(m.node->type) + ": " + why);
        }
        continue;
      }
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
  const std::string& prefix_;
  std::string& error_;
  std::vector<std::pair<const ObjectNode*, SceneObject*>> objects_;
  std::unordered_map<std::string, SceneObject*> byPath_;
  std::vector<Made> made_;
};

}  // namespace

struct SceneFile::Data {
  std::string label;
  std::string prefix;  // "Scene file \"...\"" or "Template file \"...\""
  std::vector<ObjectNode> roots;
};

std::optional<SceneFile> SceneFile::Parse(std::string_view text, std::string_view label, Kind kind, std::string& error) {
  error.clear();
  auto data = std::make_shared<Data>();
  data->label = std::string(label);
  data->prefix = std::string(kind == Kind::Scene ? "Scene file " : "Template file ") + QuoteKey(label);
  OrderedJson doc;
  if (std::string why; ParseJson(text, doc, why) != JsonTextError::None) {
    error = data->prefix + " is not valid JSON: " + why;
    return std::nullopt;
  }
  Parser parser(data->prefix, error);
  if (kind == Kind::Template) {
    ObjectNode root;
    if (!parser.Object(doc, "", 0, root)) return std::nullopt;
    data->roots.push_back(std::move(root));
  } else {
    if (!doc.is_object()) {
      parser.Fail("", "the file must be an object with \"objects\"");
      return std::nullopt;
    }
    for (const auto& [key, v] : doc.items()) {
      if (key != "objects") {
        parser.Fail("", "unknown key " + QuoteKey(key));
        return std::nullopt;
      }
      if (!v.is_array()) {
        parser.Fail("", "\"objects\" must be an array");
        return std::nullopt;
      }
      for (const OrderedJson& o : v) {
        ObjectNode root;
        if (!parser.Object(o, "", 0, root)) return std::nullopt;
        data->roots.push_back(std::move(root));
      }
    }
  }
  return SceneFile(std::move(data));
}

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
