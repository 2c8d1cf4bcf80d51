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
  libsqlite3-dev libsodium-dev unixodbc-dev tdsodbc ca-certificates libsqliteodbc libxlsxwriter-dev libssl-dev openssl
  xvfb xauth fonts-dejavu-core fonts-liberation2 poppler-utils unzip locales libxml2-utils libzint-dev
)

# What building the fuzz targets adds (scripts/fuzz): clang with libFuzzer.
R27_FUZZ_PACKAGES=(clang)

# Installs the packages that are missing (those named, or R27_PACKAGES); silent
# when everything is there.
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
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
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
