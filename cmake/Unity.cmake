# Compiling a few neighbouring files as one saves parsing the same headers
# for each of them, which is where most of a build's time goes. The batches
# include their files by paths from the repository root, so a batch reads
# the same in every clone and ccache (CCACHE_BASEDIR) hits across them.
# CMake's own UNITY_BUILD writes absolute paths, hence this.
option(ORVIK_UNITY "Compile the sources of each library and test program in batches" ON)
set(ORVIK_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per batch of a unity build")
# GCC reports a class with a base in an anonymous namespace when both stand
# in an included file, since in a header that base would differ between
# translation units. In a batch every source is an included file, and the
# tests' fixtures live in anonymous namespaces of their own sources.
if(ORVIK_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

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

# Replaces the list of sources in out_var by the batches of target.
function(orvik_unity_sources target out_var)
  set(sources ${${out_var}})
  if(NOT ORVIK_UNITY)
    return()
  endif()
  # Batches never span folders and are numbered within their folder, so
  # adding a file changes its folder's batches only.
  set(folders "")
  list(SORT sources)
  foreach(source IN LISTS sources)
    get_filename_component(source_folder ${source} DIRECTORY)
    list(APPEND folders ${source_folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(result "")
  foreach(folder IN LISTS folders)
    set(batch "")
    set(count 0)
    set(index 0)
    foreach(source IN LISTS sources)
      get_filename_component(source_folder ${source} DIRECTORY)
      if(NOT source_folder STREQUAL folder)
        continue()
      endif()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
      string(APPEND batch "#include \"${relative}\"\n")
      math(EXPR count "${count} + 1")
      if(count EQUAL ORVIK_UNITY_BATCH_SIZE)
        orvik_unity_write_batch()
      endif()
    endforeach()
    if(count GREATER 0)
      orvik_unity_write_batch()
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
