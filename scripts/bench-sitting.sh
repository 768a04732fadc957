#!/usr/bin/env bash
# bench-sitting.sh [BUILD_DIR] [OUT_DIR]: every benchmark of the table at the top of
# docs/performance.md, one after the other on the optimised build, so the figures come from one
# sitting. Each group's medians go to OUT_DIR/<group>.json, the load before each group to
# OUT_DIR/log.txt, peak memory to OUT_DIR/mem.txt. Runs as root (the spooler benchmarks start a
# private cupsd); about a quarter of an hour.
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
OUT="${2:-$BUILD_DIR/bench-sitting}"
mkdir -p "$OUT"
: > "$OUT/log.txt"
: > "$OUT/mem.txt"
B="$BUILD_DIR/bench/nuvrex_bench"
export QT_QPA_PLATFORM=offscreen

group() { # NAME FILTER REPETITIONS [VAR=VALUE ...]
  local name=$1 filter=$2 reps=$3
  shift 3
  echo "$name $(date +%T) load $(cut -d' ' -f1-3 /proc/loadavg)" >> "$OUT/log.txt"
  env "$@" "$B" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_out="$OUT/$name.json" \
    --benchmark_out_format=json > "$OUT/$name.txt" 2> "$OUT/$name.err"
}

peak() { # LABEL FILTER [VAR=VALUE ...]: the maximum resident size of one short run
  local label=$1 filter=$2
  shift 2
  echo "$label $(env "$@" /usr/bin/time -f %M "$B" --benchmark_filter="$filter" \
    --benchmark_min_time=0.000001 2>&1 >/dev/null | tail -1) kB" >> "$OUT/mem.txt"
}

group mainroad '^BM_MainRoad' 3
group report '^BM_Report(Prepare|WalkBaseline|Pdf|PdfBaseline|Preview|PreviewBaseline|Csv|Text)($|/)' 3
group script '^(Script_|Python_)' 3
group queryreport '^BM_QueryReport' 3
group listscale '^BM_ListScale' 1
group stdform '^BM_StdForm' 3
group template '^BM_Template' 3
group logform '^BM_LogForm' 3
group stdado '^BM_StdAdo' 3
group raportas '^BM_RaporTas' 3
group designer '^BM_Design' 3
group storedform '^BM_StoredForm' 3
group usermenu '^BM_UserMenu' 3
group turkish '^BM_Turkish' 3
group hostile '^BM_(SearchText|LayoutFile|DisplayFormat)' 3
group dataset '^BM_(OpenAndScroll10k|Post1000Inserts|PriceAndRecalcBill|RecalcBill|ExpandBill|SpoolBill|ExpandAndSpoolBill)' 3
group queryreport100k '^BM_QueryReportShares' 1 NUVREX_BENCH_ROWS=100000
group pages100k '^BM_ReportPages/' 1 NUVREX_BENCH_ROWS=100000
peak list-idle '^BM_ListScaleIdle'
peak list-open-100000 '^BM_ListScaleDevOpen/100000$'
peak list-end-100000 '^BM_ListScaleDevToEnd/100000$'
peak report-idle-100000 '^BM_ReportIdle/' NUVREX_BENCH_ROWS=100000
peak report-pages-100000 '^BM_ReportPages/' NUVREX_BENCH_ROWS=100000
echo "end $(date +%T) load $(cut -d' ' -f1-3 /proc/loadavg)" >> "$OUT/log.txt"
