# Regenerates the factory presets into a scratch folder and fails unless the repo holds exactly
# the same files, byte for byte: PART "hvp" is the preset files' tree, "lv2" the LV2 bundle's
# presets, "vst3" the VST3 preset files.
# cmake -DGENERATOR=... -DPART=hvp|lv2|vst3 -DKEPT=... -DWORK=... -P CompareWithGenerator.cmake

set (regenerate "run vortiq-make-presets presets formats/lv2/presets formats/vst3/presets")

file (REMOVE_RECURSE "${WORK}")
execute_process (COMMAND "${GENERATOR}" "${WORK}/hvp" "${WORK}/lv2" "${WORK}/vst3" RESULT_VARIABLE result OUTPUT_QUIET)
if (NOT result EQUAL 0)
    message (FATAL_ERROR "vortiq-make-presets failed: ${result}")
endif ()

set (fresh "${WORK}/${PART}")
file (GLOB_RECURSE generated RELATIVE "${fresh}" "${fresh}/*")
file (GLOB_RECURSE kept RELATIVE "${KEPT}" "${KEPT}/*")
list (SORT generated)
list (SORT kept)

if (NOT generated STREQUAL kept)
    message (FATAL_ERROR "${KEPT} differs from the generator's output; ${regenerate}\n"
                        "generated: ${generated}\nin the repo: ${kept}")
endif ()

foreach (name IN LISTS generated)
    execute_process (COMMAND "${CMAKE_COMMAND}" -E compare_files "${fresh}/${name}" "${KEPT}/${name}" RESULT_VARIABLE different)
    if (different)
        message (FATAL_ERROR "${name} differs from the generator's output; ${regenerate}")
    endif ()
endforeach ()
