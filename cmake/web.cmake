# The wasm builds of tools/build-web.sh: the library and the front ends, nothing else. The
# generated sources come from the tools of a native build, in VARNOK_GENERATED_DIR.
if(NOT VARNOK_GENERATED_DIR)
    message(FATAL_ERROR "VARNOK_GENERATED_DIR must name a native build's generated/ directory")
endif()
# Exceptions carry the editor's failures; they are off by default in emscripten.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(VARNOK_GENERATED_SOURCES
    ${VARNOK_GENERATED_DIR}/text_font.cpp
    ${VARNOK_GENERATED_DIR}/shipped_glyph_files.cpp
    ${VARNOK_GENERATED_DIR}/palette_names.cpp)
# The page's instrumentation list is computed from a disassembly of its link.
find_program(VARNOK_WASM_DIS wasm-dis REQUIRED)
add_subdirectory(src)
