# The journal and shop lists scrolling, frame by frame.
emberwake_bench_program(screens_bench ${CMAKE_CURRENT_LIST_DIR}/ScreensBench.cpp)
