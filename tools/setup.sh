#!/usr/bin/env bash
# Installs the Debian packages the project needs, then the browser tests' npm package.
# Idempotent: silent when everything is already there; otherwise one apt-get install of what
# is missing and one npm ci.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libfast-float-dev
  emscripten nodejs
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libstb-dev fonts-dejavu-core
  chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi

# The browser tests' one npm package (playwright-core, pinned in tests/browser/package-lock.json;
# it downloads no browser): installed once, from npm's cache when it has it.
root="$(cd "$(dirname "$0")/.." && pwd)"
node_major="$(node --version 2>/dev/null | sed -n 's/^v\([0-9][0-9]*\)\..*/\1/p')"
if [ -z "$node_major" ] || [ "$node_major" -lt 20 ]; then
  echo "setup: the browser tests need Node.js 20 or newer; found '$(node --version 2>/dev/null || echo none)'" >&2
  exit 1
fi
if [ ! -d "$root/tests/browser/node_modules/playwright-core" ]; then
  echo "setup: installing the browser tests' npm packages"
  npm ci --prefix "$root/tests/browser" --prefer-offline --no-audit --no-fund --loglevel=error > /dev/null
fi
