# The WebAssembly build (the web preset: Debian's emscripten): both
# programs as a static site (web/), and the tests as programs for node.
#
# Included by the top-level CMakeLists.txt after the warning options and
# before the targets.

# The window backend is SDL's; this build has its own (platform/web).
set(PLATFORM_SDL OFF CACHE BOOL "Build the SDL2 window backend" FORCE)

# Halt leaves a program by an exception, so exceptions are on everywhere
# (emscripten ignores them by default). -fwasm-exceptions would be smaller,
# but this emscripten's optimiser fails on it together with Asyncify.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# clang counts -Wsign-conversion among -Wconversion (GCC does not for C++):
# the code indexes its fixed tables with int throughout, so that warning
# stays off here as it is in the native build.
# The tests also turn off a GCC-only warning, which clang does not know.
if(STRICT_WARNINGS)
  add_compile_options(-Wno-sign-conversion -Wno-unknown-warning-option)
endif()

# emcc runs its JavaScript optimiser with node, which finds Debian's acorn
# only through NODE_PATH.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Every program but the web pages runs under node with the machine's own
# files (the tests read seeds and write pictures); a page's program (the
# WEB_PAGE target property) runs in the browser.
add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:WEB_PAGE>>>:-sNODERAWFS=1>
                 $<$<NOT:$<BOOL:$<TARGET_PROPERTY:WEB_PAGE>>>:-sEXIT_RUNTIME=1>)

# GoogleTest from Debian's sources (libgtest-dev), built with emcc.
macro(web_googletest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Its own project names them GTest::gtest and GTest::gtest_main, as
  # the installed package does.
endmacro()
