# OpenAL from pkg-config, as the imported target dep::openal.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_OPENAL REQUIRED IMPORTED_TARGET GLOBAL openal)
add_library(dep::openal ALIAS PkgConfig::DEP_OPENAL)
