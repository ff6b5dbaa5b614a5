# Compiling a few neighbouring files as one saves parsing the same headers
# for each of them, which is where most of a build's time goes. The batches
# include their files by paths from the repository root, so a batch reads
# the same in every clone and ccache (CCACHE_BASEDIR) hits across them.
# CMake's own UNITY_BUILD writes absolute paths, hence this. A file that
# cannot share its batch is kept apart with orvik_unity_exclude below.
option(ORVIK_UNITY "Compile the sources of each library and test program in batches" ON)
set(ORVIK_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per batch of a unity build")
# GCC reports a class with a base in an anonymous namespace when both stand
# in an included file, since in a header that base would differ between
# translation units. In a batch every source is an included file, and the
# tests' fixtures live in anonymous namespaces of their own sources.
if(ORVIK_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Sources set apart from the batches (regular expressions on their paths).
set_property(GLOBAL PROPERTY ORVIK_UNITY_EXCLUDED "")

function(orvik_unity_exclude)
  set_property(GLOBAL APPEND PROPERTY ORVIK_UNITY_EXCLUDED ${ARGN})
endfunction()

# Writes the batch collected in orvik_unity_sources (a macro: it works on
# that function's variables).
macro(orvik_unity_write_batch)
  file(RELATIVE_PATH batch_name ${PROJECT_SOURCE_DIR} ${folder})
  string(REPLACE "/" "_" batch_name "${batch_name}")
  set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}/${batch_name}_${index}.cpp)
  # Written only when it changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${batch_file} CONTENT "${batch}" @ONLY)
  list(APPEND result ${batch_file})
  set(batch "")
  set(count 0)
  math(EXPR index "${index} + 1")
endmacro()

# Replaces the list in out_var by the batches of target's sources, plus the
# sources that stay apart.
function(orvik_unity_sources target out_var)
  set(sources ${${out_var}})
  if(NOT ORVIK_UNITY)
    return()
  endif()
  get_property(excluded GLOBAL PROPERTY ORVIK_UNITY_EXCLUDED)
  list(SORT sources)
  set(apart "")
  set(batched "")
  foreach(source IN LISTS sources)
    set(keep_apart FALSE)
    foreach(pattern IN LISTS excluded)
      if(source MATCHES "${pattern}")
        set(keep_apart TRUE)
      endif()
    endforeach()
    if(keep_apart)
      list(APPEND apart ${source})
    else()
      list(APPEND batched ${source})
    endif()
  endforeach()
  # Batches never span folders and are numbered within their folder, so
  # adding a file changes its folder's batches only.
  set(result ${apart})
  set(batch "")
  set(count 0)
  set(index 0)
  set(folder "")
  foreach(source IN LISTS batched)
    get_filename_component(source_folder ${source} DIRECTORY)
    if(count EQUAL ORVIK_UNITY_BATCH_SIZE OR (count GREATER 0 AND NOT source_folder STREQUAL folder))
      orvik_unity_write_batch()
    endif()
    if(NOT source_folder STREQUAL folder)
      set(index 0)
    endif()
    set(folder ${source_folder})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count GREATER 0)
    orvik_unity_write_batch()
  endif()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
