# What `cmake --install` (and so the Debian package) ships: the two plug-in bundles, the
# standalone app, the renderer, the factory presets and the copyright file. Every other target
# (generators, benchmarks, test hosts) is built but never installed.

# The plug-in reads its presets from a fixed place outside the prefix (see PluginSettings), so
# this is absolute; DESTDIR still applies.
set (VORTIQ_PRESETS_INSTALL_DIR "/opt/Halvane/Presets/Vortiq" CACHE PATH
    "Where the factory presets are installed: the plug-in's presets folder under its root folder")

# Folders as Debian expects them, whatever the umask of the user installing.
set (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Installing never builds: the package is made from a finished build.
set (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install (TARGETS Vortiq_VST3 LIBRARY DESTINATION "lib/vst3/Vortiq.vst3/Contents/${JUCE_TARGET_ARCHITECTURE}-linux")

install (TARGETS Vortiq_LV2 Vortiq_LV2_UI LIBRARY DESTINATION lib/lv2/Vortiq.lv2)
install (FILES ${VORTIQ_LV2_TTL_FILES} DESTINATION lib/lv2/Vortiq.lv2)

install (TARGETS vortiq-render RUNTIME DESTINATION bin)

# The app's artefact is called "Vortiq"; on PATH it goes by the lower-case name, like the renderer.
install (PROGRAMS "$<GENEX_EVAL:$<TARGET_PROPERTY:Vortiq_Standalone,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION bin RENAME vortiq)
# Renamed programs miss the strip that installed targets get.
install (CODE "
    if (CMAKE_INSTALL_DO_STRIP)
        execute_process (COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vortiq\" COMMAND_ERROR_IS_FATAL ANY)
    endif ()")

# Only the factory banks: the writable User and Settings folders are the user's to make.
install (DIRECTORY "${PROJECT_SOURCE_DIR}/presets/" DESTINATION "${VORTIQ_PRESETS_INSTALL_DIR}")

# Debian keeps the licence beside the documentation, one file per package.
include ("${CMAKE_CURRENT_LIST_DIR}/CopyrightText.cmake")
install (FILES "${PROJECT_BINARY_DIR}/packaging/copyright" DESTINATION share/doc/vortiq)
