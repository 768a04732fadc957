#!/usr/bin/env bash
# Registers Debian's SQLite ODBC driver with unixODBC when it is not registered: the ODBC backend's
# tests run through it. Called by test.sh after setup.sh installed the packages.
set -euo pipefail
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Registering the SQLite ODBC driver with unixODBC"
  $SUDO odbcinst -i -d -f /usr/share/sqliteodbc/unixodbc.ini >/dev/null
fi
