#!/usr/bin/env bash
# Builds everything and runs every test, offscreen. With --sanitize the tests are built into
# build-asan/ (or $QV_BUILD_DIR) under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# first report stops the test that made it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = --sanitize ]; then
    export QV_SANITIZE=ON
    export QV_BUILD_DIR="${QV_BUILD_DIR:-$ROOT/build-asan}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0}"
fi
BUILD="${QV_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/deps.sh" tests
bash "$ROOT/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# Tests that touch the component registry use their own files; keep the user's out of reach.
export QV_REGISTRY_FILE="$BUILD/test-registry.txt"
cd "$BUILD"
ctest --output-on-failure -j "${QV_JOBS:-$(nproc)}"
