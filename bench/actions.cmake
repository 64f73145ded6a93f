# 1,000 bodies pushed every physics step by a machine action, against a plain component.
emberwake_bench_program(actions_bench ${CMAKE_CURRENT_LIST_DIR}/ActionsBench.cpp)
