# The HUD sheet repair on a large sheet, and the atlas pass over many textures before and after
# its scan settles.
emberwake_bench_program(skinpasses_bench ${CMAKE_CURRENT_LIST_DIR}/SkinPassesBench.cpp)
