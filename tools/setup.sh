#!/usr/bin/env bash
# Installs the Debian packages the project builds with; skips those already installed.
set -euo pipefail

packages=(
  build-essential cmake g++ clang pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libgl-dev
  # window, text and screenshots: SDL fonts, zlib for PNG, the DejaVu faces
  libsdl2-ttf-dev zlib1g-dev fonts-dejavu-core
  # drawing tests and the render benchmark: a virtual X server and Mesa's software renderer
  xvfb libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq || true
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
