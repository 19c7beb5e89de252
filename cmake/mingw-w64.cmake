# Cross-builds for 64-bit Windows with Debian's MinGW-w64 GCC (the posix thread model, which
# std::thread and std::mutex need).
#   -DVORTIQ_MINGW_DEPS=PREFIX  where scripts/build-mingw-deps.sh put libpng, libjpeg and expat
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set (CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set (CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects see only the cache variables named here.
list (APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTIQ_MINGW_DEPS)

set (CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VORTIQ_MINGW_DEPS})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# JUCE's CMake package is the host's (its juceaide is a Linux program that runs during the build).
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Debian keeps that package under the host's multiarch folder, which a Windows target never searches.
if (NOT JUCE_DIR)
    file (GLOB VORTIQ_HOST_JUCE_DIRS LIST_DIRECTORIES TRUE /usr/lib/*-linux-gnu/cmake/JUCE-*)
    if (VORTIQ_HOST_JUCE_DIRS)
        list (GET VORTIQ_HOST_JUCE_DIRS 0 VORTIQ_HOST_JUCE_DIR)
        set (JUCE_DIR "${VORTIQ_HOST_JUCE_DIR}" CACHE PATH "The host's JUCE CMake package")
    endif ()
endif ()

# Everything that is not part of Windows goes into each binary: the GCC and C++ runtimes,
# winpthread and zlib. With -static the linker takes the static archive wherever there is one,
# so a bare "-lz" no longer finds zlib's import library.
set (CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# pkg-config finds the MinGW libraries only, never the host's.
set (ENV{PKG_CONFIG_LIBDIR} "${VORTIQ_MINGW_DEPS}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set (ENV{PKG_CONFIG_PATH} "")
