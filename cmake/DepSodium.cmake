# Sodium from pkg-config, as the imported target dep::sodium.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
add_library(dep::sodium ALIAS PkgConfig::DEP_SODIUM)
