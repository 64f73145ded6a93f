emberwake_bench_program(fsmbridge_bench ${CMAKE_CURRENT_LIST_DIR}/FsmBridgeBench.cpp)
