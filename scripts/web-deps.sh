#!/usr/bin/env bash
# Builds the libraries the browser build links against as emscripten static
# libraries, from the same Debian source packages as the desktop build's
# libraries, and prints their install prefix as the last line of stdout:
#   prefix=$(bash scripts/web-deps.sh | tail -1)
# The prefix lives in a cache keyed on the source versions, the emscripten
# version and this script, so a second run costs nothing.
set -euo pipefail
self="$(readlink -f "${BASH_SOURCE[0]}")"
cd "$(dirname "$self")/.."
exec 3>&1 1>&2 # stdout carries the prefix and nothing else

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# apt-get source only sees source packages through deb-src entries, which a
# stock Debian 12 install does not have.
updated=0
if ! grep -qsrE '^[[:space:]]*(Types:.*\<deb-src\>|deb-src[[:space:]])' \
    /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "web-deps: adding deb-src entries to /etc/apt/sources.list.d/debian-src.sources"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    | $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  $sudo apt-get update -qq
  updated=1
fi
bash scripts/install-packages.sh scripts/packages-web.txt

sources=(libsdl2 bullet yaml-cpp sqlite3 freetype libsdl2-ttf)
# One "package=version" a line, the newest version apt knows of each. One
# apt-cache per package, all at once: together they take a fifth of the time
# of one call that names all six, and this runs on every build of the game.
source_versions() {
  local p
  for p in "${sources[@]}"; do
    apt-cache showsrc --only-source "$p" 2>/dev/null \
      | awk '/^Package:/ {p = $2} /^Version:/ {print p "=" $2}' &
  done | sort -t= -k1,1 -k2,2V | awk -F= '{v[$1] = $2} END {for (p in v) print p "=" v[p]}' | sort
}
versions="$(source_versions)"
if [[ $(wc -l <<<"$versions") -ne ${#sources[@]} ]] && ((!updated)); then
  $sudo apt-get update -qq
  versions="$(source_versions)"
fi
if [[ $(wc -l <<<"$versions") -ne ${#sources[@]} ]]; then
  echo "web-deps: apt knows no source package for some of ${sources[*]}:"
  echo "$versions"
  exit 1
fi

key="$(printf '%s\nemscripten=%s\n%s\n' "$versions" \
  "$(dpkg-query -W -f='${Version}' emscripten)" "$(sha256sum <"$self")" \
  | sha256sum | cut -c1-12)"
root="${SWITCHBACK_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/switchback/web-deps}"
prefix="$root/$key"
marker="$prefix/.complete"
if [[ -f "$marker" ]]; then
  echo "$prefix" >&3
  exit 0
fi

mkdir -p "$root"
# Two builds racing into one prefix would leave it half-written.
exec 9>"$root/$key.lock"
flock 9
if [[ -f "$marker" ]]; then
  echo "$prefix" >&3
  exit 0
fi
rm -rf "$prefix" # whatever an interrupted build left behind
mkdir -p "$prefix"

work="$(mktemp -d "${TMPDIR:-/tmp}/switchback-web-deps.XXXXXX")"
trap 'if (($? == 0)); then rm -rf "$work"; else echo "web-deps: logs kept in $work"; fi' EXIT
trap 'exit 1' INT TERM HUP # so that an interrupted build says where its logs are
echo "web-deps: building into $prefix (logs in $work)"
start=$SECONDS

mapfile -t wanted <<<"$versions"
if ! (cd "$work" && apt-get source -qq "${wanted[@]}") >"$work/fetch.log" 2>&1; then
  echo "web-deps: apt-get source failed; see $work/fetch.log"
  exit 1
fi
# The unpacked tree is named after the upstream version: no epoch, no Debian revision.
src() {
  local v
  v="$(grep "^$1=" <<<"$versions")"
  v="${v#*=}"
  v="${v#*:}"
  echo "$work/$1-${v%-*}"
}

# emcc and its helpers are Debian's: run them on Debian's python3 and let
# node find Debian's acorn (emcc needs it from -O1 up), whatever python3 and
# node come first on PATH. A python3 shim (pyenv, a venv) adds a fifth of a
# second to every run of an emscripten tool, and SDL's configure alone makes
# some six hundred.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="$(nproc)"

# Every configure check is a full emcc link, and each one also re-reads the
# emscripten toolchain file, which runs `emcc -v` twice unless it is handed
# the versions it detected the first time.
cmake_configure() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$work/$name-build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "-DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES=CMAKE_C_COMPILER_VERSION;CMAKE_CXX_COMPILER_VERSION;EMSCRIPTEN_VERSION" \
    "$@"
}
cmake_build() {
  cmake_configure "$@"
  cmake --build "$work/$1-build" -j "$jobs"
  cmake --install "$work/$1-build"
}

build_sdl2() {
  # The web build is single-threaded: pthreads would drag -pthread, and with
  # it SharedArrayBuffer, into every object linked with SDL. Without them
  # SDL falls back to its timer and thread code written for that case.
  cmake_build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON
}

build_bullet() {
  # Bullet turns its install rules off under Ninja unless asked.
  cmake_configure bullet "$(src bullet)" -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
  # Soft bodies and inverse dynamics are not used: build and install only
  # what the game links.
  local lib libs=(BulletDynamics BulletCollision LinearMath)
  cmake --build "$work/bullet-build" -j "$jobs" --target "${libs[@]}"
  for lib in "${libs[@]}"; do
    cmake --install "$work/bullet-build/src/$lib"
  done
  install -m 644 "$(src bullet)"/src/btBullet{Collision,Dynamics}Common.h "$prefix/include/bullet/"
}

build_yaml_cpp() {
  cmake_build yaml-cpp "$(src yaml-cpp)" \
    -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_BUILD_SHARED_LIBS=OFF
}

build_freetype() {
  # SDL_ttf needs nothing but the core rasteriser; gzip-compressed fonts
  # still work through FreeType's own copy of zlib.
  cmake_build freetype "$(src freetype)" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_build sdl2-ttf "$(src libsdl2-ttf)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

build_sqlite3() {
  # Debian ships SQLite's canonical tree; the amalgamation is generated on the
  # host, then compiled once with emcc.
  local b="$work/sqlite3-build"
  mkdir -p "$b"
  cd "$b"
  "$(src sqlite3)/configure" --disable-tcl
  make -j "$jobs" sqlite3.c
  emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  install -D -m 644 libsqlite3.a "$prefix/lib/libsqlite3.a"
  install -D -m 644 sqlite3.h "$prefix/include/sqlite3.h"
}

# Runs one build with its output in its own log; errexit stays in force
# inside it, which it would not in an `if` or `||`.
step() {
  local name=$1 t=$SECONDS rc=0
  set +e
  (set -e; "build_${name//-/_}") >"$work/$name.log" 2>&1
  rc=$?
  set -e
  if ((rc)); then
    echo "web-deps: $name failed; see $work/$name.log"
    return 1
  fi
  echo "web-deps: $name built in $((SECONDS - t)) s"
}

# SDL's configure runs one check at a time for minutes, so everything that
# does not need SDL builds beside it.
without_sdl2() {
  step bullet
  step yaml-cpp
  step freetype
}
step sdl2 & sdl2=$!
step sqlite3 & sqlite3=$!
without_sdl2 & others=$!
failed=0
for pid in "$sdl2" "$sqlite3" "$others"; do
  wait "$pid" || failed=1
done
if ((failed)); then exit 1; fi
step sdl2-ttf

printf '%s\n' "$versions" >"$marker"
echo "web-deps: done in $((SECONDS - start)) s"
echo "$prefix" >&3
