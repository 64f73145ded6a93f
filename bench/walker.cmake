# Walkers patrolling a terrain room, against the same room without them.
emberwake_bench_program(walker_bench ${CMAKE_CURRENT_LIST_DIR}/WalkerBench.cpp)
