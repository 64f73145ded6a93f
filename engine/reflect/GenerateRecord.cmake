# emberwake_generate_record(<target> <field list file> <struct name>)
#
# Generates <struct name>.h and <struct name>.cpp from a field list (see
# engine/reflect/generator/RecordGenerator.cpp for the format), adds the .cpp to <target> and
# puts the header on <target>'s include path: include it as "records/<struct name>.h".
# The generator is a small C++ program built in the same run.
include_guard(GLOBAL)

set(EMBERWAKE_RECORD_GENERATOR_SOURCE ${CMAKE_CURRENT_LIST_DIR}/generator/RecordGenerator.cpp)

function(emberwake_generate_record target fieldList stem)
  if(NOT TARGET emberwake_record_generator)
    add_executable(emberwake_record_generator ${EMBERWAKE_RECORD_GENERATOR_SOURCE})
    target_compile_features(emberwake_record_generator PRIVATE cxx_std_20)
    target_compile_options(emberwake_record_generator PRIVATE -Wall -Wextra $<$<BOOL:${EMBERWAKE_WERROR}>:-Werror>)
  endif()
  get_filename_component(listPath ${fieldList} ABSOLUTE)
  set(outRoot ${CMAKE_BINARY_DIR}/generated)
  set(outDir ${outRoot}/records)
  file(MAKE_DIRECTORY ${outDir})
  add_custom_command(
    OUTPUT ${outDir}/${stem}.h ${outDir}/${stem}.cpp
    COMMAND emberwake_record_generator ${listPath} ${stem} ${outDir}
    DEPENDS emberwake_record_generator ${listPath}
    COMMENT "Generating record ${stem}"
    VERBATIM)
  target_sources(${target} PRIVATE ${outDir}/${stem}.cpp ${outDir}/${stem}.h)
  target_include_directories(${target} PUBLIC ${outRoot} ${outDir})
endfunction()
