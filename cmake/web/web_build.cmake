# The web build: the engine, the game, the desktop host's window, input and renderer and the web entry
# point, compiled by Emscripten (`./x web`). The libraries come from STILLSHOT_WEB_PREFIX, where
# cmake/web/dependencies.sh built them from Debian's source packages; header-only libraries come from
# the machine's Debian packages. There are no tests, benchmarks or command line here: the browser test
# drives the built page.
set(STILLSHOT_WEB_PREFIX "" CACHE PATH "Where cmake/web/dependencies.sh installed the web libraries")
if(NOT EXISTS "${STILLSHOT_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "STILLSHOT_WEB_PREFIX (${STILLSHOT_WEB_PREFIX}) holds no web libraries: "
                        "build them with cmake/web/dependencies.sh, or run ./x web")
endif()

# Only the web libraries' pkg-config files: the machine's own describe native libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${STILLSHOT_WEB_PREFIX}/lib/pkgconfig:${CMAKE_BINARY_DIR}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
file(WRITE "${CMAKE_BINARY_DIR}/pkgconfig/epoxy.pc"
     "Name: epoxy\nDescription: WebGL 2 in place of the OpenGL loader\nVersion: 0\n"
     "Cflags: -I${CMAKE_SOURCE_DIR}/hosts/web/gl\nLibs:\n")

include_directories(SYSTEM "${STILLSHOT_WEB_PREFIX}/include")
# Every library is linked by its full path: Emscripten takes some -l names (SDL2, SDL2_mixer, freetype)
# as a request for its own downloaded ports. pkg-config's libraries are found inside the prefix, and
# the ones the engine names directly are imported under those names.
list(APPEND CMAKE_FIND_ROOT_PATH "${STILLSHOT_WEB_PREFIX}")
foreach(library DetourCrowd Detour Recast stb)
    add_library(${library} STATIC IMPORTED GLOBAL)
    set_target_properties(${library} PROPERTIES IMPORTED_LOCATION "${STILLSHOT_WEB_PREFIX}/lib/lib${library}.a")
endforeach()

# Header-only libraries from the machine's packages, each through a folder of its own, so no native
# system header comes along.
set(stillshot_web_headers "${CMAKE_BINARY_DIR}/debian-headers")
foreach(folder nlohmann glm fmt)
    if(NOT IS_DIRECTORY "/usr/include/${folder}")
        message(FATAL_ERROR "/usr/include/${folder} is missing: install tools/debian-packages.txt (./x build)")
    endif()
    file(MAKE_DIRECTORY "${stillshot_web_headers}")
    file(CREATE_LINK "/usr/include/${folder}" "${stillshot_web_headers}/${folder}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${stillshot_web_headers}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${stillshot_web_headers}")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${stillshot_web_headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)

# clang 14 with libc++ 13: coroutines come from <experimental/coroutine> (engine/core/coroutine.h),
# which clang marks as going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches exceptions (content errors, automation); WebAssembly's own exception handling keeps
# that cheap where nothing throws.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
set(STILLSHOT_ASSETS_DIR "/assets")

add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(hosts/headless)
add_subdirectory(hosts/desktop)
add_subdirectory(hosts/web)
