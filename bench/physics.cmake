hf_bench_program(physics_bench ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp)
