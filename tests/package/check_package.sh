#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 and checks what it holds and declares: the
# program, its desktop entry (valid), its icon at every size, the dependencies a clean machine
# needs (all resolvable from the configured archives), the translation the program loads, a
# description that reads cleanly, a maintainer who can be reached, and its documentation: a
# copyright file, an example settings file and two manual pages (English, and Brazilian Portuguese
# where man looks under a pt_BR locale) naming every option and variable the program's --help
# names, their synopses covering `ImportaCaldrin run`.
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
    ./usr/share/doc/importacaldrin/copyright
    ./usr/share/doc/importacaldrin/examples/ImportaCaldrin.ini
    ./usr/share/man/man1/ImportaCaldrin.1.gz
    ./usr/share/man/pt_BR/man1/ImportaCaldrin.1.gz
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

# The description as apt shows it: a summary, then lines that each begin with one blank (a
# CMake list once put a ";" there), none wider than 80 columns, naming the two systems.
description="$(dpkg-deb -f "$deb" Description)"
echo "Description: $description"
if grep -nE '^ ?;' <<<"$description"; then fail "the description has lines beginning with ';'"; fi
if tail -n +2 <<<"$description" | grep -nvE '^ '; then
    fail "a line of the long description does not begin with a blank"
fi
if awk 'length($0) > 80' <<<"$description" | grep .; then fail "a description line is too wide"; fi
for name in Zelvan Caldrin Mirova Firebird MariaDB; do
    grep -q "$name" <<<"$description" || fail "the description does not name $name"
done

# A maintainer with a name and an address that can be delivered to.
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
echo "Maintainer: $maintainer"
[[ "$maintainer" == "Equipe ImportaCaldrin <equipe@importacaldrin.com.br>" ]] ||
    fail "the maintainer is '$maintainer'"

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
# Read whole first: grep -q leaves at its first match, and a program still writing then meets a
# closed pipe.
help="$("$work/root/usr/bin/ImportaCaldrin" --help)"
grep -q -- '--version' <<<"$help" || fail "--help says nothing"
if "$work/root/usr/bin/ImportaCaldrin" --nonsense 2>"$work/refused"; then
    fail "an unknown argument was accepted"
fi
grep -q 'argumento não reconhecido: --nonsense' "$work/refused" || fail "no clear refusal line"

# The documentation folder.
doc="$work/root/usr/share/doc/importacaldrin"
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^Copyright: ' "$doc/copyright" || fail "the copyright file names no copyright"
grep -q '^License: ' "$doc/copyright" || fail "the copyright file names no licence"
if grep -q '@localhost' "$doc/copyright"; then fail "the copyright file's contact is on localhost"; fi
example="$doc/examples/ImportaCaldrin.ini"
for line in '[Zelvan]' '[Mirova]' user= password= port= codepage= connect_timeout= read_timeout= \
    write_timeout=; do
    grep -qF -- "$line" "$example" || fail "the example settings file has no $line"
done

# The manual pages: each renders without a warning, and names every option and variable that
# --help names (its entries: "  --help, -h   text", "  --runs AÇÕES   text", "  ZELVAN_USER
# text"; an option's value is named in the reader's language, so only the option is looked for).
mapfile -t terms < <("$work/root/usr/bin/ImportaCaldrin" --help | sed -n 's/^  \([^ ].*\)/\1/p' |
    sed 's/  .*//' | sed 's/, /\n/g' | awk '{print $1}' | grep -E '^(-|[A-Z][A-Z_]+$)')
((${#terms[@]} >= 30)) || fail "--help lists only ${#terms[@]} options and variables: ${terms[*]}"
for t in ZELVAN_CONNECT_TIMEOUT ZELVAN_READ_TIMEOUT ZELVAN_WRITE_TIMEOUT MIROVA_CONNECT_TIMEOUT \
    MIROVA_READ_TIMEOUT MIROVA_WRITE_TIMEOUT --runs --zelvan-database --mirova-database --file \
    --json --lists; do
    printf '%s\n' "${terms[@]}" | grep -qx -- "$t" || fail "--help does not name $t"
done
for man in "$work/root/usr/share/man/man1/ImportaCaldrin.1.gz" \
    "$work/root/usr/share/man/pt_BR/man1/ImportaCaldrin.1.gz"; do
    # As man renders it on a UTF-8 terminal, accents and all.
    warnings="$(zcat "$man" | preconv | groff -man -Tutf8 -ww -z 2>&1)"
    [[ -z "$warnings" ]] || fail "$man does not render cleanly: $warnings"
    page="$(zcat "$man" | preconv | groff -man -Tutf8 -P-cbou 2>/dev/null)"
    for t in "${terms[@]}"; do
        grep -qF -- "$t" <<<"$page" || fail "$man does not name $t"
    done
done

# Each page as man finds and shows it under its locale (man looks in pt_BR/man1 for pt_BR.UTF-8,
# in man1 otherwise): its headings, and a synopsis that covers the scripted migration.
shown() {
    LANG="$1" LC_ALL="$1" LANGUAGE= MANPATH="$work/root/usr/share/man" MANPAGER=cat MANWIDTH=100 \
        man ImportaCaldrin 2>&1
}
page="$(shown pt_BR.UTF-8)"
for heading in NOME SINOPSE DESCRIÇÃO OPÇÕES ARQUIVOS SAÍDA AMBIENTE 'CÓDIGO DE SAÍDA'; do
    grep -qx "$heading" <<<"$page" || fail "the Portuguese page man shows has no heading $heading"
done
synopsis="$(sed -n '/^SINOPSE$/,/^DESCRIÇÃO$/p' <<<"$page")"
grep -q 'ImportaCaldrin run --zelvan-database BANCO --mirova-database BANCO --runs AÇÕES' \
    <<<"$synopsis" || fail "the Portuguese synopsis leaves out run: $synopsis"
grep -q 'leva os dados da loja do ponto de venda Zelvan para o Mirova' <<<"$page" ||
    fail "the Portuguese page is not in Portuguese"
page="$(shown C.UTF-8)"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES OUTPUT ENVIRONMENT 'EXIT STATUS'; do
    grep -qx "$heading" <<<"$page" || fail "the English page man shows has no heading $heading"
done
synopsis="$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$page")"
grep -q 'ImportaCaldrin run --zelvan-database DB --mirova-database DB --runs ACTIONS' \
    <<<"$synopsis" || fail "the English synopsis leaves out run: $synopsis"
grep -q "moves a shop's data from the Zelvan point of sale into Mirova" <<<"$page" ||
    fail "the English page is not in English"
echo "manual pages: ${#terms[@]} options and variables, English and Brazilian Portuguese"
echo "package checked: $version"
