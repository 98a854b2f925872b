#!/usr/bin/env bash
# The test command: installs what is missing, starts the local servers, builds, and runs every
# test against the real servers. Exits with ctest's code.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$REPO_ROOT/scripts/install.sh"
bash "$REPO_ROOT/scripts/servers.sh" start
bash "$REPO_ROOT/scripts/build.sh"

# Test databases of earlier runs: those of failed tests are kept for a look until the next run.
find "$IC_FB_DIR" -maxdepth 1 -name 't_*.fdb' -delete
mysql_run "" -N <<<"SELECT schema_name FROM information_schema.schemata WHERE schema_name LIKE 't\_%'" |
    while read -r stale; do
        printf 'DROP DATABASE IF EXISTS `%s`;\n' "$stale"
    done | mysql_run ""

# Every test copies this file instead of loading the fixture itself.
echo "test.sh: building the source template database"
fb_create_db "$IC_FB_DIR/template.fdb" "$REPO_ROOT/tests/fixtures/source.sql"

run_env
export QT_QPA_PLATFORM=offscreen
rc=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 || rc=$?
exit $rc
