#!/bin/sh
# Installs the Debian packages the build and the tests need. Quiet and quick when all are present.
set -e
PKGS="cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins \
qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fontconfig \
clang libclang-rt-14-dev ghostscript libical-dev libicu-dev radicale xandikos curl python3 zlib1g-dev tzdata desktop-file-utils libxml2-utils shared-mime-info \
cups-daemon cups-client cups-filters util-linux hyperfine pcal libcups2-dev poppler-utils librsvg2-bin"
# Press PDFs: the CMYK profile of the output intent (libgs-common, with Ghostscript) and qpdf,
# which checks their structure in the tests.
PKGS="$PKGS libgs-common qpdf"
# Packaging and its checks (manual pages, AppStream, lintian), and an X server for the window tests.
PKGS="$PKGS appstream dpkg-dev lintian man-db binutils xvfb x11-utils"
# Japanese glyphs: Noto CJK beside the IPA fonts, fontconfig's headers, and the locales the
# tests build for themselves (zh_CN, ja_JP, en_US) from the locales package's sources.
PKGS="$PKGS fonts-noto-cjk libfontconfig-dev locales"
# The universal-design Japanese faces the legible designs are set in (BIZ UDゴシック, BIZ UD明朝).
PKGS="$PKGS fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho"
# The English interface: lupdate and lrelease, and their CMake functions.
PKGS="$PKGS qt6-tools-dev qt6-l10n-tools"
# The almanac's full theories of the Sun and the Moon.
PKGS="$PKGS libnova-dev"
# Servers' passwords in the desktop's secret store, and the private session bus and keyring
# the tests start for it.
PKGS="$PKGS libsecret-1-dev dbus-daemon dbus-bin gnome-keyring"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null || $SUDO apt-get update
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
