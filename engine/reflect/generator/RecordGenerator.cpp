// Emits a record struct, its registration and its new-game values from a field list, so that a
// record of about 1,400 fields stays one readable text file.
//
// Usage: record_generator <field list> <struct name> <output folder>
// Writes <output folder>/<struct name>.h and <struct name>.cpp.
//
// Field list, one entry per line:
//   type name = newGameValue [flags]
// type: bool int float double string Vec2 Vec3 Vec4 Quat Color Rect List<T>, or a C++ type
// taken as written (enums, registered records). The value is C++ text ("= 5", "= \"text\"",
// "= {1, 2, 3}"); without "= value" the field starts as the type's default. Flags: nosave.
// Other lines: blank, "# comment", "include <header>" or "include \"header\"" (passed through),
// "record Name" (the registered name; the struct name by default).

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FieldLine {
  std::string type;
  std::string name;
  std::string value;
  bool noSave = false;
  int line = 0;
};

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string CppType(const std::string& type) {
  if (type == "bool" || type == "int" || type == "float" || type == "double") return type;
  if (type == "string") return "std::string";
  if (type == "Vec2" || type == "Vector2") return "engine::Vec2";
  if (type == "Vec3" || type == "Vector3") return "engine::Vec3";
  if (type == "Vec4" || type == "Vector4") return "engine::Vec4";
  if (type == "Quat" || type == "Quaternion") return "engine::Quat";
  if (type == "Color") return "engine::Color";
  if (type == "Rect") return "engine::Rect";
  if (type.rfind("List<", 0) == 0 && type.back() == '>') return "std::vector<" + CppType(type.substr(5, type.size() - 6)) + ">";
  return type;
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// The value as an expression of the field's type.
std::string Expression(const FieldLine& f) {
  if (f.value.empty()) return CppType(f.type) + "{}";
  if (f.value.front() == '{') return CppType(f.type) + f.value;
  return f.value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: record_generator <field list> <struct name> <output folder>\n";
    return 2;
  }
  const std::string listPath = argv[1];
  const std::string stem = argv[2];
  const std::string outDir = argv[3];
  std::ifstream in(listPath);
  if (!in) {
    std::cerr << listPath << ": cannot open\n";
    return 1;
  }
  std::vector<FieldLine> fields;
  std::vector<std::string> includes;
  std::string registeredName = stem;
  std::string raw;
  int lineNo = 0;
  bool failed = false;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("include ", 0) == 0) {
      includes.push_back(Trim(line.substr(8)));
      continue;
    }
    if (line.rfind("record ", 0) == 0) {
      registeredName = Trim(line.substr(7));
      continue;
    }
    FieldLine f;
    f.line = lineNo;
    if (line.back() == ']') {
      const size_t open = line.rfind('[');
      if (open != std::string::npos) {
        std::istringstream flags(line.substr(open + 1, line.size() - open - 2));
        std::string flag;
        while (flags >> flag) {
          if (flag == "nosave") {
            f.noSave = true;
          } else {
            std::cerr << listPath << ":" << lineNo << ": unknown flag \"" << flag << "\"\n";
            failed = true;
          }
        }
        line = Trim(line.substr(0, open));
      }
    }
    const size_t eq = line.find('=');
    std::string decl = Trim(line.substr(0, eq));
    if (eq != std::string::npos) f.value = Trim(line.substr(eq + 1));
    const size_t space = decl.find_last_of(" \t");
    if (space == std::string::npos) {
      std::cerr << listPath << ":" << lineNo << ": expected \"type name = value\"\n";
      failed = true;
      continue;
    }
    f.type = Trim(decl.substr(0, space));
    f.name = Trim(decl.substr(space + 1));
    if (!IsIdentifier(f.name)) {
      std::cerr << listPath << ":" << lineNo << ": \"" << f.name << "\" is not a field name\n";
      failed = true;
      continue;
    }
    fields.push_back(f);
  }
  if (failed) return 1;

  std::ofstream h(outDir + "/" + stem + ".h");
  h << "#pragma once\n\n// Generated from " << listPath << "; edit that file instead.\n\n";
  h << "#include <string>\n#include <vector>\n\n";
  h << "#include \"engine/core/Color.h\"\n#include \"engine/core/Quat.h\"\n#include \"engine/core/Rect.h\"\n";
  h << "#include \"engine/core/Vec2.h\"\n#include \"engine/core/Vec3.h\"\n#include \"engine/core/Vec4.h\"\n";
  h << "#include \"engine/reflect/TypeBuilder.h\"\n";
  for (const std::string& inc : includes) h << "#include " << inc << "\n";
  h << "\nstruct " << stem << " {\n";
  for (const FieldLine& f : fields) {
    h << "  " << CppType(f.type) << " " << f.name << " = " << Expression(f) << ";\n";
  }
  h << "};\n\n";
  h << "// Assigns every field its new-game value.\nvoid SetNewGameValues(" << stem << "& record);\n\n";
  h << "template <>\nstruct engine::detail::Reflector<" << stem << "> {\n  using Self = " << stem
    << ";\n  // Registers the fields, in list order.\n  static void Fill(::engine::TypeBuilder<" << stem << ">& reflect);\n};\n";

  std::ofstream c(outDir + "/" + stem + ".cpp");
  c << "// Generated from " << listPath << "; edit that file instead.\n\n";
  c << "#include \"" << stem << ".h\"\n\n";
  c << "void SetNewGameValues(" << stem << "& record) {\n";
  for (const FieldLine& f : fields) c << "  record." << f.name << " = " << Expression(f) << ";\n";
  c << "}\n\n";
  c << "void engine::detail::Reflector<" << stem << ">::Fill(::engine::TypeBuilder<" << stem << ">& reflect) {\n";
  for (const FieldLine& f : fields) {
    c << "  reflect.Field(\"" << f.name << "\", &Self::" << f.name
      << (f.noSave ? ", ::engine::FieldFlags::NotSerialised" : "") << ");\n";
  }
  c << "}\n\n";
  c << "namespace {\nconst ::engine::detail::TypeRegistrar<" << stem << ", void> registrar{\"" << registeredName
    << "\", true, ::engine::TypeKind::Record};\n}  // namespace\n";
  return (h && c) ? 0 : 1;
}
