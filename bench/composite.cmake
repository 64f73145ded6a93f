emberwake_bench_program(composite_bench ${CMAKE_CURRENT_LIST_DIR}/CompositeBench.cpp)
