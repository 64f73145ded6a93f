emberwake_bench_program(core_bench ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp)
