# QIVARO_SANITIZE: everything, tests included, is built with AddressSanitizer
# and UndefinedBehaviorSanitizer (g++ or clang++); any finding ends the run.
# QIVARO_FUZZ: the same, with clang++, plus the coverage libFuzzer needs, and
# the fuzz targets under fuzz/ are linked with libFuzzer.
option(QIVARO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QIVARO_FUZZ "Build the libFuzzer targets (needs clang++); implies the sanitizers" OFF)

if(QIVARO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QIVARO_FUZZ needs clang++: -DCMAKE_CXX_COMPILER=clang++")
endif()

if(QIVARO_SANITIZE OR QIVARO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QIVARO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
