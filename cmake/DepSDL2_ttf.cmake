# SDL2_ttf from pkg-config, as the imported target dep::sdl2_ttf.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_SDL2_TTF REQUIRED IMPORTED_TARGET GLOBAL SDL2_ttf)
add_library(dep::sdl2_ttf ALIAS PkgConfig::DEP_SDL2_TTF)
