# cmake -DROOT=<runtime asset tree> -DMANIFEST=<file> -P prune_assets.cmake
# Removes the files of the runtime asset tree that the build no longer makes
# (their source was deleted or renamed), so a stale copy never stands in for an
# asset that a clean build would not have. MANIFEST lists, one per line, the
# paths relative to ROOT that the build makes.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${ROOT}")
  return()
endif()
file(STRINGS "${MANIFEST}" expected)
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
foreach(rel IN LISTS present)
  if(NOT rel IN_LIST expected)
    message(STATUS "Removing stale asset ${rel}")
    file(REMOVE "${ROOT}/${rel}")
  endif()
endforeach()
