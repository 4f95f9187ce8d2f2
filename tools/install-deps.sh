#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(build-essential cmake pkg-config libcjson-dev libcurl4-openssl-dev libbox2d-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libpng-dev libplist-dev
          libssl-dev openjdk-17-jdk-headless python3
          libcairo2-dev libfreetype-dev fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
