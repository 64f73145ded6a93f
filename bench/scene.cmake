emberwake_bench_program(scene_bench ${CMAKE_CURRENT_LIST_DIR}/SceneBench.cpp)
