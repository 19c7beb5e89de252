# Regenerates the factory presets into a scratch folder and fails unless the repo's presets
# folder holds exactly the same files, byte for byte.
# cmake -DGENERATOR=... -DPRESETS=... -DWORK=... -P CompareWithGenerator.cmake

file (REMOVE_RECURSE "${WORK}")
execute_process (COMMAND "${GENERATOR}" "${WORK}" RESULT_VARIABLE result OUTPUT_QUIET)
if (NOT result EQUAL 0)
    message (FATAL_ERROR "vortiq-make-presets failed: ${result}")
endif ()

file (GLOB_RECURSE generated RELATIVE "${WORK}" "${WORK}/*")
file (GLOB_RECURSE kept RELATIVE "${PRESETS}" "${PRESETS}/*")
list (SORT generated)
list (SORT kept)

if (NOT generated STREQUAL kept)
    message (FATAL_ERROR "presets/ differs from the generator's output; run vortiq-make-presets presets\n"
                        "generated: ${generated}\nin the repo: ${kept}")
endif ()

foreach (name IN LISTS generated)
    execute_process (COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${PRESETS}/${name}" RESULT_VARIABLE different)
    if (different)
        message (FATAL_ERROR "${name} differs from the generator's output; run vortiq-make-presets presets")
    endif ()
endforeach ()
