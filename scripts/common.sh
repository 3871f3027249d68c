# Shared by scripts/run, scripts/test and scripts/bench: package installation and the build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck disable=SC2034 # for the scripts that source this file
BUILD_DIR="$ROOT/build"

# What building and running the program need, as Debian packages (qt6-wayland: it runs natively
# on Wayland desktops).
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-wayland libgl-dev fonts-dejavu-core
)
# rsvg-convert renders the icon's PNGs from its SVG at build time.
BUILD_PACKAGES+=(librsvg2-bin)
# The translations: lupdate and lrelease (qt6-l10n-tools) with their CMake functions
# (qt6-tools-dev); Qt's own words in the user's language, such as the dialogs' buttons, come from
# qt6-translations-l10n.
BUILD_PACKAGES+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# `cpack -G DEB` right after scripts/run: CPack's DEB generator runs file(1) on what it packs,
# and dpkg-shlibdeps (dpkg-dev) for the dependencies.
BUILD_PACKAGES+=(file dpkg-dev)
# What the unit and window tests add (scripts/test --quick): shellcheck for the shell scripts,
# strace for the save's system calls.
# shellcheck disable=SC2034 # for scripts/test and scripts/sanitize
TEST_PACKAGES=(shellcheck strace)
# tst_translations measures each translated caption against its control in the fonts a fresh
# machine has: fonts-dejavu-core (above) for Latin, Greek, Cyrillic, Hebrew and Arabic; WenQuanYi
# Micro Hei (5 MB) for Chinese, Japanese and Korean; Loma for Thai.
TEST_PACKAGES+=(fonts-wqy-microhei fonts-tlwg-loma-otf)
# What the end-to-end tests and the sanitized suite add: the sanitizers (clang) and the desktops
# the end-to-end tests drive the program on.
# shellcheck disable=SC2034 # for scripts/test and scripts/sanitize
E2E_PACKAGES=(
    clang libclang-rt-14-dev
    xvfb xauth icewm trayer xdotool xclip x11-utils
)
# Two Syncthing peers in a namespace of their own (ip for its loopback), asked through curl and jq.
E2E_PACKAGES+=(syncthing iproute2 curl jq)
# The menu entry's and the metainfo's validators, and the Debian package's tools (dpkg-dev for
# dpkg-shlibdeps).
E2E_PACKAGES+=(desktop-file-utils appstream dpkg-dev lintian)
# Wayland for tst_wayland: sway (headless), waybar's tray, wtype, busctl and a private session bus
# (dbus-daemon), jq for sway's tree, and libwayland-dev with wayland-protocols for its token helper;
# a session manager for tst_x11session: xsm, with iceauth; xset (no key repeats on the tests' X
# servers) and xhost come with x11-xserver-utils.
E2E_PACKAGES+=(sway waybar wtype systemd dbus-daemon jq libwayland-dev wayland-protocols)
E2E_PACKAGES+=(x11-session-utils x11-xserver-utils)
# tst_accessibility and tst_codepage_session: the AT-SPI bus, pyatspi as Orca's client; xwd and
# convert for tst_accessibility's screenshot.
E2E_PACKAGES+=(at-spi2-core python3-pyatspi x11-apps imagemagick)
# tst_monkey: a model of the notes in Debian's Python, standard library only.
E2E_PACKAGES+=(python3)
# tst_filesystems: FAT, exFAT and NTFS images made and mounted by Debian's FUSE programs, bindfs,
# sshfs to a private sshd.
E2E_PACKAGES+=(fuse3 fusefat dosfstools exfat-fuse exfatprogs ntfs-3g bindfs sshfs openssh-server
    openssh-client)
# tst_codepage: sessions in Russian, Greek, Japanese and Arabic, their locales made by
# locale-gen from the locales package (see ensure_locales); xmodmap (x11-xserver-utils) gives
# each letter it types a key of its own.
E2E_PACKAGES+=(locales)
# shellcheck disable=SC2034 # for scripts/test
E2E_LOCALES=(ru_RU.UTF-8 el_GR.UTF-8 ja_JP.UTF-8 ar_EG.UTF-8)
# What the benchmarks add.
# shellcheck disable=SC2034 # for scripts/bench
BENCH_PACKAGES=(libbenchmark-dev python3)

# Installs the missing packages; a quick no-op when all are there. As a user, through sudo; where
# there is no sudo, or sudo refuses the user, says the su command to run instead, and stops.
ensure_packages()
{
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # sudo -v asks for the password once, for both apt-get runs below, and fails for a user
        # that is not in the sudoers file.
        if ! command -v sudo >/dev/null || ! sudo -v; then
            echo "Missing Debian packages: ${missing[*]}. Install them as root, then run this again:" >&2
            echo "  su -c 'apt-get update && apt-get install ${missing[*]}'" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Through env: sudo starts apt-get in an environment of its own, without this.
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
}

# ensure_locales LOCALE...: makes the UTF-8 locales that `locale -a` does not list yet (it names
# ru_RU.UTF-8 ru_RU.utf8), as root as ensure_packages does; a quick no-op when all are there.
# Each goes into /etc/locale.gen once, uncommented, and locale-gen makes them all.
ensure_locales()
{
    local missing=()
    local name
    for name in "$@"; do
        locale -a 2>/dev/null | grep -qx "${name%%.*}.utf8" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null || ! sudo -v; then
            echo "Missing locales: ${missing[*]}. As root, add each as \"NAME UTF-8\" to" \
                "/etc/locale.gen, run locale-gen, then run this again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Generating locales: ${missing[*]}"
    for name in "${missing[@]}"; do
        grep -qx "$name UTF-8" /etc/locale.gen 2>/dev/null \
            || echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo[@]}" locale-gen
}

# configure_and_build DIR [CMAKE_ARGS...]
configure_and_build()
{
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
