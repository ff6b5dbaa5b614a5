# Each folder of the source tree is one static library whose sources are the
# .cpp files below it; includes are written from the repository root
# ("platform/foundation/Value.h").
function(orvik_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  # A folder with no sources yet still stands in the dependency chain.
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  orvik_unity_sources(${target} sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One test program per folder of tests/, labelled after the folder; every
# test runs in its own process with a fresh sandbox (see tests/support).
# OWN_DISPLAY: every test of the folder runs on a virtual display of its
# own (scripts/on-display), for tests that read what the display shows of
# their windows: on a shared display the window of a test running beside
# them may lie over theirs.
function(orvik_tests label)
  cmake_parse_arguments(ARG "OWN_DISPLAY" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # A folder whose library is not in the tree yet has nothing to test.
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      message(STATUS "tests/${label}: skipped, ${dep} is missing")
      return()
    endif()
  endforeach()
  orvik_unity_sources(test_${label} sources)
  add_executable(test_${label} ${sources})
  target_link_libraries(test_${label} PRIVATE orvik_test_support ${ARG_DEPS})
  if(ARG_OWN_DISPLAY)
    # ctest starts each test (and the listing of the tests) through it.
    set_property(TARGET test_${label} PROPERTY CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/on-display)
  endif()
  # Listing the tests when ctest starts keeps the slow sanitizer programs
  # from running once more in every build.
  gtest_discover_tests(test_${label}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${label} TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
