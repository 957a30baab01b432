# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# cmake -DPAGE=<folder> -DSOURCES=<files> -DCOPIES=<file=name...> -DWORKER=<template> -P page.cmake
# Copies the page's files into PAGE beside the program, and writes the service worker that keeps
# them, named after their contents.
foreach(source IN LISTS SOURCES)
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${PAGE}/${name} COPYONLY)
endforeach()
foreach(copy IN LISTS COPIES)
  string(REGEX REPLACE "=[^=]*$" "" source "${copy}")
  string(REGEX REPLACE "^.*=" "" name "${copy}")
  configure_file(${source} ${PAGE}/${name} COPYONLY)
endforeach()

file(GLOB names LIST_DIRECTORIES false RELATIVE ${PAGE} ${PAGE}/*)
# The worker itself, and what the page says of its contents and terms, which is read off the
# finished page afterwards (packaging/notices.py web) and is no part of the program offline.
list(REMOVE_ITEM names service-worker.js THIRD-PARTY-NOTICES.txt fudena.cdx.json LICENSE.txt)
list(SORT names)
set(contents "")
set(listed "'./'")
foreach(name IN LISTS names)
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 FUDENA_PAGE_HASH "${contents}")
string(SUBSTRING ${FUDENA_PAGE_HASH} 0 16 FUDENA_PAGE_HASH)
set(FUDENA_PAGE_FILES "${listed}")
configure_file(${WORKER} ${PAGE}/service-worker.js @ONLY)
