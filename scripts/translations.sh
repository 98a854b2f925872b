#!/usr/bin/env bash
# Brings the Brazilian Portuguese catalogue (translations/importacaldrin_pt_BR.ts) in step with the
# code: lupdate gathers every translatable text with the translator comment above it, and tsfill
# takes each comment as the text's translation. Run it after adding or changing a text.
#
#   bash scripts/translations.sh [TSFILL]           updates the catalogue
#   bash scripts/translations.sh --check [TSFILL]   changes nothing; fails when the catalogue
#                                                   lacks a text or a translation
# TSFILL is the built tsfill (default build/translations/tsfill).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

check=""
if [[ "${1:-}" == "--check" ]]; then
    check=1
    shift
fi
tsfill="${1:-build/translations/tsfill}"
catalogue=translations/importacaldrin_pt_BR.ts
lupdate=/usr/lib/qt6/bin/lupdate
[[ -x "$lupdate" ]] || lupdate="$(command -v lupdate)"
sources=(app actions console import compare run platform)
options=(-silent -no-obsolete -locations none -I . -source-language en -target-language pt_BR)

if [[ -n "$check" ]]; then
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    cp "$catalogue" "$tmp/catalogue.ts"
    "$lupdate" "${options[@]}" "${sources[@]}" -ts "$tmp/catalogue.ts"
    exec "$tsfill" --check "$tmp/catalogue.ts"
fi
"$lupdate" "${options[@]}" "${sources[@]}" -ts "$catalogue"
"$tsfill" "$catalogue"
