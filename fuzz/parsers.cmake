# Parsers of untrusted input: link status texts, "l" replies and node lines;
# the logbook file; monitor headers (heard-list key) and 7PLUS headers; the
# national catalogues; TNC.INI/TNC.EXI; tncsim's scenario and control syntax.
set(QV_PARSER_FUZZ ${CMAKE_CURRENT_LIST_DIR}/parsers)
qv_add_fuzzer(fuzz_link_status ${QV_PARSER_FUZZ}/LinkStatusFuzz.cpp)
qv_add_fuzzer(fuzz_logbook ${QV_PARSER_FUZZ}/LogbookFuzz.cpp)
qv_add_fuzzer(fuzz_headers ${QV_PARSER_FUZZ}/HeaderFuzz.cpp)
qv_add_fuzzer(fuzz_catalogue ${QV_PARSER_FUZZ}/CatalogueFuzz.cpp)
qv_add_fuzzer(fuzz_tnc_file ${QV_PARSER_FUZZ}/TncFileFuzz.cpp)
qv_add_fuzzer(fuzz_tncsim_scenario ${QV_PARSER_FUZZ}/ScenarioFuzz.cpp)
target_link_libraries(fuzz_tncsim_scenario PRIVATE tncsim_core)
