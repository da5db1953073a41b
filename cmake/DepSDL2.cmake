# SDL2 from pkg-config, as the imported target dep::sdl2.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
add_library(dep::sdl2 ALIAS PkgConfig::DEP_SDL2)
