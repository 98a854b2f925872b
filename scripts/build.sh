#!/usr/bin/env bash
# Configures and builds with Ninja.
#   build.sh              everything, into ./build
#   build.sh --sanitize   the data, run, import and comparison layers and their test programs
#                         (tests/db, tests/import, tests/compare), with AddressSanitizer and
#                         UndefinedBehaviorSanitizer, into ./build-asan (scripts/test.sh --sanitize
#                         runs them)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case "${1:-}" in
"")
    cmake -S "$REPO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD_DIR" -- -j2
    ;;
--sanitize)
    cmake -S "$REPO_ROOT" -B "$REPO_ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DIC_SANITIZE=ON
    cmake --build "$REPO_ROOT/build-asan" --target db_tests import_tests compare_tests -- -j2
    ;;
*)
    die "usage: build.sh [--sanitize]"
    ;;
esac
