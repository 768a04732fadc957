#!/usr/bin/env bash
# check-layers passes on the tree and fails on an include planted against the layers.
set -uo pipefail
SRC="$1"
CHECK="$SRC/tools/check-layers"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
expect() { # expected-exit description tree
  "$CHECK" "$3" >"$tmp/out" 2>&1
  local rc=$?
  if [ "$rc" -ne "$1" ]; then
    echo "FAIL: $2 (exit $rc, expected $1)"; cat "$tmp/out"; failures=$((failures + 1))
  else
    echo "PASS: $2"
  fi
}
plant() { # tree file include
  mkdir -p "$1/src/$(dirname "$2")"
  printf '#pragma once\n#include <QString>\n#include "%s"\n' "$3" >"$1/src/$2"
}

expect 0 "the tree's includes point down" "$SRC"

plant "$tmp/down" core/fsdm/params.h core/dataset/ddset.h
plant "$tmp/down" pos/fdm.h core/fsdm/fsdm.h
expect 0 "downward includes pass" "$tmp/down"

plant "$tmp/room" core/sql/sqltree.h core/fsdm/fsdm.h
expect 1 "a room including a higher room fails" "$tmp/room"

plant "$tmp/peer" core/textreport/x.h core/dbchoice/tfdysec.h
expect 1 "rooms of one rank do not include each other" "$tmp/peer"

plant "$tmp/lib" core/forms/formopen.h pos/fdm.h
expect 1 "core including the point of sale fails" "$tmp/lib"

plant "$tmp/peerlib" reports/x.h pos/fdm.h
expect 1 "reports including the point of sale fails" "$tmp/peerlib"

plant "$tmp/toformtools" reports/x.h formtools/designer/tedesigner.h
expect 1 "reports including the form tools fails" "$tmp/toformtools"

plant "$tmp/fromformtools" formtools/x.h reports/engine/report.h
expect 1 "the form tools including reports fails" "$tmp/fromformtools"

plant "$tmp/top" core/loose.h core/db/moravindb.h
expect 1 "a source of core outside every room fails" "$tmp/top"

plant "$tmp/unknown" core/gadgets/x.h core/db/moravindb.h
expect 1 "a room missing from the table fails" "$tmp/unknown"

exit "$failures"
