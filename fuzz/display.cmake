# The display's file readers: save files, code tables, mailbox listing
# formats. Their sources are compiled into the target so that libFuzzer sees
# their coverage (qv_engine itself is not instrumented).
set(QV_FUZZ_DISPLAY_SOURCES
  ${CMAKE_SOURCE_DIR}/src/display/TextBuffer.cpp
  ${CMAKE_SOURCE_DIR}/src/display/TextBufferFiles.cpp
  ${CMAKE_SOURCE_DIR}/src/display/TextBufferNotices.cpp
  ${CMAKE_SOURCE_DIR}/src/display/BufferSave.cpp
  ${CMAKE_SOURCE_DIR}/src/display/CodeTable.cpp
  ${CMAKE_SOURCE_DIR}/src/display/BoxTemplates.cpp
  ${CMAKE_SOURCE_DIR}/src/display/BoxRead.cpp
  ${CMAKE_SOURCE_DIR}/src/display/Selection.cpp)
qv_add_fuzzer(fuzz_display ${CMAKE_CURRENT_LIST_DIR}/display_fuzz.cpp ${QV_FUZZ_DISPLAY_SOURCES})
