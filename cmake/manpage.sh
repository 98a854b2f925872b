#!/usr/bin/env bash
# Writes the manual page of the program $1, gzipped, to $2, from what the program prints for
# --help and --version, so the page says what the program says. The help's layout (see
# helpText in app/commandline.cpp):
#   line 1                 "name - summary"              -> NAME
#   first line after it    "Usage: name arguments"       -> SYNOPSIS
#   paragraphs             until the first section title -> DESCRIPTION
#   "Title:"               a section title               -> .SH TITLE
#   "  term   text"        an entry, continued on lines indented further
#   other lines            paragraphs
set -euo pipefail
program="$1"
out="$2"
export LC_ALL=C.UTF-8  # the headings are upper-cased letter by letter, accents included

help="$("$program" --help)"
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
    # The page is in UTF-8 (the help is Portuguese): the first line tells preconv, which man runs.
    printf '%s\n' "'\\\" -*- coding: UTF-8 -*-"
    printf '.TH %s 1 "%s" "%s"\n' "${name^^}" "$date" "$version"
    printf '.nh\n.ad l\n'  # ragged right, no words split: options and names stay whole
    state=name
    while IFS= read -r line; do
        case "$state" in
        name)
            printf '.SH NAME\n%s \\- ' "$name"
            text "${line#* - }"
            state=usage
            ;;
        usage)
            [[ -z "$line" ]] && continue
            printf '.SH SYNOPSIS\n'
            term "$name"
            synopsis="${line#*"$name" }"
            printf '%s\n' "${synopsis//-/\\-}"
            printf '.SH DESCRIPTION\n'
            state=section
            ;;
        *)
            if [[ -z "$line" ]]; then
                [[ "$state" == section ]] || state=gap
            elif [[ "$line" =~ ^[^\ ].*:$ ]]; then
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
