# The browser build's libraries and page, for emcmake (tools/build-web.sh sets RAGBOX_WEB_PREFIX to the
# prefix where it installed static builds of SDL2, Box2D, SDL2_image, SDL2_mixer, freetype and SDL2_ttf).

set(RAGBOX_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT RAGBOX_WEB_PREFIX)
  message(FATAL_ERROR "RAGBOX_WEB_PREFIX is not set: build for the browser with tools/build-web.sh")
endif()

# The game throws and catches (broken data, bad scripts): the browser build catches exceptions too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The game compiled for size: 0.18 MB less WebAssembly than -O3, and the same frame rate at a phone's size
# (the drawing takes the time there, and Box2D, which steps every frame, is built with -O3 in the prefix).
add_compile_options(-Os)

# Each library by its full path: a bare -lSDL2_mixer makes emcc fetch its own port instead.
set(prefix_lib "${RAGBOX_WEB_PREFIX}/lib")
add_library(ragbox_web_libraries INTERFACE)
target_include_directories(ragbox_web_libraries SYSTEM INTERFACE "${RAGBOX_WEB_PREFIX}/include"
  "${RAGBOX_WEB_PREFIX}/include/SDL2")
target_link_libraries(ragbox_web_libraries INTERFACE
  "${prefix_lib}/libSDL2_ttf.a" "${prefix_lib}/libfreetype.a" "${prefix_lib}/libSDL2_mixer.a"
  "${prefix_lib}/libSDL2_image.a" "${prefix_lib}/libbox2d.a" "${prefix_lib}/libSDL2.a")

# The assets as the page ships them (tools/web_assets.py): sounds in Ogg Vorbis, JSON without indents, the
# font cut down to the letters the game writes. Packed again whenever an asset or the packer changes. The
# packer is Debian's python3, with Debian's fontTools.
find_program(RAGBOX_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(RAGBOX_OGGENC oggenc REQUIRED)

# Makes a target the page: ragbox.html with its .js, .wasm and the packed assets (.data).
function(ragbox_web_page target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/web/page_bridge.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set(packed ${CMAKE_BINARY_DIR}/web-assets)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  add_custom_command(OUTPUT ${packed}.stamp
    COMMAND ${RAGBOX_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_assets.py ${CMAKE_SOURCE_DIR}/assets ${font}
      ${packed}
    COMMAND ${CMAKE_COMMAND} -E touch ${packed}.stamp
    DEPENDS ${asset_files} ${CMAKE_SOURCE_DIR}/tools/web_assets.py
    COMMENT "Packing the assets for the page")
  add_custom_target(${target}_assets DEPENDS ${packed}.stamp)
  add_dependencies(${target} ${target}_assets)
  target_link_options(${target} PRIVATE
    # The linker's own optimiser (binaryen) for size as well: 90 KB less WebAssembly than -O3.
    "-Oz"
    "-sALLOW_MEMORY_GROWTH=1"
    # A page in a browser only: no code for node or workers.
    "-sENVIRONMENT=web"
    "-sFETCH=1"
    "-sFORCE_FILESYSTEM=1"
    "-sMAX_WEBGL_VERSION=2"
    # Debian's emcc fails minifying the page above -O0.
    "-sMINIFY_HTML=0"
    # SDL's audio resumes the browser's audio on the first touch through these; their names start with a
    # dollar sign, which the build tools would escape, so the list is read from a file.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json"
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_ragbox_dump\",\"_ragbox_frame_count\",\"_ragbox_script\",\"_ragbox_record\"]"
    "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"ccall\",\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
    "--preload-file=${packed}@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
    ${packed}.stamp)
  # The manifest, the icons and the service worker that keeps the page playable offline.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPAGE_DIR=$<TARGET_FILE_DIR:${target}>
            -P ${CMAKE_SOURCE_DIR}/cmake/web-page-files.cmake
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
    ${CMAKE_SOURCE_DIR}/web/service-worker.js)
endfunction()
