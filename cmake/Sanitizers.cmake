# The sanitizer builds keep line tables only (-g1): the reports' stack traces
# still give file and line, and the compiles take a quarter less time than
# with full debugging information. CMake's Debug -g comes first on the
# command line, so the -g1 here wins.
if(ORVIK_SANITIZE)
  set(ORVIK_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${ORVIK_SAN_FLAGS} -O1 -g1)
  add_link_options(${ORVIK_SAN_FLAGS})
endif()
if(ORVIK_TSAN)
  add_compile_options(-fsanitize=thread -O1 -g)
  add_link_options(-fsanitize=thread)
endif()
if(ORVIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVIK_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_C_COMPILER=clang-19")
  endif()
  # Every library is instrumented for coverage; the fuzzers themselves link
  # libFuzzer's main (fuzz/CMakeLists.txt).
  set(ORVIK_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${ORVIK_FUZZ_FLAGS} -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
