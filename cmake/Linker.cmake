# The sanitizer build's test programs are large; lld links them in a
# fraction of the time the default linker takes. The fuzz configuration
# links with clang's own choice.
find_program(ORVIK_LLD ld.lld)
if(ORVIK_LLD AND NOT ORVIK_FUZZ)
  add_link_options(-fuse-ld=lld)
endif()
