#!/usr/bin/env bash
# Installs everything the build, the program and the tests need from Debian's packages.
# Idempotent: when every package is already installed it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins qt6-qpa-plugins qt6-translations-l10n
  libqt6svg6 libjpeg62-turbo-dev libexiv2-dev libopenjp2-7-dev libsodium-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libsane-dev libsane1 fonts-liberation xvfb xauth openbox libxcb1-dev
  libvips-tools libsqlite3-dev libturbojpeg0-dev
  libvips-dev libjpeg-turbo-progs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
