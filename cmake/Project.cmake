# One place for the language level, warnings, sanitisers and the include root.
function(emberwake_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(EMBERWAKE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports -Wrestrict for `"text" + std::string(...)` once std::string::insert is
  # inlined at -O2 and above: a false alarm of that compiler's string code, gone in GCC 13.
  # Off only there; every other compiler and GCC 12 without optimisation keep the check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(EMBERWAKE_FUZZ)
    # Coverage for libFuzzer in every library; only the fuzz programs link its main. Clang 14
    # cannot emit coroutines that carry both coverage counters and the indirect-call type check
    # ("Cannot represent a difference across sections"), so that one check is left out.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                            -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(EMBERWAKE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Precompiles the standard and fmt headers most files include, with the given project headers
# (paths from the source root), for one target: parsing them once instead of in every file is
# most of what a fresh build saves. Project headers listed here are seen by every file of the
# target, so only stable, widely used ones belong. Debug builds only (EMBERWAKE_PCH_ACTIVE):
# under a precompiled header GCC 12 reports the standard library's own false alarms at -O2 and
# above (-Wstringop-overflow in std::string) as ours, and optimised builds spend their time
# optimising rather than parsing anyway.
set(EMBERWAKE_PCH_STD <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <map> <memory>
    <optional> <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>)
function(emberwake_precompile target)
  if(NOT EMBERWAKE_PCH_ACTIVE)
    return()
  endif()
  set(headers ${EMBERWAKE_PCH_STD})
  foreach(header IN LISTS ARGN)
    if(header MATCHES "^<")
      list(APPEND headers ${header})
    else()
      list(APPEND headers "${PROJECT_SOURCE_DIR}/${header}")
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A timestamp in the header image would make ccache miss on every fresh build of it.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# Adds every module folder below `dir` that has a CMakeLists.txt, in the given order.
# `tag` keeps the binary folders of equally named modules apart (engine/ui and ui/).
function(emberwake_add_modules dir tag)
  foreach(module IN LISTS ARGN)
    if(EXISTS ${dir}/${module}/CMakeLists.txt)
      add_subdirectory(${dir}/${module} ${CMAKE_BINARY_DIR}/modules/${tag}/${module})
    endif()
  endforeach()
endfunction()

# The engine and the game are shared libraries, so the registrars in every source file run
# when a program loads them, whether or not anything names those files.
set(EMBERWAKE_ENGINE engine)
set(EMBERWAKE_GAME game)

# Links a program against the engine and the game. The program must load the game library even
# when it names none of its symbols (its registrars and start-up hooks are what it is for), so
# the linker may not drop it as unneeded.
function(emberwake_link_game target)
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  target_link_libraries(${target} PRIVATE ${EMBERWAKE_GAME} ${EMBERWAKE_ENGINE})
endfunction()

# One test program per test folder: every .cpp listed, linked with gtest_main, registered with CTest.
function(emberwake_test_program name)
  add_executable(${name} ${ARGN} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  emberwake_target_defaults(${name})
  emberwake_link_game(${name})
  target_link_libraries(${name} PRIVATE emberwake_test_support GTest::gtest GTest::gmock)
  if(EMBERWAKE_PCH_ACTIVE)
    # One header image for all test programs (built with the same flags), not one of some
    # hundred megabytes each.
    target_precompile_headers(${name} REUSE_FROM emberwake_test_support)
  endif()
  # One CTest entry per program: the program forks a fresh child per test suite (see
  # tests/support/TestMain.cpp), so suites keep processes of their own without paying the
  # start-up once per case. Suites whose cases each need a fresh process go in the CMake list
  # EMBERWAKE_ISOLATED_SUITES_<program>, set before this call. Run a program directly with
  # --gtest_filter for single cases.
  set(isolated "")
  if(DEFINED EMBERWAKE_ISOLATED_SUITES_${name})
    list(JOIN EMBERWAKE_ISOLATED_SUITES_${name} ":" isolated)
  endif()
  add_test(NAME ${name} COMMAND ${name} --fork-each --isolate=${isolated})
  set_tests_properties(${name} PROPERTIES TIMEOUT 1500)
endfunction()

# Compiles a library's files in jumbo batches when EMBERWAKE_JUMBO_ACTIVE. Files of a batch share
# one translation unit, so file-local names (anonymous namespaces, statics) must differ between
# files of the same library. Files with their own compile definitions stay on their own.
function(emberwake_jumbo target)
  if(EMBERWAKE_JUMBO_ACTIVE)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${EMBERWAKE_JUMBO_BATCH})
    # GCC takes every file of a batch for a header and warns of each class there that holds a
    # file-local type, its own coroutine frames included; they are source files, so the check
    # (kept in builds without batches) says nothing here.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
