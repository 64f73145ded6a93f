# The recoil sweep beside the bare ray it is made of.
hf_bench_program(combat_bench ${CMAKE_CURRENT_LIST_DIR}/CombatBench.cpp)
