hf_bench_program(spriteanim_bench ${CMAKE_CURRENT_LIST_DIR}/SpriteAnimatorBench.cpp)
