# stb headers (image write, rect pack, vorbis) from Debian's libstb-dev, as dep::stb.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_STB REQUIRED IMPORTED_TARGET GLOBAL stb)
add_library(dep::stb ALIAS PkgConfig::DEP_STB)
