#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
set -euo pipefail
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends \
    cmake ninja-build g++ pkg-config make \
    libgtest-dev libgmock-dev libbenchmark-dev \
    liberfa-dev libjsoncpp-dev \
    qtbase5-dev qttools5-dev-tools libqt5svg5-dev qttranslations5-l10n xvfb xauth openbox imagemagick poppler-utils \
    python3 python3-shapely python3-matplotlib gmt gmt-gshhg-low
