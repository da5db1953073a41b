# Curl from pkg-config, as the imported target dep::curl.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
add_library(dep::curl ALIAS PkgConfig::DEP_CURL)
