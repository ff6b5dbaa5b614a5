# What keeps a cold build short: ccache across clones, precompiled headers
# per library, and a fast linker.

option(ORVIK_PCH "Precompile the headers every file of a library uses" ON)

# A precompiled header is only cached when ccache may ignore the time macros
# and the header's defines, and may trust a .gch made moments before.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(ORVIK_CCACHE ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ORVIK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVIK_CCACHE})
endif()

# The sanitizer build's test programs are large; lld links them in a
# fraction of the time the default linker takes.
find_program(ORVIK_LLD ld.lld)
if(ORVIK_LLD AND NOT ORVIK_FUZZ)
  add_link_options(-fuse-ld=lld)
endif()

# The standard headers nearly every file includes.
set(ORVIK_PCH_STANDARD
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <functional>
  <map> <memory> <mutex> <optional> <set> <string> <string_view>
  <unordered_map> <utility> <variant> <vector>)
# Ours, by the lowest library each belongs to: a library precompiles the
# headers of the libraries it builds on. Written with angle brackets so the
# precompiled header reads the same in every clone and ccache shares it.
set(ORVIK_PCH_orvik_platform_foundation <platform/foundation/Value.h>)
set(ORVIK_PCH_orvik_platform_ui <platform/ui/UIView.h> <platform/ui/UILabel.h>
  <platform/ui/UIImage.h> <platform/ui/UIButton.h>)
set(ORVIK_PCH_orvik_foundation <foundation/Model/ModelBase.h>
  <foundation/Protocol/RequestBase.h>)
set(ORVIK_PCH_GTest::gtest <gtest/gtest.h>)

# Whether target builds on dependency, directly or through other libraries.
function(orvik_builds_on target dependency result)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current STREQUAL dependency)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

function(orvik_precompile target)
  # The fuzz configuration (clang) keeps plain compiles.
  if(NOT ORVIK_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(headers ${ORVIK_PCH_STANDARD})
  foreach(library orvik_platform_foundation orvik_platform_ui orvik_foundation GTest::gtest)
    orvik_builds_on(${target} ${library} uses)
    if(uses)
      list(APPEND headers ${ORVIK_PCH_${library}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
