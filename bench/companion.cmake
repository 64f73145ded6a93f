# A gameplay frame with the second-display companion's tick against the same frame without it.
emberwake_bench_program(companion_bench ${CMAKE_CURRENT_LIST_DIR}/CompanionBench.cpp)
