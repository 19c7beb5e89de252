# Debian's JUCE decodes PNG and JPEG through the system's libpng and libjpeg, which JUCE's CMake
# links on Linux only; for Windows they come from scripts/build-mingw-deps.sh, static.
pkg_check_modules (WINDOWS_IMAGE_LIBRARIES REQUIRED IMPORTED_TARGET libpng libjpeg)
# libpng needs zlib after it on the static link line.
target_link_libraries (Vortiq PRIVATE PkgConfig::WINDOWS_IMAGE_LIBRARIES z)

# Windows' own headers define a global "boolean" of another size than libjpeg's, which JUCE
# includes inside a namespace of its own; the shim settles on libjpeg's (see jpeglib.h there).
target_include_directories (Vortiq SYSTEM BEFORE PRIVATE "${CMAKE_CURRENT_LIST_DIR}/windows/jpeg-shim")

# JUCE announces with a #warning that under MinGW it draws text through GDI instead of
# DirectWrite; the README's Windows section says what that means for the pedal.
set_source_files_properties ("${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp" TARGET_DIRECTORY Vortiq
    PROPERTIES COMPILE_OPTIONS "-Wno-cpp;-Wno-pedantic")

# expat's header asks for its DLL unless told the library is static.
target_compile_definitions (Vortiq PRIVATE XML_STATIC)
