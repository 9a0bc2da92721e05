#!/usr/bin/env bash
# The sanitized build shared by scripts/test and scripts/fuzz: clang with libFuzzer when it is
# installed (one build serves the sanitized tests and the fuzz targets), else GCC without fuzz
# targets. Sourced; needs BV_ROOT.
BV_SAN_DIR="$BV_ROOT/build-asan"
BV_FUZZ_ON=""
if command -v clang++ >/dev/null && command -v clang >/dev/null; then BV_FUZZ_ON=1; fi

# Leaks inside graphics-driver libraries that SDL loads are theirs, not ours.
export LSAN_OPTIONS="suppressions=$BV_ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# SDL unloads the graphics driver when a window closes, and the driver's own lasting
# allocations then look like leaks from "<unknown module>" that no suppression can name.
# Preloading the driver libraries keeps them resident for the whole process.
bv_driver_preload() {
  local lib dir list=""
  for dir in /usr/lib/x86_64-linux-gnu /usr/lib64 /usr/lib; do
    for lib in libEGL_mesa.so.0 libGLX_mesa.so.0 libgbm.so.1 libglapi.so.0 dri/swrast_dri.so; do
      [ -f "$dir/$lib" ] && list="$list${list:+:}$dir/$lib"
    done
    [ -n "$list" ] && break
  done
  echo "$list"
}

bv_sanitized_build() {
  local args=(-DBV_SANITIZE=ON -DBV_BENCH=OFF -DBV_WERROR=ON)
  if [ -n "$BV_FUZZ_ON" ]; then
    args+=(-DBV_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  else
    args+=(-DBV_FUZZ=OFF)
  fi
  # A tree configured for the other compiler cannot be switched in place.
  if [ -f "$BV_SAN_DIR/CMakeCache.txt" ] && ! grep -q "BV_FUZZ:BOOL=$([ -n "$BV_FUZZ_ON" ] && echo ON || echo OFF)" "$BV_SAN_DIR/CMakeCache.txt"; then
    rm -rf "$BV_SAN_DIR"
  fi
  cmake -S "$BV_ROOT" -B "$BV_SAN_DIR" -G Ninja "${args[@]}" >/dev/null
  cmake --build "$BV_SAN_DIR" -j "${BV_JOBS:-$(nproc)}"
}

# The fuzz targets the build has, by name (savedata, scene, ...).
bv_fuzz_targets() {
  local f
  for f in "$BV_SAN_DIR"/tests/fuzz/fuzz_*; do
    [ -x "$f" ] && basename "$f" | sed 's/^fuzz_//'
  done
}
