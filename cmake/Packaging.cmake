# `cpack -G DEB` in the build folder turns what cmake/Install.cmake installs into
# vortiq_<version>_<arch>.deb.

# `make package` packs the finished build instead of building everything first.
set (CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY TRUE)

set (CPACK_PACKAGE_NAME "vortiq")
set (CPACK_PACKAGE_VENDOR "Halvane")
set (CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set (CPACK_PACKAGE_CONTACT "Halvane <packages@halvane.example>")
set (CPACK_PACKAGE_DESCRIPTION_SUMMARY "analog-modelled phaser plug-in (VST3, LV2, standalone)")
# Debian shows the long description as it is, so it is wrapped here.
set (CPACK_PACKAGE_DESCRIPTION
    "Vortiq is an analog-modelled phaser in the form of a small stomp box: four
modulated all-pass stages with a diode-clipped feedback path, a Vintage
voicing without feedback, tempo sync and an oversampled HQ mode.

This package holds the VST3 plug-in, the LV2 plug-in with its X11 user
interface, the standalone application (vortiq), the command-line renderer
vortiq-render and the factory presets, in ${VORTIQ_PRESETS_INSTALL_DIR}.")
set (CPACK_PACKAGE_HOMEPAGE_URL "${VORTIQ_HOMEPAGE}")
set (CPACK_STRIP_FILES TRUE)

set (CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set (CPACK_DEBIAN_PACKAGE_SECTION "sound")
set (CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set (CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set (CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees linked libraries only; the window system's are opened at run time.
set (CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
# The standalone app opens JACK at run time when it is there.
set (CPACK_DEBIAN_PACKAGE_SUGGESTS "libjack-jackd2-0 | libjack0")

set (CPACK_GENERATOR "DEB")
include (CPack)
