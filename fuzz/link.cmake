# Random bytes into the frame receiver.
qv_add_fuzzer(fuzz_link_receiver ${CMAKE_CURRENT_LIST_DIR}/link/ReceiverFuzz.cpp)
