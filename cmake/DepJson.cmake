# nlohmann-json (header only), as dep::json.
include_guard(GLOBAL)
find_package(nlohmann_json 3.10 REQUIRED)
add_library(dep::json ALIAS nlohmann_json::nlohmann_json)
