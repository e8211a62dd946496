#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds and runs the game: ./run.sh play [flags] | ./run.sh test
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

packages=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev)

# Only ./run.sh fuzz needs clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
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
       ./run.sh fuzz [SECONDS]         build the libFuzzer targets with clang and run each for SECONDS (60)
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
  fuzz)
    seconds="${1:-60}"
    install_missing "${fuzz_packages[@]}"
    build fuzz
    # Each target grows a working corpus under build/fuzz/corpus, seeded from the stored one and the
    # packaged assets; inputs that break a target land in fuzz/regressions/<target>, which the test
    # command replays from then on. Minimise a keeper with: fuzz_<target> -minimize_crash=1 FILE.
    work=build/fuzz/corpus
    mkdir -p "$work"/{tables,layout,language,split,savedata,store}
    i=0
    for t in LevelConfig BulletConfig TurretConfig CompoundConfig CompoundLevelConfig EnemyConfig ShopConfig \
      UpgradeConfig TunetableConfig FreeGiftConfig OnlineAwardConfig AwardBoxConfig SignInConfig AchieveConfig; do
      { printf "\\$(printf '%03o' "$i")"; cat "assets/Config/$t.json"; } >"$work/tables/packaged-$t"
      i=$((i + 1))
    done
    cp assets/Layouts/*.json "$work/layout/"
    cp assets/Language/* "$work/language/"
    status=0
    for t in tables layout language split savedata store; do
      mkdir -p "fuzz/regressions/$t"
      echo "== fuzz_$t for ${seconds}s"
      ./build/fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -print_final_stats=0 \
        -artifact_prefix="fuzz/regressions/$t/" "$work/$t" "fuzz/corpus/$t" "fuzz/regressions/$t" || status=1
    done
    exit $status
    ;;
  -h|--help|help) usage ;;
  *) usage >&2; exit 2 ;;
esac
