#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 and checks what it holds and declares: the
# program, its desktop entry (valid), its icon at every size, the dependencies a clean machine
# needs (all resolvable from the configured archives), and the translation the program loads.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$work"/importacaldrin_*.deb)
[[ -f "${debs[0]}" ]] || fail "no package in $work"
deb="${debs[0]}"
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1))"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
expected=(
    ./usr/bin/ImportaCaldrin
    ./usr/share/applications/importacaldrin.desktop
    ./usr/share/icons/hicolor/scalable/apps/importacaldrin.svg
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/importacaldrin.png")
done
for f in "${expected[@]}"; do
    grep -qx -- "$f" <<<"$contents" || fail "$f missing from the package"
done
# Nothing of the tests or benchmarks rides along.
if grep -E '_test|_bench|ic_run_driver|/include/' <<<"$contents"; then
    fail "the package holds files that are not the program's"
fi

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for p in libqt6widgets6 libfbclient2 libmariadb3 qt6-qpa-plugins \
    qt6-translations-l10n fonts-liberation2 libcups2; do
    grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
# The program talks to MariaDB through its client library, not through Qt's SQL modules.
if grep -qE "(^|, )libqt6sql6" <<<"$depends"; then
    fail "Depends still names Qt's SQL modules"
fi
# The Brazilian Portuguese texts of Qt's standard buttons come from a declared dependency.
qm=/usr/share/qt6/translations/qtbase_pt_BR.qm
[[ -f "$qm" ]] || fail "$qm not installed"
owner="$(dpkg -S "$qm" | cut -d: -f1)"
grep -qE "(^|, )$owner( |,|$)" <<<"$depends" || fail "$qm comes from $owner, not declared"

# Every dependency resolves from the archives (what installing on a clean machine needs).
if ! apt-get install -s -q "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    fail "apt cannot resolve the package's dependencies"
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/importacaldrin.desktop" ||
    fail "the desktop entry does not validate"
grep -qx 'Categories=Office;Database;' "$work/root/usr/share/applications/importacaldrin.desktop" ||
    fail "the desktop entry's categories are not Office and Database"
file "$work/root/usr/share/icons/hicolor/48x48/apps/importacaldrin.png" | grep -q '48 x 48' ||
    fail "the 48x48 icon is not 48 by 48"
version="$("$work/root/usr/bin/ImportaCaldrin" --version)"
[[ "$version" == "ImportaCaldrin "* ]] || fail "--version printed '$version'"
"$work/root/usr/bin/ImportaCaldrin" --help | grep -q -- '--version' || fail "--help says nothing"
if "$work/root/usr/bin/ImportaCaldrin" --nonsense 2>"$work/refused"; then
    fail "an unknown argument was accepted"
fi
grep -q 'argumento não reconhecido: --nonsense' "$work/refused" || fail "no clear refusal line"
echo "package checked: $version"
