# Warnings are errors everywhere in our own code.
add_compile_options(-Wall -Wextra -Werror)
# GCC 12 reports false -Wrestrict and -Wstringop-overflow hits inside
# libstdc++'s std::string when it inlines aggressively (GCC bug 105329).
add_compile_options(-Wno-restrict -Wno-stringop-overflow)
