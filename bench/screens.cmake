# The journal and shop lists scrolling, frame by frame.
hf_bench_program(screens_bench ${CMAKE_CURRENT_LIST_DIR}/ScreensBench.cpp)
