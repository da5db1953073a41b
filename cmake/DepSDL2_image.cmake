# SDL2_image from pkg-config, as the imported target dep::sdl2_image.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_SDL2_IMAGE REQUIRED IMPORTED_TARGET GLOBAL SDL2_image)
add_library(dep::sdl2_image ALIAS PkgConfig::DEP_SDL2_IMAGE)
