# shellcheck shell=bash disable=SC2034,SC2016
# Shared settings and helpers for the scripts in this folder; sourced, never run.

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
IC_ROOT=/tmp/importacaldrin
IC_FB_DIR="$IC_ROOT/fb"
IC_MYSQL_DIR="$IC_ROOT/mysql"
IC_MYSQL_SOCKET="$IC_MYSQL_DIR/mysqld.sock"
BUILD_DIR="$REPO_ROOT/build"

# The passwords and ports of the throwaway servers; the program and the tests read the same
# variables (see README.md).
export ZELVAN_PASSWORD="${ZELVAN_PASSWORD:-masterkey}"
export ZELVAN_PORT="${ZELVAN_PORT:-3050}"
export MIROVA_PASSWORD="${MIROVA_PASSWORD:-mirova}"
export MIROVA_PORT="${MIROVA_PORT:-3306}"

# The regional settings that the program, the tests and the benchmarks run under.
run_env() {
    export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
    # Qt wants a private runtime folder and complains on every start without one.
    if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
        XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
        export XDG_RUNTIME_DIR
        mkdir -p "$XDG_RUNTIME_DIR"
        chmod 700 "$XDG_RUNTIME_DIR"
    fi
}

die() {
    echo "error: $*" >&2
    exit 1
}

# Creates (or re-creates) the Firebird database file $1 through the running server and loads the
# UTF-8 scripts that follow into it. The scripts are turned into Windows-1252 and sent with that
# connection charset, so text columns declared WIN1252 get proper text and charset NONE columns
# get the raw cp1252 bytes, as an old point-of-sale database holds them. The file appears under
# its name only once fully loaded.
fb_create_db() {
    local target="$1"
    shift
    local tmp="${target%.fdb}.loading.$$.fdb"
    local script
    script="$(mktemp)"
    rm -f "$tmp"
    {
        printf 'SET NAMES WIN1252;\n'
        printf "CREATE DATABASE 'localhost/%s:%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n" \
            "$ZELVAN_PORT" "$tmp"
        local f
        for f in "$@"; do
            iconv -f UTF-8 -t WINDOWS-1252 "$f" || die "$f does not convert to Windows-1252"
            printf '\n'
        done
        printf 'COMMIT;\n'
    } >"$script"
    local out
    if ! out="$(ISC_USER=SYSDBA ISC_PASSWORD="$ZELVAN_PASSWORD" \
        isql-fb -q -b -m -ch WIN1252 -i "$script" 2>&1)"; then
        rm -f "$script" "$tmp"
        die "loading $* into $target failed:
$out"
    fi
    rm -f "$script"
    mv -f "$tmp" "$target"
}

# Runs SQL from standard input on the MariaDB server as root over TCP; $1 is the database (may be
# empty), further arguments go to the client.
mysql_run() {
    local db="$1"
    shift
    MYSQL_PWD="$MIROVA_PASSWORD" mariadb --no-defaults --protocol=TCP -h 127.0.0.1 \
        -P "$MIROVA_PORT" -u root --default-character-set=utf8mb4 "$@" ${db:+"$db"}
}

# Drops and re-creates MariaDB database $1 and loads the scripts that follow into it.
mysql_create_db() {
    local name="$1"
    shift
    printf 'DROP DATABASE IF EXISTS `%s`; CREATE DATABASE `%s` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;\n' \
        "$name" "$name" | mysql_run ""
    local f
    for f in "$@"; do
        mysql_run "$name" <"$f" || die "loading $f into $name failed"
    done
}
