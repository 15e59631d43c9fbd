# The receive path: the line inspector with the 7PLUS, GoText and AutoBin
# captures, and the AutoBin header parser (the engine is instrumented).
qv_add_fuzzer(fuzz_capture ${CMAKE_CURRENT_LIST_DIR}/capture_fuzz.cpp)
