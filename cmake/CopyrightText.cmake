# One licence text for the Debian package and the Windows installer: the fonts' licences
# appended to the product's own notice, written to packaging/copyright in the build folder.
set (copyright_parts
    "${PROJECT_SOURCE_DIR}/packaging/copyright"
    "${PROJECT_SOURCE_DIR}/resources/licences/PTSans-copyright.txt"
    "${PROJECT_SOURCE_DIR}/resources/licences/FontAwesome-copyright.txt")
set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright_parts})
set (copyright_text "")
foreach (part IN LISTS copyright_parts)
    file (READ "${part}" part_text)
    get_filename_component (part_name "${part}" NAME)
    if (NOT copyright_text STREQUAL "")
        string (APPEND copyright_text "\n---- ${part_name} ----\n\n")
    endif ()
    string (APPEND copyright_text "${part_text}")
endforeach ()
file (WRITE "${PROJECT_BINARY_DIR}/packaging/copyright" "${copyright_text}")
