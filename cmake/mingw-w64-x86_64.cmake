# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads: std::thread and
# std::mutex need them, and Qt is built the same way).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FUDENA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FUDENA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FUDENA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FUDENA_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Libraries and packages come from the mingw sysroot and the prefixes given in
# CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH (the cached Qt and libjpeg builds), never from the
# build machine; programs (moc, rcc, nasm) come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${FUDENA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Running the built programs (test discovery, try_run) goes through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Hardened as on Linux: the stack protector in every function with a local array (its runtime,
# libssp-0.dll, comes with the compiler and ships beside the program), and images that the
# loader may place anywhere in the 64-bit address space and whose data never executes.
#
# The same bytes from every build of the same source, wherever it lies and whenever it is built:
# the folders of the source and of the build leave no trace in the objects (debug information,
# __FILE__), and the linker writes no time stamp into the images' headers.
set(fudena_reproducible
    "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong ${fudena_reproducible}")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong ${fudena_reproducible}")
# nasm stamps each object with the time it ran and names the source by its full path; the
# objects go into libjpeg-turbo's static library and from there into the program.
set(CMAKE_ASM_NASM_FLAGS_INIT "--reproducible")
# ld lists the DLLs in an image's import table in the order of the paths of their import
# libraries, and Qt's lie in the dependency cache, which may be anywhere: under /root it comes
# before mingw's in /usr, under /work after. Named from the build folder, mingw's own folders
# (the compiler's, in its order, so the same files are found) begin with "../" and come before
# any absolute path, wherever the build and the cache lie.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-search-dirs OUTPUT_VARIABLE fudena_search_dirs)
string(REGEX MATCH "libraries: =([^\n]*)" fudena_search_dirs "${fudena_search_dirs}")
string(REPLACE ":" ";" fudena_search_dirs "${CMAKE_MATCH_1}")
file(REAL_PATH "${CMAKE_BINARY_DIR}" fudena_link_dir)
set(fudena_mingw_libs "")
foreach(dir IN LISTS fudena_search_dirs)
  if(IS_DIRECTORY "${dir}")
    file(REAL_PATH "${dir}" dir)
    file(RELATIVE_PATH dir "${fudena_link_dir}" "${dir}")
    string(APPEND fudena_mingw_libs " -L${dir}")
  endif()
endforeach()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT
      "-fstack-protector-strong -Wl,--dynamicbase,--nxcompat,--high-entropy-va,--no-insert-timestamp${fudena_mingw_libs}")
endforeach()
