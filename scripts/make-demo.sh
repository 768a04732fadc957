#!/usr/bin/env bash
# make-demo.sh BUILD_DIR DEMO_DIR: a demo station folder. An existing demo database is kept,
# so sales made in the demo survive a restart; delete the folder for a fresh one. A new database
# gets the demo data, the station's own settings (today's business date, the touch layout) and the
# manager's side (users, menus, customers, the day's closed sales). The demo's own files (query
# reports in Rpr\, designed reports of the report catalogue) come from scripts/demo-files.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$1"
DEMO="$2"
mkdir -p "$DEMO/DB"
cp -rn "$ROOT/resources/." "$DEMO/" 2>/dev/null || true
cp -rn "$ROOT/scripts/demo-files/." "$DEMO/" 2>/dev/null || true
cp -f "$BUILD_DIR/bin/DB/DevIrovo.MDB" "$DEMO/DB/DevIrovo.MDB"
if [ ! -f "$DEMO/DB/MORAVIN.MDB" ]; then
  "$BUILD_DIR/tools/mkdb" "$DEMO/DB/MORAVIN.MDB" "$ROOT/db/schema-sqlite.sql" "$ROOT/db/demo-sqlite.sql" \
    "$ROOT/scripts/demo-station.sql" "$ROOT/scripts/demo-manager.sql"
fi
if [ ! -f "$DEMO/Database.ini" ]; then
  cat > "$DEMO/Database.ini" <<INI
[Database]
SQL Server 2000=0
[Hotel]
Veri Tabanı Dosyası=DB\\MORAVIN.MDB
INI
  chmod 600 "$DEMO/Database.ini"
fi
