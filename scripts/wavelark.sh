#!/usr/bin/env bash
# Sets up a Debian 12 machine for Wavelark and then either starts the player or runs every test.
#   scripts/wavelark.sh run    install what the player needs, build it and start it
#   scripts/wavelark.sh test   install, build and run the whole test suite (also under sanitizers),
#                              and fuzz the parsers briefly
#   WAVELARK_BUILD_ROOT        the folder the test command builds in (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_root=${WAVELARK_BUILD_ROOT:-build}

mode=${1:-}
case "$mode" in
    run | test) ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    mapfile -t packages < <(grep -v -e '^#' -e '^$' scripts/packages.txt)
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${packages[@]}" > /dev/null
}

build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
    cmake --build "$dir"
}

check_format() {
    git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

# The unit tests share one X server, each connecting for a moment; it must not reset whenever no
# client is left, or a test connecting just then finds no display.
run_tests() {
    local dir=$1
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$(nproc)"
}

install_packages
if [ "$mode" = run ]; then
    build build/release -DCMAKE_BUILD_TYPE=Release -DWAVELARK_TESTS=OFF -DWAVELARK_BENCHMARKS=OFF
    exec build/release/bin/wavelark
fi

check_format
build "$build_root/debug" -DCMAKE_BUILD_TYPE=Debug
run_tests "$build_root/debug"
build "$build_root/sanitize" -DCMAKE_BUILD_TYPE=Debug -DWAVELARK_SANITIZE=ON -DWAVELARK_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=0 run_tests "$build_root/sanitize"
# libFuzzer comes with clang: the parsers' fuzz targets get a build of their own.
build "$build_root/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVELARK_FUZZ=ON \
    -DWAVELARK_BENCHMARKS=OFF
run_tests "$build_root/fuzz"
