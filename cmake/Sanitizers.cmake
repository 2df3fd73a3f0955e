# Sanitizer and fuzzing builds (never used by the normal build or CI).
#   -DDB2_SANITIZE=ON  everything built with AddressSanitizer and UndefinedBehaviorSanitizer
#   -DDB2_FUZZ=ON      the same, plus coverage for libFuzzer and the fuzz/ target (clang only)
option(DB2_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DB2_FUZZ "Build the libFuzzer target in fuzz/ (clang; implies DB2_SANITIZE)" OFF)

if(DB2_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "DB2_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++)")
endif()
set(DB2_SANITIZED OFF)
if(DB2_SANITIZE OR DB2_FUZZ)
  set(DB2_SANITIZED ON)
  # Undefined behaviour stops the program, so that tests and the fuzzer see it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(DB2_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
