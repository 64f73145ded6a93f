# The provisioning flows of the port's set-up object against xdelta3, cp and sha256sum.
emberwake_bench_program(provision_bench ${CMAKE_CURRENT_LIST_DIR}/VOProvisionBench.cpp)
