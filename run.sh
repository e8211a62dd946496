#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds and runs the game: ./run.sh play [flags] | ./run.sh test | ./run.sh web
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

packages=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev)

# Only ./run.sh fuzz needs clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

# The browser build: its compiler, the source packages' tools, the browser and node for its test.
web_packages=(emscripten dpkg-dev tcl chromium-headless-shell)
command -v python3 >/dev/null || web_packages+=(python3)
command -v npm >/dev/null || web_packages+=(npm)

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

# apt-get source needs deb-src entries; add them for the Debian suites already configured.
ensure_deb_src() {
  apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "No deb-src entry is configured; as root, add one for your Debian suites (see web/build-libs.sh)." >&2
    exit 1
  fi
  local list=/etc/apt/sources.list.d/bulwark-src.sources
  echo "Adding deb-src entries ($list) for the Debian source packages of the browser build"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$list" ] || continue
      # Every deb822 stanza of a Debian archive, as a source stanza.
      awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
             gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed -E 's/^deb (\[[^]]*\] )?([^ ]+) ([^ ]+) (.*)/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/'
    fi
  } >"$list"
  apt-get update -qq
}

# build/web/: the page, its script, WebAssembly and data (libraries cached in build/web-libs).
build_web() {
  install_missing "${web_packages[@]}"
  ensure_deb_src
  export NODE_PATH=/usr/share/nodejs # emcc's JavaScript tools find Debian's node modules there
  web/build-libs.sh build/web-libs
  cmake --preset web >/dev/null
  cmake --build --preset web
}

# The browser test: the page from the local server in headless Chromium, by touch.
web_test() {
  build_web
  mkdir -p build/web-test
  if ! cmp -s web/test/package.json build/web-test/package.json || [ ! -d build/web-test/node_modules/puppeteer-core ]; then
    cp web/test/package.json build/web-test/package.json
    (cd build/web-test && npm install --no-audit --no-fund --silent)
  fi
  node web/test/browser-test.mjs build/web build/web-test "$@"
}

usage() {
  cat <<TXT
usage: ./run.sh play [bulwark flags]   build the release game and play it
       ./run.sh test                   build with sanitizers, run every test and validate the assets
       ./run.sh bench                  build the release benchmarks and run them
       ./run.sh count [ENEMIES]        count the instructions of one 60 Hz battle frame (200 enemies)
       ./run.sh fuzz [SECONDS]         build the libFuzzer targets with clang and run each for SECONDS (60)
       ./run.sh web [--build]          build the browser version into build/web and serve it (--build: only build)
       ./run.sh web --bench            build, then measure it in headless Chromium (load, size, ?bench)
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
    install_missing "${web_packages[@]}"
    ensure_deb_src
    # The browser's libraries build alongside (their configure steps run one at a time); a second run
    # finds them ready.
    web/build-libs.sh build/web-libs &
    libs=$!
    build debug
    ./build/debug/bulwark validate
    ctest --preset debug
    wait "$libs"
    web_test
    ;;
  web)
    case "${1:-}" in
      --build) build_web ;;
      --bench) web_test --bench ;;
      "")
        build_web
        exec python3 web/serve.py build/web --port "${PORT:-8080}"
        ;;
      *) usage >&2; exit 2 ;;
    esac
    ;;
  bench)
    install_missing
    build release
    for b in ./build/release/bench/bench_*; do [ -x "$b" ] && "$b"; done
    ./build/release/bulwark bench battle
    ./build/release/bulwark bench game
    ./build/release/bulwark bench render
    ;;
  count)
    # Instructions, not seconds: callgrind gives the same figure whatever else the machine runs, which
    # the timed benchmarks on a shared machine do not. A 40 s battle minus a 20 s one, per frame, so
    # that start-up and the first spawns cancel out.
    enemies="${1:-200}"
    case "$enemies" in '' | *[!0-9]*) usage >&2; exit 2 ;; esac
    install_missing valgrind
    build release --target bulwark
    dir="$(mktemp -d)"
    trap 'rm -rf "$dir"' EXIT
    pids=()
    for s in 40 20; do
      valgrind --tool=callgrind --callgrind-out-file="$dir/cg.$s" \
        ./build/release/bulwark bench battle --enemies "$enemies" --runs 1 --seconds "$s" >/dev/null 2>"$dir/log.$s" &
      pids+=($!)
    done
    for p in "${pids[@]}"; do
      wait "$p" || { cat "$dir"/log.* >&2; echo "count: a battle run failed" >&2; exit 1; }
    done
    total() { sed -n 's/^summary: *\([0-9]*\).*/\1/p; s/^totals: *\([0-9]*\).*/\1/p' "$1" | head -1; }
    a="$(total "$dir/cg.40")"
    b="$(total "$dir/cg.20")"
    echo "battle at $enemies live enemies: $(((a - b) / 1200)) instructions per 60 Hz frame (callgrind, release)"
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
