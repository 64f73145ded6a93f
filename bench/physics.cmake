# Physics steps and world building beside bare Box2D.
emberwake_bench_program(physics_bench ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp)
find_library(EMBERWAKE_BENCH_BOX2D box2d REQUIRED)
target_link_libraries(physics_bench PRIVATE ${EMBERWAKE_BENCH_BOX2D})
