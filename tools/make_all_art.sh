#!/usr/bin/env bash
# Reruns every art generator in tools/, rewriting assets/art.
# With --check it then fails, naming the files, when the art in the working tree is not what the
# generators write: a picture edited by hand, or a script changed without committing its output.
set -euo pipefail
cd "$(dirname "$0")/.."
export PYTHONDONTWRITEBYTECODE=1  # leave no caches beside the tools

for generator in tools/make_*.py; do
  if ! python3 "$generator"; then
    echo "$generator failed" >&2
    exit 1
  fi
done

if [ "${1:-}" = "--check" ]; then
  differing=$(git status --porcelain --untracked-files=all -- assets/art)
  if [ -n "$differing" ]; then
    echo "the committed art is not what tools/make_*.py write; these files differ:" >&2
    echo "$differing" >&2
    echo "edit the generator instead, run tools/make_all_art.sh and commit what it writes" >&2
    exit 1
  fi
  echo "art check: every file under assets/art is what its generator writes"
fi
