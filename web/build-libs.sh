#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf and SQLite for the browser from Debian's source packages, with emcc.
# Usage: web/build-libs.sh OUT_DIR   (installs into OUT_DIR/prefix; a second run with nothing new is a no-op)
set -euo pipefail
out="$(mkdir -p "$1" && cd "$1" && pwd)"
src="$out/src"
prefix="$out/prefix"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$src" "$prefix/include" "$prefix/lib"

# The source packages, unpacked once. deb-src entries are added by run.sh (fetch_sources).
fetch() { # package, folder glob -> the unpacked folder on stdout
  local pkg="$1"
  local dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -1)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
      echo "web/build-libs.sh: 'apt-get source $pkg' failed (is a deb-src entry configured?)" >&2
      exit 1
    }
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -1)"
  fi
  echo "$dir"
}

stamp() { [ -f "$prefix/.$1" ]; }
done_() { touch "$prefix/.$1"; }

if ! stamp sdl2; then
  echo "web libraries: SDL2"
  d="$(fetch libsdl2 "libsdl2-[0-9]*")"
  # Only what the game uses: video (WebGL renderer), events, audio, timers.
  emcmake cmake -S "$d" -B "$out/build-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_VIDEO=ON -DSDL_RENDER=ON -DSDL_EVENTS=ON -DSDL_AUDIO=ON -DSDL_TIMERS=ON \
    -DSDL_ATOMIC=ON -DSDL_CPUINFO=ON >"$out/sdl2.log" 2>&1 || { tail -30 "$out/sdl2.log"; exit 1; }
  cmake --build "$out/build-sdl2" -j "$jobs" >>"$out/sdl2.log" 2>&1 || { tail -30 "$out/sdl2.log"; exit 1; }
  cmake --install "$out/build-sdl2" >>"$out/sdl2.log" 2>&1
  done_ sdl2
fi

if ! stamp freetype; then
  echo "web libraries: FreeType"
  d="$(fetch freetype "freetype-[0-9]*")"
  emcmake cmake -S "$d" -B "$out/build-freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$out/freetype.log" 2>&1 \
    || { tail -30 "$out/freetype.log"; exit 1; }
  cmake --build "$out/build-freetype" -j "$jobs" >>"$out/freetype.log" 2>&1 || { tail -30 "$out/freetype.log"; exit 1; }
  cmake --install "$out/build-freetype" >>"$out/freetype.log" 2>&1
  done_ freetype
fi

if ! stamp sdl2_ttf; then
  echo "web libraries: SDL2_ttf"
  d="$(fetch libsdl2-ttf "libsdl2-ttf-[0-9]*")"
  # One source file; plain FreeType shaping (no HarfBuzz: the game's texts need none).
  mkdir -p "$out/build-ttf"
  emcc -O2 -c "$d/SDL_ttf.c" -o "$out/build-ttf/SDL_ttf.o" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
    -DTTF_USE_HARFBUZZ=0
  rm -f "$prefix/lib/libSDL2_ttf.a"
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$out/build-ttf/SDL_ttf.o"
  cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"
  done_ sdl2_ttf
fi

if ! stamp sqlite; then
  echo "web libraries: SQLite"
  d="$(fetch sqlite3 "sqlite3-[0-9]*")"
  # The amalgamation is generated from the source tree by its own (native) tools.
  if [ ! -f "$out/build-sqlite/sqlite3.c" ]; then
    mkdir -p "$out/build-sqlite"
    (cd "$out/build-sqlite" && "$d/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null) \
      || { echo "web/build-libs.sh: cannot generate sqlite3.c (tclsh needed)" >&2; exit 1; }
  fi
  # No WAL: it needs shared memory that the browser's file system has not got; a rollback journal is
  # as safe for one process.
  emcc -O2 -c "$out/build-sqlite/sqlite3.c" -o "$out/build-sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/build-sqlite/sqlite3.o"
  cp "$out/build-sqlite/sqlite3.h" "$prefix/include/"
  done_ sqlite
fi
# Header-only libraries from their Debian packages (the toolchain sees no /usr/include of its own).
mkdir -p "$prefix/include"
ln -sfn /usr/include/glm "$prefix/include/glm"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
echo "web libraries: ready in $prefix"
