# Google Benchmark, as dep::benchmark.
include_guard(GLOBAL)
find_package(benchmark REQUIRED)
add_library(dep::benchmark ALIAS benchmark::benchmark)
