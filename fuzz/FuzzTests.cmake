# Builds the libFuzzer targets with clang in a build of their own and runs each for a bounded
# time as part of ctest.

option (VORTIQ_BUILD_FUZZERS "Build the libFuzzer targets with clang and run them in ctest" ON)
set (VORTIQ_FUZZ_SECONDS 20 CACHE STRING "How long ctest runs each fuzz target")

find_program (VORTIQ_CLANGXX clang++)
find_program (VORTIQ_CLANG clang)

if (VORTIQ_BUILD_FUZZERS AND (NOT VORTIQ_CLANGXX OR NOT VORTIQ_CLANG))
    message (WARNING "clang not found: the fuzz targets are not built (scripts/install-dependencies.sh installs it)")
elseif (VORTIQ_BUILD_FUZZERS)
    include (ExternalProject)

    set (fuzz_dir "${PROJECT_SOURCE_DIR}/fuzz")
    set (fuzz_build_dir "${PROJECT_BINARY_DIR}/fuzz")

    ExternalProject_Add (vortiq-fuzzers
        SOURCE_DIR "${fuzz_dir}"
        BINARY_DIR "${fuzz_build_dir}"
        CMAKE_ARGS
            -DCMAKE_C_COMPILER=${VORTIQ_CLANG}
            -DCMAKE_CXX_COMPILER=${VORTIQ_CLANGXX}
            -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
            -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)

    foreach (target state_blob preset_file settings_file lv2_state standalone_settings audio_file)
        string (REGEX REPLACE "_.*" "" seeds "${target}")
        add_test (NAME fuzz.${target}
            COMMAND "${fuzz_dir}/run-fuzzer.sh" "${fuzz_build_dir}/fuzz_${target}" "${fuzz_dir}/corpus/${seeds}"
                    "${fuzz_build_dir}/runs/${target}" ${VORTIQ_FUZZ_SECONDS})
        set_tests_properties (fuzz.${target} PROPERTIES TIMEOUT 60 LABELS fuzz)
    endforeach ()

    # The news feed's targets, each with its own seeds.
    foreach (target news_json news_cache lv2_control vst3_preset)
        string (REPLACE "_" "-" seeds "${target}")
        add_test (NAME fuzz.${target}
            COMMAND "${fuzz_dir}/run-fuzzer.sh" "${fuzz_build_dir}/fuzz_${target}" "${fuzz_dir}/corpus/${seeds}"
                    "${fuzz_build_dir}/runs/${target}" ${VORTIQ_FUZZ_SECONDS})
        set_tests_properties (fuzz.${target} PROPERTIES TIMEOUT 60 LABELS fuzz)
    endforeach ()
endif ()
