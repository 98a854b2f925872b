#!/usr/bin/env bash
# The test command: installs what is missing, starts the local servers, builds, and runs every
# test against the real servers. Exits with ctest's code.
#   test.sh              every test, built into ./build
#   test.sh --sanitize   the tests of the data, run, import and comparison layers (tests/db,
#                        tests/import, tests/compare) built with AddressSanitizer and
#                        UndefinedBehaviorSanitizer into ./build-asan; a finding fails its test
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_args=()
ctest_args=()
case "${1:-}" in
"") ;;
--sanitize)
    build_args=(--sanitize)
    BUILD_DIR="$REPO_ROOT/build-asan"
    # The folders whose test programs scripts/build.sh --sanitize builds; finding no test there
    # is a failure, not an empty success.
    ctest_args=(-L '^(db|import|compare)$' --no-tests=error)
    ;;
*) die "usage: test.sh [--sanitize]" ;;
esac

bash "$REPO_ROOT/scripts/install.sh"
bash "$REPO_ROOT/scripts/servers.sh" start
bash "$REPO_ROOT/scripts/build.sh" "${build_args[@]}"

# Test databases of earlier runs: those of failed tests are kept for a look until the next run.
# Their names end in the test program's pid; those of programs still running stay.
finished() {
    local pid="${1##*_}"
    [[ "$pid" =~ ^[0-9]+$ && ! -e "/proc/$pid" ]]
}
for f in "$IC_FB_DIR"/t_*.fdb; do
    [[ -e "$f" ]] || continue
    name="$(basename "$f" .fdb)"
    if finished "$name"; then rm -f "$f"; fi
done
mysql_run "" -N <<<"SELECT schema_name FROM information_schema.schemata WHERE schema_name LIKE 't\_%'" |
    while read -r name; do
        if finished "$name"; then printf 'DROP DATABASE IF EXISTS `%s`;\n' "$name"; fi
    done | mysql_run ""

# Every test copies this file instead of loading the fixture itself.
echo "test.sh: building the source template database"
fb_create_db "$IC_FB_DIR/template.fdb" "$REPO_ROOT/tests/fixtures/source.sql"

run_env
export QT_QPA_PLATFORM=offscreen
rc=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 "${ctest_args[@]}" || rc=$?
exit $rc
