#!/usr/bin/env bash
# Writes a manual page of the program PROGRAM, gzipped, to OUT, in LANGUAGE (en or pt_BR), from
# its help (what HELP prints, by default what PROGRAM prints for --help) and what PROGRAM prints
# for --version, so the page says what the program says:
#   manpage.sh LANGUAGE PROGRAM OUT [HELP]
# The help's layout (see helpText in app/commandline.cpp):
#   line 1                 "name - summary"              -> NAME
#   the usage lines        "Usage: name arguments", each further one indented to the name, a
#                          wrapped one indented further  -> SYNOPSIS, one line each
#   paragraphs             until the first section title -> DESCRIPTION
#   "Title:"               a section title (a short line after a blank one) -> .SH TITLE
#   "  term   text"        an entry, continued on lines indented further
#   other lines            paragraphs
set -euo pipefail
language="$1"
program="$2"
out="$3"
helper="${4:-}"
export LC_ALL=C.UTF-8  # the headings are upper-cased letter by letter, accents included

case "$language" in
en)
    headings=(NAME SYNOPSIS DESCRIPTION)
    manual="User Commands"
    ;;
pt_BR)
    headings=(NOME SINOPSE DESCRIÇÃO)
    manual="Comandos de usuário"
    ;;
*)
    echo "manpage.sh: no headings for the language $language" >&2
    exit 2
    ;;
esac
if [[ -n "$helper" ]]; then
    help="$("$helper")"
else
    help="$("$program" --help)"
fi
version="$("$program" --version)"
name="${version%% *}"
# The build's date, or the one a reproducible build fixes.
date="$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" +%Y-%m-%d)"

# Text as roff reads it: backslashes kept, no line taken for a request.
text() {
    local s="${1//\\/\\e}"
    [[ "$s" == [.\']* ]] && s="\\&$s"
    printf '%s\n' "$s"
}
# The line without its leading blanks.
unindented() {
    printf '%s' "${1#"${1%%[! ]*}"}"
}
# An option or a name, where a hyphen must stay a hyphen (it is typed).
term() {
    local s="${1//\\/\\e}"
    printf '.B %s\n' "${s//-/\\-}"
}

{
    # The page is in UTF-8 (the Portuguese one has accents): the first line tells preconv, which man
    # runs.
    printf '%s\n' "'\\\" -*- coding: UTF-8 -*-"
    printf '.TH %s 1 "%s" "%s" "%s"\n' "${name^^}" "$date" "$version" "$manual"
    printf '.nh\n.ad l\n'  # ragged right, no words split: options and names stay whole
    state=name
    while IFS= read -r line; do
        case "$state" in
        name)
            printf '.SH %s\n%s \\- ' "${headings[0]}" "$name"
            text "${line#* - }"
            state=usage
            ;;
        usage)
            [[ -z "$line" ]] && continue
            printf '.SH %s\n' "${headings[1]}"
            term "$name"
            synopsis="${line#*"$name" }"
            printf '%s\n' "${synopsis//-/\\-}"
            state=synopsis
            ;;
        synopsis)
            if [[ -z "$line" ]]; then
                printf '.SH %s\n' "${headings[2]}"
                state=section
                continue
            fi
            synopsis="$(unindented "$line")"
            if [[ "$synopsis" == "$name "* ]]; then
                # A further usage line, under the first.
                printf '.br\n'
                term "$name"
                synopsis="${synopsis#"$name" }"
            fi
            # Otherwise the usage line before it, wrapped: it goes on.
            printf '%s\n' "${synopsis//-/\\-}"
            ;;
        *)
            if [[ -z "$line" ]]; then
                [[ "$state" == section ]] || state=gap
            elif [[ "$line" =~ ^[^\ ].*:$ && "$state" =~ ^(gap|section)$ && ${#line} -le 48 ]]; then
                title="${line%:}"
                printf '.SH %s\n' "${title^^}"
                state=section
            elif [[ "$line" =~ ^\ \ [^\ ] ]]; then
                entry="${line#  }"
                printf '.TP\n'
                term "${entry%%  *}"
                [[ "$entry" == *"  "* ]] && text "$(unindented "${entry#*  }")"
                state=entry
            elif [[ "$line" =~ ^\ \ \  && "$state" == entry ]]; then
                text "$(unindented "$line")"
            else
                [[ "$state" == gap || "$state" == entry ]] && printf '.PP\n'
                text "$line"
                state=paragraph
            fi
            ;;
        esac
    done <<<"$help"
} | gzip -9n >"$out"
