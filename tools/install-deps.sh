#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are
# missing, so a second run on a ready machine costs nothing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config git
    juce-modules-source lv2-dev libcurl4-gnutls-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth
    lilv-utils liblilv-dev jalv jackd2
    fonts-dejavu-core fonts-quicksand fonts-comfortaa fonts-urw-base35
    python3-reportlab fonts-ipaexfont-gothic poppler-utils
    locales
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# A locale with a decimal comma, for the tests of number texts in hosts that
# switch the process to the user's locale.
comma_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
    fi
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    comma_locale
    exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
comma_locale
