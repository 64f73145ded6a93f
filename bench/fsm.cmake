emberwake_bench_program(fsm_bench ${CMAKE_CURRENT_LIST_DIR}/FsmBench.cpp)
