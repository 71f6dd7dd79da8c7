# Debian's hardening for the optimised builds, the packaged one among them: checked string and
# memory calls (fortify needs optimisation to see the sizes) and relocations read-only and bound
# at start. The sanitizer and fuzzer builds keep their own instrumentation instead.
if(NOT VARNOK_SANITIZE AND NOT VARNOK_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    # -U first: a compiler that defines its own level would otherwise warn of the redefinition.
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    add_link_options(LINKER:-z,relro,-z,now)
endif()
