# A fade group and a canvas-group remap applying their alpha, frame by frame.
emberwake_bench_program(inventory_bench ${CMAKE_CURRENT_LIST_DIR}/InventoryBench.cpp)
