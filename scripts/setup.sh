#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only what is missing),
# then configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

PACKAGES=(g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc unixodbc-dev tdsodbc odbcinst libsqliteodbc libqt6opengl6-dev
  libsqlite3-dev libcups2-dev cups cups-client libxlsxwriter-dev unzip qt6-charts-dev
  libbenchmark-dev xvfb fonts-dejavu-core poppler-utils libx11-dev xdotool x11-utils x11-apps
  sqlite3 python3-openpyxl)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Sources are picked up by folder; when the set of files changes, an incremental Ninja build
# can miss the moc output of a new file, so the generated moc folders are dropped then.
source_listing() { (cd "$ROOT" && find src tests bench -name '*.cpp' -o -name '*.h' | sort | md5sum | cut -d' ' -f1); }
if [ -d "$BUILD_DIR" ]; then
  if [ "$(cat "$BUILD_DIR/.source-listing" 2>/dev/null)" != "$(source_listing)" ]; then
    rm -rf "$BUILD_DIR"/src/*/*_autogen "$BUILD_DIR"/tests/*_autogen "$BUILD_DIR"/bench/*_autogen
  fi
fi

# NUVREX_CMAKE_ARGS (set by test.sh for its sanitizer tree) adds options to the configuration.
# shellcheck disable=SC2086
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${NUVREX_CMAKE_ARGS:-} >/dev/null
# NUVREX_BUILD_ONLY (set by run.sh) builds only those targets; unset, everything is built.
if [ -n "${NUVREX_BUILD_ONLY:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target $NUVREX_BUILD_ONLY
else
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi
source_listing > "$BUILD_DIR/.source-listing"
