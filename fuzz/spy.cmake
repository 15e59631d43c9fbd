# Random monitor records into QSPY's conversation filter. Run with the seed
# and the dictionary beside it:
#   fuzz_spy -dict=fuzz/spy/spy.dict CORPUS_DIR fuzz/spy/corpus
qv_add_fuzzer(fuzz_spy ${CMAKE_CURRENT_LIST_DIR}/spy/FilterFuzz.cpp)
target_link_libraries(fuzz_spy PRIVATE qv_spy)
