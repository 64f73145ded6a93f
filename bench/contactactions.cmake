# 1,000 trigger pairs heard by a stay-phase contact action, against a plain component.
emberwake_bench_program(contactactions_bench ${CMAKE_CURRENT_LIST_DIR}/ContactActionsBench.cpp)
