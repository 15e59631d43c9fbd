# Random host bytes into the virtual TNC.
qv_add_fuzzer(fuzz_tncsim_host ${CMAKE_CURRENT_LIST_DIR}/tncsim_host_fuzz.cpp)
target_link_libraries(fuzz_tncsim_host PRIVATE tncsim_core)
