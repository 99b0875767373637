#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for SECONDS (default 60),
# one after another, seeded with the shipped layouts, a store written by a headless run and
# the input scripts under fuzz/seeds and tests/scripts. Fails on the first finding, whose input
# is left under build/fuzz/findings/. New corpus entries collect under build/fuzz/corpus/, out
# of git, and seed later runs on this machine.
#
#   tools/fuzz.sh [SECONDS] [LayoutFuzz|StoreFuzz|InputScriptFuzz ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(LayoutFuzz StoreFuzz InputScriptFuzz)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=build/fuzz
mkdir -p "$work/findings"
seeds="$work/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/LayoutFuzz" "$seeds/StoreFuzz"
cp assets/levels/*.layout "$seeds/LayoutFuzz/"

# A store as the game writes it, from a short headless run of the release build.
if [ ! -x build/release/quakemor ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target quakemor
fi
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
build/release/quakemor --headless --frames 120 --data-dir "$store" >/dev/null 2>&1
cp "$store/quakemor_02.json" "$seeds/StoreFuzz/"

seed_dirs() {
  case "$1" in
    LayoutFuzz) echo "$seeds/LayoutFuzz" ;;
    StoreFuzz) echo "$seeds/StoreFuzz fuzz/seeds/store" ;;
    InputScriptFuzz) echo "fuzz/seeds/input_script tests/scripts" ;;
  esac
}

for target in "${targets[@]}"; do
  corpus="$work/corpus/$target"
  mkdir -p "$corpus"
  dict=()
  if [ -f "fuzz/$target.dict" ]; then
    dict=(-dict="fuzz/$target.dict")
  fi
  echo "fuzzing $target for ${seconds} s"
  # shellcheck disable=SC2046
  if ! "$work/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="$work/findings/$target-" "$corpus" $(seed_dirs "$target") \
      >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log" >&2
    echo "$target: a finding; its input is under $work/findings/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$work/$target.log" || true
  echo "$target: no finding"
done
