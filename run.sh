#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds and runs the game: ./run.sh play [flags] | ./run.sh test
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

packages=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

build() {
  local preset="$1"
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}

usage() {
  cat <<TXT
usage: ./run.sh play [bulwark flags]   build the release game and play it
       ./run.sh test                   build with sanitizers, run every test and validate the assets
       ./run.sh bench                  build the release benchmarks and run them
TXT
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build release --target bulwark # the game alone: tests and benchmarks are not needed to play
    exec ./build/release/bulwark play "$@"
    ;;
  test)
    install_missing
    build debug
    ./build/debug/bulwark validate
    ctest --preset debug
    ;;
  bench)
    install_missing
    build release
    for b in ./build/release/bench/bench_*; do [ -x "$b" ] && "$b"; done
    ./build/release/bulwark bench battle
    ./build/release/bulwark bench game
    ./build/release/bulwark bench render
    ;;
  -h|--help|help) usage ;;
  *) usage >&2; exit 2 ;;
esac
