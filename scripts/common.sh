# Shared by scripts/test and scripts/run: install what a new Debian machine lacks.
MJ_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcjson-dev libsdl2-dev libpng-dev
  libfreetype-dev fonts-dejavu-core ccache libchipmunk-dev libcairo2-dev lld)
# Only scripts/test needs these (the format check).
MJ_TEST_PACKAGES=(clang-format)
# scripts/fuzz builds with clang; libFuzzer's runtime is the package
# libclang-rt-<clang's major version>-dev (mj_ensure_fuzzer adds it).
MJ_FUZZ_PACKAGES=(clang)

# mj_ensure_packages [more packages...]
mj_ensure_packages() {
  local missing=()
  for p in "${MJ_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
      $sudo apt-get update
      $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
  fi
}

# Parallel jobs: MJ_JOBS, else the number of processors.
mj_jobs() { [ -n "${MJ_JOBS:-}" ] && echo "$MJ_JOBS" || nproc 2>/dev/null || echo 4; }

# The jobs option of a build: none in the phases that scripts/test runs side by
# side (MJ_SHARED_JOBS=1), whose builds take their jobs from the one pool of the
# make that runs the phases.
mj_build_jobs() { [ "${MJ_SHARED_JOBS:-0}" = 1 ] || echo "-j$(mj_jobs)"; }

# mj_build DIR [cmake options...]
mj_build() {
  local dir=$1; shift
  cmake -S "$MJ_ROOT" -B "$dir" "$@" >/dev/null
  # shellcheck disable=SC2046 # no option or one word
  cmake --build "$dir" $(mj_build_jobs)
}

# mj_ensure_fuzzer: clang and its libFuzzer runtime.
mj_ensure_fuzzer() {
  mj_ensure_packages "${MJ_FUZZ_PACKAGES[@]}"
  local runtime
  runtime=$(clang -print-file-name=libclang_rt.fuzzer-x86_64.a)
  if [ ! -f "$runtime" ]; then
    runtime=$(clang --print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer.a
  fi
  if [ ! -f "$runtime" ]; then
    mj_ensure_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
  fi
}
