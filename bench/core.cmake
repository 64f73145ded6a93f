# The rows' behaviours, routines and floor loops, in a library of their own (see CoreBenchParts.h).
add_library(core_bench_parts SHARED ${CMAKE_CURRENT_LIST_DIR}/CoreBenchParts.cpp ${CMAKE_CURRENT_LIST_DIR}/CoreBenchLoops.cpp)
emberwake_target_defaults(core_bench_parts)
target_link_libraries(core_bench_parts PUBLIC ${EMBERWAKE_ENGINE})

emberwake_bench_program(core_bench ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp)
target_link_libraries(core_bench PRIVATE core_bench_parts)
