# Object pool: spawning and recycling 10,000 instances of a 10-object template.
emberwake_bench_program(pool_bench ${CMAKE_CURRENT_LIST_DIR}/ObjectPoolBench.cpp)
