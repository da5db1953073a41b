# cpp-httplib for local test servers, as dep::httplib.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEP_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
add_library(dep::httplib ALIAS PkgConfig::DEP_HTTPLIB)
