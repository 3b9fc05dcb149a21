# The desktop build's Box2D: Debian's source package of Box2D 2.4.1 with our patch (cmake/box2d/), built
# as a static library. The source package is fetched once with `apt-get source` into the build folder
# (tools/install-deps.sh gives apt the deb-src entry and dpkg-dev it needs) and kept there, so configuring
# again needs no network. RAGBOX_BOX2D_SOURCES names an unpacked package to use instead.

set(RAGBOX_BOX2D_SOURCES "" CACHE PATH "Unpacked Debian source package of Box2D 2.4.1 (fetched when empty)")
set(box2d_sources "${RAGBOX_BOX2D_SOURCES}")
if(NOT box2d_sources)
  set(cache "${CMAKE_BINARY_DIR}/box2d-source")
  set(box2d_sources "${cache}/box2d-2.4.1")
  if(NOT EXISTS "${cache}/.fetched")
    message(STATUS "Fetching Box2D's Debian source package into ${cache}")
    file(REMOVE_RECURSE "${cache}")
    file(MAKE_DIRECTORY "${cache}")
    execute_process(COMMAND apt-get source --only-source box2d WORKING_DIRECTORY "${cache}"
      RESULT_VARIABLE fetch_result OUTPUT_VARIABLE fetch_output ERROR_VARIABLE fetch_output)
    if(NOT fetch_result EQUAL 0 OR NOT EXISTS "${box2d_sources}/src/dynamics/b2_world.cpp")
      message(FATAL_ERROR "Box2D's Debian source package (2.4.1) could not be fetched into ${cache}; "
        "tools/install-deps.sh installs dpkg-dev and gives apt a deb-src entry:\n${fetch_output}")
    endif()
    file(TOUCH "${cache}/.fetched")
  endif()
endif()
set(BOX2D_SOURCES "${box2d_sources}" CACHE PATH "" FORCE)
add_subdirectory("${CMAKE_SOURCE_DIR}/cmake/box2d" "${CMAKE_BINARY_DIR}/box2d")
