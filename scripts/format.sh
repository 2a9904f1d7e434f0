#!/usr/bin/env bash
# Formats every C++ source and header of the repository in place with the house style
# (.clang-format); prints how many files it changed. Tables under "clang-format off" keep
# their hand alignment.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
changed=0
while IFS= read -r -d '' file; do
    before="$(sha1sum "$file")"
    clang-format -i --style=file "$file"
    [ "$(sha1sum "$file")" = "$before" ] || changed=$((changed + 1))
done < <(git ls-files -z -- '*.h' '*.cpp')
echo "$changed files changed"
