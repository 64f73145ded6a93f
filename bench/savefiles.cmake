# Writing and reading one enciphered save slot of a full save record.
hf_bench_program(savefiles_bench ${CMAKE_CURRENT_LIST_DIR}/SaveFilesBench.cpp)
