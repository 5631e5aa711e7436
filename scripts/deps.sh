# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs.
KALVORAN_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  xvfb xauth xdotool imagemagick fonts-liberation2 fonts-dejavu-core
  fp-utils xchm
  qt6-qpa-plugins librsvg2-bin dpkg-dev poppler-utils
  desktop-file-utils appstream xcompmgr groff-base procps libglib2.0-bin shared-mime-info
  xboard polyglot fairymax stockfish
  # Speech (Debian's qt6-speech-dev needs qt6-declarative-dev for its CMake files) and the accessibility bus.
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  at-spi2-core dbus dbus-x11 python3-pyatspi
)

kalvoran_install_packages() {
  local missing=()
  local pkg
  for pkg in "${KALVORAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local apt=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${apt[@]}"; } || return 1
  elif command -v sudo >/dev/null 2>&1; then
    echo "Installing with sudo: ${missing[*]}"
    { sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${apt[@]}"; } || return 1
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
}
