# Run by cpack on the staged package before it is packed (CPACK_PRE_BUILD_SCRIPTS): what Debian's
# packaging helpers would do. The manual pages and the larger guides are compressed, the changelog
# added, the guides for developers left out and the binaries rid of sections no one reads.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(NOT EXISTS ${root}${CPACK_PACKAGING_INSTALL_PREFIX})
    message(FATAL_ERROR "finish-package: no staged files in ${root}")
endif()
set(usr ${root}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/varnok)

function(compress file)
    # -n: no name or time stamp in the header, so the same file packs to the same bytes.
    execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "finish-package: gzip ${file} failed")
    endif()
endfunction()

file(REMOVE ${doc}/docs/ARCHITECTURE.md ${doc}/docs/BENCHMARKS.md)
file(COPY_FILE ${CPACK_VARNOK_CHANGELOG} ${doc}/changelog)
compress(${doc}/changelog)
file(GLOB pages ${usr}/share/man/man*/*.[0-9])
foreach(page ${pages})
    compress(${page})
endforeach()
# Debian's rule: documentation over 4 kB is compressed; pictures already are.
file(GLOB_RECURSE docs ${doc}/*.md ${doc}/*.keys)
foreach(file ${docs})
    file(SIZE ${file} size)
    if(size GREATER 4096)
        compress(${file})
    endif()
endforeach()
file(GLOB programs ${usr}/bin/*)
file(GLOB_RECURSE modules ${usr}/lib/*.so)
list(APPEND programs ${modules})
foreach(program ${programs})
    execute_process(COMMAND ${CPACK_VARNOK_OBJCOPY} --remove-section=.comment
                            --remove-section=.note ${program} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "finish-package: objcopy ${program} failed")
    endif()
endforeach()
