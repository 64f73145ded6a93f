# 2,000 overlapping pairs heard by trigger reporters with listeners and by trackers, against plain components.
emberwake_bench_program(worldtriggers_bench ${CMAKE_CURRENT_LIST_DIR}/WorldTriggersBench.cpp)
