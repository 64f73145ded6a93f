# Sprite flash: 1,000 flashers stepping one frame with a preset running.
emberwake_bench_program(spriteflash_bench ${CMAKE_CURRENT_LIST_DIR}/SpriteFlashBench.cpp)
