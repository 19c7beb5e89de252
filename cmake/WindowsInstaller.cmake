# `cmake --build BUILD --target windows-installer` packs the finished VST3, the factory
# presets and their VST3 preset files into Vortiq-<version>-win64-setup.exe with Debian's NSIS
# (packaging/windows/installer.nsi.in).

find_program (MAKENSIS makensis REQUIRED)

include ("${CMAKE_CURRENT_LIST_DIR}/CopyrightText.cmake")

set (VORTIQ_INSTALLER_FILE "${PROJECT_BINARY_DIR}/Vortiq-${PROJECT_VERSION}-win64-setup.exe")
set (VORTIQ_LICENCE_FILE "${PROJECT_BINARY_DIR}/packaging/copyright")
# Windows wants four numbers in a file's version.
string (REPLACE "." ";" version_parts "${PROJECT_VERSION}.0.0.0")
list (SUBLIST version_parts 0 4 version_parts)
string (JOIN "." VORTIQ_VERSION_QUAD ${version_parts})

# The presets file by file, so that the uninstaller removes exactly what was installed and
# leaves the user's own presets beside them.
file (GLOB_RECURSE preset_files RELATIVE "${PROJECT_SOURCE_DIR}/presets" CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/presets/*")
list (SORT preset_files)
set (VORTIQ_PRESET_INSTALL_LINES "")
set (VORTIQ_PRESET_UNINSTALL_LINES "")
set (preset_folders "")
foreach (relative IN LISTS preset_files)
    get_filename_component (folder "${relative}" DIRECTORY)
    string (REPLACE "/" "\\" folder_native "${folder}")
    string (REPLACE "/" "\\" relative_native "${relative}")
    if (NOT folder IN_LIST preset_folders)
        list (APPEND preset_folders "${folder}")
        string (APPEND VORTIQ_PRESET_INSTALL_LINES "    SetOutPath \"\${PRESETS_DIR}\\${folder_native}\"\n")
    endif ()
    string (APPEND VORTIQ_PRESET_INSTALL_LINES "    File \"${PROJECT_SOURCE_DIR}/presets/${relative}\"\n")
    string (APPEND VORTIQ_PRESET_UNINSTALL_LINES "    Delete \"\${PRESETS_DIR}\\${relative_native}\"\n")
endforeach ()
list (REVERSE preset_folders)
foreach (folder IN LISTS preset_folders)
    string (REPLACE "/" "\\" folder_native "${folder}")
    string (APPEND VORTIQ_PRESET_UNINSTALL_LINES "    RMDir \"\${PRESETS_DIR}\\${folder_native}\"\n")
endforeach ()

# The VST3 preset files, in the one flat folder where Windows hosts' preset browsers look.
file (GLOB vst3_preset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/formats/vst3/presets/*.vstpreset")
list (SORT vst3_preset_files)
set (VORTIQ_VST3_PRESET_INSTALL_LINES "")
set (VORTIQ_VST3_PRESET_UNINSTALL_LINES "")
foreach (file IN LISTS vst3_preset_files)
    get_filename_component (name "${file}" NAME)
    string (APPEND VORTIQ_VST3_PRESET_INSTALL_LINES "    File \"${file}\"\n")
    string (APPEND VORTIQ_VST3_PRESET_UNINSTALL_LINES "    Delete \"\${VST3_PRESETS_DIR}\\${name}\"\n")
endforeach ()

configure_file ("${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in" "${PROJECT_BINARY_DIR}/packaging/installer.nsi" @ONLY)

add_custom_target (windows-installer
    # The bundle's folder is only known at generation time, so it comes as a define.
    COMMAND "${MAKENSIS}" -V2 -WX
        "-DVST3_BUNDLE=$<GENEX_EVAL:$<TARGET_PROPERTY:Vortiq_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
        "${PROJECT_BINARY_DIR}/packaging/installer.nsi"
    BYPRODUCTS "${VORTIQ_INSTALLER_FILE}"
    COMMENT "Packing ${VORTIQ_INSTALLER_FILE}"
    VERBATIM)
add_dependencies (windows-installer Vortiq_VST3)
