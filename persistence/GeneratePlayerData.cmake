# Turns the player-data field list into C++: run as
#   cmake -DFIELDS=<list> -DOUT_FIELDS=<header fragment> -DOUT_SOURCE=<source> -P GeneratePlayerData.cmake
#
# Field list lines:  type name [= value] [flags]     (# starts a comment line)
#   type   bool, int, float, string, Vector3, List<T>, or a C++ type as written
#   value  C++ text; one that begins with "{" initialises the type and may span lines, up to
#          the line that begins with "}"
#   flags  nosave (not saved), keep (not written by the new-game set-up), private (not registered)
#
# Outputs: the member declarations, included inside the class; the registration in declaration
# order and SetupNewPlayerData().

cmake_minimum_required(VERSION 3.25)

foreach(var FIELDS OUT_FIELDS OUT_SOURCE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GeneratePlayerData: ${var} is not set")
  endif()
endforeach()

file(READ "${FIELDS}" text)
# Square brackets and semicolons would upset CMake's list splitting: stand-ins first.
string(REPLACE "[" "@LB@" text "${text}")
string(REPLACE "]" "@RB@" text "${text}")
string(REPLACE ";" "@SC@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

function(cpp_type out type)
  if(type MATCHES "^List<(.+)>$")
    cpp_type(element "${CMAKE_MATCH_1}")
    set(result "std::vector<${element}>")
  elseif(type STREQUAL "string")
    set(result "std::string")
  elseif(type STREQUAL "Vector3")
    set(result "engine::Vec3")
  elseif(type MATCHES "^(bool|int|float)$")
    set(result "${type}")
  elseif(type MATCHES "^[A-Za-z_][A-Za-z0-9_:]*$")
    set(result "${type}")
  else()
    message(FATAL_ERROR "GeneratePlayerData: unknown type '${type}'")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(restore out value)
  string(REPLACE "@LB@" "[" value "${value}")
  string(REPLACE "@RB@" "]" value "${value}")
  string(REPLACE "@SC@" ";" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The C++ statement that gives field `name` of C++ type `ctype` its new-game `value`.
function(setup_statement out name ctype value)
  if(value STREQUAL "" AND ctype STREQUAL "bool")
    set(result "false")
  elseif(value STREQUAL "" AND ctype STREQUAL "int")
    set(result "0")
  elseif(value STREQUAL "" AND ctype STREQUAL "float")
    set(result "0.0f")
  elseif(value STREQUAL "")
    set(result "${ctype}{}")
  elseif(value MATCHES "^{")
    set(result "${ctype}${value}")
  else()
    set(result "${value}")
  endif()
  restore(result "${result}")
  set(${out} "  ${name} = ${result};\n" PARENT_SCOPE)
endfunction()

set(members "")
set(registration "")
set(setup "")
set(count 0)
set(pending "")
foreach(raw IN LISTS lines)
  string(STRIP "${raw}" line)
  if(NOT pending STREQUAL "")
    # Inside a value that spans lines: gather up to the line that closes it.
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(APPEND pending " ${line}")
    if(NOT line MATCHES "^}")
      continue()
    endif()
    set(line "${pending}")
    set(pending "")
  elseif(line STREQUAL "" OR line MATCHES "^#")
    continue()
  elseif(line MATCHES "= *{$")
    set(pending "${line}")
    continue()
  endif()

  set(flags "")
  if(line MATCHES "^(.*[^ ]) +@LB@([a-z ]+)@RB@$")
    set(line "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" flags)
    string(REGEX REPLACE " +" ";" flags "${flags}")
  endif()
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_:<>]*) +([A-Za-z_][A-Za-z0-9_]*)( *= *(.*))?$")
    message(FATAL_ERROR "GeneratePlayerData: cannot read the line '${raw}'")
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  string(STRIP "${CMAKE_MATCH_4}" value)
  foreach(flag IN LISTS flags)
    if(NOT flag MATCHES "^(nosave|keep|private)$")
      message(FATAL_ERROR "GeneratePlayerData: unknown flag '${flag}' of ${name}")
    endif()
  endforeach()
  cpp_type(ctype "${type}")
  math(EXPR count "${count} + 1")

  if("private" IN_LIST flags)
    string(APPEND members " private:\n  ${ctype} ${name}{};\n\n public:\n")
  else()
    string(APPEND members "  ${ctype} ${name}{};\n")
    if("nosave" IN_LIST flags)
      string(APPEND registration "  REFLECT_FIELD_NOSAVE(${name});\n")
    else()
      string(APPEND registration "  REFLECT_FIELD(${name});\n")
    endif()
  endif()
  if(NOT "keep" IN_LIST flags)
    setup_statement(statement "${name}" "${ctype}" "${value}")
    string(APPEND setup "${statement}")
  endif()
endforeach()
if(NOT pending STREQUAL "")
  message(FATAL_ERROR "GeneratePlayerData: a value that begins with { is not closed")
endif()

string(CONCAT fields_text
  "// Made from PlayerData.fields by GeneratePlayerData.cmake: edit the field list, not this file.\n"
  "// Included in the public part of the class body of PlayerData; ${count} fields.\n\n"
  "${members}")
string(CONCAT source_text
  "// Made from PlayerData.fields by GeneratePlayerData.cmake: edit the field list, not this file.\n\n"
  "#include \"persistence/PlayerData.h\"\n\n"
  "#include \"engine/reflect/Reflect.h\"\n\n"
  "// Declaration order is the save-slot order.\n"
  "REFLECT_RECORD(PlayerData) {\n"
  "${registration}"
  "}\n\n"
  "void PlayerData::SetupNewPlayerData() {\n"
  "${setup}"
  "}\n")

file(WRITE "${OUT_FIELDS}" "${fields_text}")
file(WRITE "${OUT_SOURCE}" "${source_text}")
