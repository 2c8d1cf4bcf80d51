# Shared by scripts/run, scripts/test, scripts/bench and .ci/run. Sourced, not run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Qt wants a private runtime folder; headless machines often have none.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Every Debian package the program needs to build, run and be tested.
R27_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsqlite3-dev libsodium-dev unixodbc-dev tdsodbc ca-certificates libsqliteodbc libxlsxwriter-dev zlib1g-dev libssl-dev openssl
  xvfb xauth fonts-dejavu-core fonts-liberation2 poppler-utils unzip locales libxml2-utils libzint-dev
)

# What building the fuzz targets adds (scripts/fuzz): clang with libFuzzer.
R27_FUZZ_PACKAGES=(clang)

# Installs the packages that are missing (those named, or R27_PACKAGES), showing
# apt's progress while it works; silent when everything is there.
ensure_packages() {
  local missing=()
  local pkg
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${R27_PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Installing them needs root, and sudo is not installed: run this script as root" >&2
      echo "(su -), or install sudo as root and add yourself to its group (see README.md)." >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# ON under CI (CI=true): a warning in the project's own code stops the build.
werror_under_ci() {
  if [ "${CI:-}" = true ]; then echo ON; else echo OFF; fi
}

# The program in Release, as scripts/run starts it (build/release; no tests).
build_release() {
  configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DR27_BUILD_TESTS=OFF \
    -DR27_WERROR="$(werror_under_ci)"
}

# The sanitizer test build with every suite (build/test), as scripts/test makes it.
TEST_BUILD="$ROOT/build/test"
configure_test_build() {
  configure "$TEST_BUILD" -DCMAKE_BUILD_TYPE=Debug -DR27_SANITIZE=ON -DR27_BUILD_TESTS=ON \
    -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DR27_WERROR="$(werror_under_ci)"
}

# Every source of the tree, tests included, read by clang without compiling:
# what clang alone refuses stops the check as gcc's warnings stop the build.
# Clang reads each compilation of the test build's compile database, with the
# meta-object code of that build (made already after scripts/test), R27_JOBS
# at a time; the sources the fuzz build compiles with clang (build/fuzz, when it is
# there) are not read again. The test programs' own sources find QtTest's header
# precompiled (cmake/syntax_commands.cmake).
clang_syntax_check() {
  configure_test_build
  # the meta-object code of every target, without building what the targets link
  find "$TEST_BUILD" -name AutogenInfo.json -print0 |
    xargs -0 -n 1 -P "${R27_JOBS:-$(nproc)}" sh -c 'cmake -E cmake_autogen "$1" Debug' clang-syntax
  local commands="$TEST_BUILD/clang_syntax_commands.txt"
  local headers="$TEST_BUILD/clang_syntax_headers.txt"
  cmake -DDATABASE="$TEST_BUILD/compile_commands.json" -DSOURCE="$ROOT" -DOUTPUT="$commands" \
    -DPCH_OUTPUT="$headers" -DPCH_DIR="$TEST_BUILD/clang_syntax_pch" \
    -DCOMPILER=clang++ -DCOMPILED="$ROOT/build/fuzz/compile_commands.json" -P "$ROOT/cmake/syntax_commands.cmake"
  echo "clang: reading $(wc -l <"$commands") sources, with $(wc -l <"$headers") precompiled headers of QtTest's"
  xargs -d '\n' -n 1 -P "${R27_JOBS:-$(nproc)}" sh -c 'eval "$1"' clang-syntax <"$headers"
  xargs -d '\n' -n 1 -P "${R27_JOBS:-$(nproc)}" sh -c 'eval "$1"' clang-syntax <"$commands"
}

# configure <build dir> <cmake args...>: a new build folder, or the settings
# given again to one that is there.
configure() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  else
    cmake "$dir" "$@" >/dev/null
  fi
}

# configure_and_build <build dir> <cmake args...>
configure_and_build() {
  local dir=$1
  configure "$@"
  cmake --build "$dir" -j "${R27_JOBS:-$(nproc)}"
}
