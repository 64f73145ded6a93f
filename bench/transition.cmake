# Scene transition: one full transition between two 500-object rooms.
emberwake_bench_program(transition_bench ${CMAKE_CURRENT_LIST_DIR}/SceneTransitionBench.cpp)
