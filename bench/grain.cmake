# Film grain: one grain grid over a 1920 x 1080 picture.
emberwake_bench_program(grain_bench ${CMAKE_CURRENT_LIST_DIR}/GrainBench.cpp)
