# Writing and reading one enciphered save slot of a full save record.
emberwake_bench_program(savefiles_bench ${CMAKE_CURRENT_LIST_DIR}/SaveFilesBench.cpp)
find_package(OpenSSL REQUIRED)
target_link_libraries(savefiles_bench PRIVATE OpenSSL::Crypto)
