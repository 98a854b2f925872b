#!/usr/bin/env bash
# Installs what building, testing and the demo need on Debian 12. Quick when all is there.
set -euo pipefail

PACKAGES=(
    build-essential g++ cmake ninja-build
    qt6-base-dev qt6-translations-l10n libgl-dev libxkbcommon-dev
    qt6-tools-dev qt6-l10n-tools
    firebird3.0-server firebird3.0-utils firebird-dev
    mariadb-server mariadb-client libmariadb-dev
    libcups2-dev cups poppler-utils xdg-utils
    googletest libgtest-dev
    xvfb xauth x11-utils imagemagick fonts-liberation2 fonts-dejavu-core tigervnc-standalone-server
    locales desktop-file-utils file clang-format openssl
)

SUDO=()
if [[ $EUID -ne 0 ]]; then
    SUDO=(sudo)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "install.sh: installing ${missing[*]}"
    # Without an answer the Firebird package picks a random SYSDBA password and may ask for one.
    echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" |
        "${SUDO[@]}" debconf-set-selections
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"
fi

# The tests pin Brazilian regional settings, and the C library needs the compiled locale for them.
if ! locale -a 2>/dev/null | grep -qx 'pt_BR\.utf8'; then
    echo "install.sh: generating the pt_BR.UTF-8 locale"
    if grep -q '^# *pt_BR.UTF-8 UTF-8' /etc/locale.gen; then
        "${SUDO[@]}" sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'pt_BR.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${SUDO[@]}" locale-gen
fi

echo "install.sh: all packages present"
