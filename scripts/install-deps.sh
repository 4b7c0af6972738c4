#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any further
# packages named as arguments (scripts/benchmark.sh names its comparison
# tools). Quick and silent when everything is there: the package index is
# refreshed only when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14
  qt6-base-dev libgl-dev libxcb1-dev xvfb
  liblcms2-dev libsqlite3-dev zlib1g-dev libexempi-dev
  # The standard codec module's image libraries; jpegtran checks its
  # lossless transforms.
  libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev libtiff-dev libgif-dev libjpeg-turbo-progs
  # MD5 for the digest of IPTC blocks in JPEG files.
  nettle-dev
  locales fonts-dejavu-core
  # Independent readers and a writer of the table files, run by the table
  # engine's oracle tests (which report a skip when one is missing).
  python3-dbfread libdbd-xbase-perl pgdbf python3-dbf
  # The OpenCL loader, and a runtime with a processor device on which the
  # OpenCL context tests run (the program itself uses only GPU devices).
  ocl-icd-libopencl1 pocl-opencl-icd
  # The independent metadata reader the metadata tests compare with.
  exiv2
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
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
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
