hf_bench_program(persistence_bench ${CMAKE_CURRENT_LIST_DIR}/PlayerDataBench.cpp)
