# Remote command lines: recognition, argument parsing and the paths the
# commands would read, list or write (the engine is instrumented).
qv_add_fuzzer(fuzz_remote ${CMAKE_CURRENT_LIST_DIR}/remote_fuzz.cpp)
# The same lines without executing them: recognition and the path rule, fast.
qv_add_fuzzer(fuzz_remote_parse ${CMAKE_CURRENT_LIST_DIR}/remote_parse_fuzz.cpp)
