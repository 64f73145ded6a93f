# Registry benchmarks: named messages, JSON of a 1,000-field record, registering 1,400 fields.
emberwake_bench_program(reflect_bench ${CMAKE_CURRENT_LIST_DIR}/ReflectBench.cpp)

include(${PROJECT_SOURCE_DIR}/engine/reflect/GenerateRecord.cmake)

# Field lists of the sizes the player data reaches, written at configure time (only rewritten
# when they change, so the generated sources stay up to date without rebuilding every run).
function(emberwake_bench_field_list path count)
  set(types int float bool string Vec3 double List<int>)
  set(values 7 0.25 true "\"text\"" "{1, 2, 3}" 0.5 "{1, 2}")
  set(text "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    math(EXPR k "${i} % 7")
    list(GET types ${k} type)
    list(GET values ${k} value)
    string(APPEND text "${type} field${i} = ${value}\n")
  endforeach()
  file(WRITE ${path}.new "${text}")
  configure_file(${path}.new ${path} COPYONLY)
endfunction()

emberwake_bench_field_list(${CMAKE_CURRENT_BINARY_DIR}/BenchRecord1000.fields 1000)
emberwake_bench_field_list(${CMAKE_CURRENT_BINARY_DIR}/BenchRecord1400.fields 1400)
emberwake_generate_record(reflect_bench ${CMAKE_CURRENT_BINARY_DIR}/BenchRecord1000.fields BenchRecord1000)
emberwake_generate_record(reflect_bench ${CMAKE_CURRENT_BINARY_DIR}/BenchRecord1400.fields BenchRecord1400)
