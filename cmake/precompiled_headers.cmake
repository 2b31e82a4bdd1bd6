# Precompiled headers: the standard library, json, glm and fmt headers that most sources read, plus
# GoogleTest for the test programs. Two shared headers are built once per configuration and every
# library, program and test reuses one of them. They are on for unoptimised builds only: at -O2, GCC 12
# inlines differently with a precompiled header and then reports false array-bounds overflows inside
# std::string. STILLSHOT_PCH=OFF also checks that each file includes what it uses.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(stillshot_pch_default ON)
else()
    set(stillshot_pch_default OFF)
endif()
option(STILLSHOT_PCH "Precompile the widely used library headers" ${stillshot_pch_default})

set(STILLSHOT_PCH_HEADERS
    <algorithm>
    <array>
    <chrono>
    <cmath>
    <cstdint>
    <filesystem>
    <functional>
    <map>
    <memory>
    <optional>
    <string>
    <string_view>
    <unordered_map>
    <utility>
    <vector>
    <fmt/format.h>
    <glm/glm.hpp>
    <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>
)

# Defines the two precompiled-header holders. They link what the headers need, so their flags match
# the targets that reuse them (GCC refuses a header precompiled with other macros or options).
function(stillshot_define_pch)
    if(NOT STILLSHOT_PCH)
        return()
    endif()
    set(source "${CMAKE_BINARY_DIR}/pch/pch.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Holds the shared precompiled headers.\n")
    add_library(stillshot_pch STATIC "${source}")
    target_link_libraries(stillshot_pch PRIVATE engine_core nlohmann_json::nlohmann_json)
    target_precompile_headers(stillshot_pch PRIVATE ${STILLSHOT_PCH_HEADERS})

    add_library(stillshot_test_pch STATIC "${source}")
    target_link_libraries(stillshot_test_pch PRIVATE engine_core nlohmann_json::nlohmann_json GTest::gmock)
    target_precompile_headers(stillshot_test_pch PRIVATE ${STILLSHOT_PCH_HEADERS} <gtest/gtest.h>
                              <gmock/gmock.h>)
endfunction()

# Sets `out` to TRUE when something `target` links (directly or through other targets) brings
# feature macros such as _DEFAULT_SOURCE or -pthread: they change what the system headers declare, so
# GCC will not use a header precompiled without them.
function(stillshot_brings_feature_macros target out)
    set(pending ${target})
    set(seen)
    set(found FALSE)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen)
            continue()
        endif()
        if(NOT TARGET ${current})
            # pkg-config targets are visible only in the folder that made them; the flags they carry
            # stay in the cache.
            if(current MATCHES "^PkgConfig::(.+)$")
                foreach(flag IN LISTS ${CMAKE_MATCH_1}_CFLAGS_OTHER)
                    if(flag MATCHES "^-D_[A-Z]" OR flag STREQUAL "-pthread")
                        set(found TRUE)
                    endif()
                endforeach()
            endif()
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            list(APPEND pending ${aliased})
            continue()
        endif()
        set(properties INTERFACE_LINK_LIBRARIES INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
        if(current STREQUAL target)
            list(APPEND properties LINK_LIBRARIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
        endif()
        foreach(property IN LISTS properties)
            get_target_property(values ${current} ${property})
            if(NOT values)
                continue()
            endif()
            foreach(value IN LISTS values)
                if(property MATCHES "LINK_LIBRARIES$")
                    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" value "${value}")
                    list(APPEND pending ${value})
                elseif(value MATCHES "^(-D)?_[A-Z]" OR value STREQUAL "-pthread")
                    set(found TRUE)
                endif()
            endforeach()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Lets every C++ target under `dir` reuse a shared precompiled header: test programs (marked by
# stillshot_add_test) the one with GoogleTest, everything else the plain one. Targets whose libraries
# bring feature macros compile without one.
function(stillshot_reuse_pch dir)
    if(NOT STILLSHOT_PCH)
        return()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        if(target MATCHES "^stillshot(_test)?_pch$")
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        stillshot_brings_feature_macros(${target} incompatible)
        if(incompatible)
            continue()
        endif()
        get_target_property(is_test ${target} STILLSHOT_TEST)
        if(is_test)
            target_precompile_headers(${target} REUSE_FROM stillshot_test_pch)
        else()
            target_precompile_headers(${target} REUSE_FROM stillshot_pch)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        stillshot_reuse_pch("${subdir}")
    endforeach()
endfunction()
