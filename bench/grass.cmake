# A room of 2,000 tufts: idle against the same room without grass components, and with 50 swaying.
emberwake_bench_program(grass_bench ${CMAKE_CURRENT_LIST_DIR}/GrassBench.cpp)
