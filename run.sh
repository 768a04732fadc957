#!/usr/bin/env bash
# Installs what is missing, builds, prepares a demo station (program folder with Database.ini and
# an embedded database holding demo data) and starts the touch point of sale there.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
# Only what the demo needs: the program, its default files and the database tool with the
# template database. ./test.sh builds everything, tests and benchmarks included.
NUVREX_BUILD_ONLY="nuvrex program_resources mkdb template_db"
source "$ROOT/scripts/setup.sh"
DEMO="${DEMO_DIR:-$ROOT/demo}"
"$ROOT/scripts/make-demo.sh" "$BUILD_DIR" "$DEMO"
export NUVREX_HOME="$DEMO"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$BUILD_DIR/bin/nuvrex" "$@"
fi
exec "$BUILD_DIR/bin/nuvrex" "$@"
