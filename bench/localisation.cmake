hf_bench_program(localisation_bench ${CMAKE_CURRENT_LIST_DIR}/LocalisationBench.cpp)
