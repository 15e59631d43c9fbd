# KISS bytes from a modem through both frame codecs of the virtual TNC's KISS air.
qv_add_fuzzer(fuzz_kiss ${CMAKE_CURRENT_LIST_DIR}/kiss_fuzz.cpp)
target_link_libraries(fuzz_kiss PRIVATE tncsim_core)
