# Runs the busy world through the patched and the unpatched Box2D and fails unless both print the same.
foreach(build PATCHED DEBIAN)
  execute_process(COMMAND ${${build}} RESULT_VARIABLE result OUTPUT_VARIABLE out_${build}
    ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${${build}} failed (${result}): ${err}")
  endif()
endforeach()
message(STATUS "patched Box2D:  ${out_PATCHED}")
message(STATUS "Debian's Box2D: ${out_DEBIAN}")
if(NOT out_PATCHED STREQUAL out_DEBIAN)
  message(FATAL_ERROR "the patched Box2D steps the busy world differently from Debian's")
endif()
