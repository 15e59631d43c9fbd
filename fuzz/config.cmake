# The configuration file reader. Its sources are compiled into the target so
# that libFuzzer sees their coverage (qv_engine itself is not instrumented).
file(GLOB QV_FUZZ_CONFIG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/config/*.cpp)
qv_add_fuzzer(fuzz_config_reader ${CMAKE_CURRENT_LIST_DIR}/config_reader_fuzz.cpp ${QV_FUZZ_CONFIG_SOURCES})
