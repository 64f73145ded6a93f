# Scene transition: one full transition between two 500-object rooms.
hf_bench_program(transition_bench ${CMAKE_CURRENT_LIST_DIR}/SceneTransitionBench.cpp)
