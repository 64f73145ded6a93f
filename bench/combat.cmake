# The recoil sweep beside the bare ray it is made of.
emberwake_bench_program(combat_bench ${CMAKE_CURRENT_LIST_DIR}/CombatBench.cpp)
# One damage dealer's physics step over 500 evading enemies.
emberwake_bench_program(damage_enemies_bench ${CMAKE_CURRENT_LIST_DIR}/DamageEnemiesBench.cpp)
