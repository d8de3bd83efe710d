# Cross build for the browser with Debian's emscripten (scripts/install-cross-deps.sh web); the
# tests run under node.
# node 20 rejects the --experimental-wasm-threads that emscripten's default emulator passes, and
# runs the output only without its experimental fetch, which would load the module by URL.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE STRING "" FORCE)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# An optimised link runs emscripten's JavaScript tools, which find acorn only through NODE_PATH;
# EMSDK_PYTHON spares emcc the search for a Python, half of its start-up.
set(emscripten_env env NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3)
set(CMAKE_CXX_COMPILER_LAUNCHER ${emscripten_env})
set(CMAKE_C_COMPILER_LAUNCHER ${emscripten_env})
set(CMAKE_CXX_LINKER_LAUNCHER ${emscripten_env})
set(CMAKE_C_LINKER_LAUNCHER ${emscripten_env})

# The handlers' errors are C++ exceptions caught by the editor: emscripten disables catching
# unless both the compile and the link ask for it. The sampler's four-lane vectors become
# WebAssembly's 128-bit SIMD (Chrome 91, Firefox 89, Safari 16.4 and later) rather than scalars:
# the plot at 201 points and order 50 a third faster in Chromium (make bench-web), same pixels.
# WASM_SIMD=OFF builds without them, for the browsers that lack SIMD (the page picks that module).
if(DEFINED WASM_SIMD AND NOT WASM_SIMD)
  set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
else()
  set(CMAKE_CXX_FLAGS_INIT "-fexceptions -msimd128")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# GoogleTest from Debian's source, built here, as for MinGW-w64.
set(GTEST_SOURCE_DIR /usr/src/googletest)
