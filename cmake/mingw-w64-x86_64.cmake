# Cross-compiling the toolkit-free core and the command-line tools for 64-bit Windows with MinGW-w64
# (Debian's g++-mingw-w64-x86-64-posix: the posix thread model, which std::thread needs).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DRV_MINGW_PREFIX=<prefix of GoogleTest and libsodium> -DRV_BUILD_SHELLS=OFF -DRV_BUILD_BENCH=OFF
# tools/windows-check.sh does all of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RV_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and from RV_MINGW_PREFIX, where the libraries
# Debian ships only as source (GoogleTest, libsodium) are installed once built; programs such as
# gzip still come from the build machine.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RV_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${RV_MINGW_TRIPLET} ${RV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks in the same two places only, never at the build machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${RV_MINGW_PREFIX}/lib/pkgconfig:/usr/${RV_MINGW_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The programs carry the C++ and thread runtimes inside them, so they start from any folder without
# the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run through Wine (gtest_discover_tests and add_test use this emulator).
find_program(RV_WINE NAMES wine64 wine)
if(RV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RV_WINE})
endif()
