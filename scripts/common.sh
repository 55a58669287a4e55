# Shared helpers for scripts/setup, scripts/run and scripts/test. Sourced, not run.
# shellcheck shell=bash

ORBISK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The build folder; ORBISK_BUILD_DIR may point elsewhere (e.g. a second build beside the first).
# shellcheck disable=SC2034  # used by the scripts that source this
BUILD_DIR="${ORBISK_BUILD_DIR:-$ORBISK_ROOT/build}"

# Some environments (cron, CI runners) start without HOME.
if [[ -z "${HOME:-}" ]]; then
    HOME="$(getent passwd "$(id -u)" | cut -d: -f6)"
    export HOME
fi

say() { printf '==> %s\n' "$*" >&2; }
warn() { printf 'warning: %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

is_root() { [[ "$(id -u)" -eq 0 ]]; }

# The Debian multiarch triplet (x86_64-linux-gnu, aarch64-linux-gnu, ...).
multiarch() {
    dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null \
        || gcc -print-multiarch 2>/dev/null \
        || printf '%s-linux-gnu\n' "$(uname -m)"
}

# find_odbc_driver PACKAGE FILE: full path of an ODBC driver library that PACKAGE installs.
find_odbc_driver() {
    local pkg="$1" file="$2" p
    p="/usr/lib/$(multiarch)/odbc/$file"
    if [[ -f "$p" ]]; then printf '%s\n' "$p"; return 0; fi
    p="$(dpkg -L "$pkg:$(dpkg --print-architecture)" 2>/dev/null | grep -m1 "/$file\$" || true)"
    [[ -z "$p" ]] && p="$(dpkg -L "$pkg" 2>/dev/null | grep -m1 "/$file\$" || true)"
    if [[ -n "$p" && -f "$p" ]]; then printf '%s\n' "$p"; return 0; fi
    for p in /usr/lib/*/odbc/"$file" /usr/lib/odbc/"$file" /usr/lib64/"$file"; do
        if [[ -f "$p" ]]; then printf '%s\n' "$p"; return 0; fi
    done
    return 1
}

sqlite_odbc_driver() { find_odbc_driver libsqliteodbc libsqlite3odbc.so; }
postgres_odbc_driver() { find_odbc_driver odbc-postgresql psqlodbcw.so; }
