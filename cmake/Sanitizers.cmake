# Sanitizer and fuzzing builds (never used by the normal build or CI).
#   -DDB2_SANITIZE=ON  everything built with AddressSanitizer and UndefinedBehaviorSanitizer
#   -DDB2_SANITIZE=thread  everything built with ThreadSanitizer instead (threads_test is
#                      the program it is for: scripts/tsan-threads.sh)
#   -DDB2_FUZZ=ON      the same, plus coverage for libFuzzer and the fuzz/ target (clang only)
option(DB2_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DB2_FUZZ "Build the libFuzzer target in fuzz/ (clang; implies DB2_SANITIZE)" OFF)

if(DB2_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "DB2_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++)")
endif()
set(DB2_SANITIZED OFF)
# What a program linked against this build's libraries must link with too.
set(DB2_SANITIZER_LINK_FLAGS "")
if(DB2_SANITIZE STREQUAL "thread")
  if(DB2_FUZZ)
    message(FATAL_ERROR "DB2_FUZZ builds with AddressSanitizer, not with DB2_SANITIZE=thread")
  endif()
  set(DB2_SANITIZED ON)
  set(DB2_SANITIZER_LINK_FLAGS "-fsanitize=thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(DB2_SANITIZE OR DB2_FUZZ)
  set(DB2_SANITIZED ON)
  set(DB2_SANITIZER_LINK_FLAGS "-fsanitize=address,undefined")
  # Undefined behaviour stops the program, so that tests and the fuzzer see it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(DB2_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
