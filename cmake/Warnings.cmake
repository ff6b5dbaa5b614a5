# Warnings are errors everywhere in our own code.
add_compile_options(-Wall -Wextra -Werror)
# GCC 12 reports false -Wrestrict and -Wstringop-overflow hits inside
# libstdc++'s std::string when it inlines aggressively (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict -Wno-stringop-overflow)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # libstdc++ 12's own stable_partition calls its deprecated
  # get_temporary_buffer, which clang reports at our call sites.
  add_compile_options(-Wno-deprecated-declarations)
  # Geometry is written {x, y, w, h} without the inner braces of its point
  # and size, which the standard allows; the tag warning concerns another
  # platform's ABI only.
  add_compile_options(-Wno-missing-braces -Wno-mismatched-tags)
endif()
