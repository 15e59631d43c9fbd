# The BMP loader of the station photos.
qv_add_fuzzer(fuzz_bitmap ${CMAKE_CURRENT_LIST_DIR}/bitmap_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/services/external/UserBitmap.cpp)
