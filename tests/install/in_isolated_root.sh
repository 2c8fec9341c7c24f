#!/bin/sh
# Installs the Debian package into a root of the test's own and runs a command there:
#   in_isolated_root.sh SCRATCH PACKAGE COMMAND...
# Run it in a private mount namespace (unshare --mount), as root. The root is the machine's own
# seen through an overlay whose changes live in memory on SCRATCH, an empty folder: dpkg there
# changes neither the machine's package database nor /usr, and everything it did is gone when the
# namespace ends. /proc, /sys, /dev and /tmp (the X server's socket, the tests' homes) are the
# machine's.
set -eu
scratch=$1
package=$2
shift 2

mount -t tmpfs wavelark-package-test "$scratch"
mkdir "$scratch/changes" "$scratch/work" "$scratch/root"
mount -t overlay overlay \
    -o "lowerdir=/,upperdir=$scratch/changes,workdir=$scratch/work" "$scratch/root"
for shared in /proc /sys /dev; do
    mount --rbind "$shared" "$scratch/root$shared"
done
# Without what is mounted below it: the scratch folder may be there.
mount --bind /tmp "$scratch/root/tmp"

chroot "$scratch/root" dpkg -i "$package"
status=$(chroot "$scratch/root" dpkg-query -W -f='${Status}' wavelark)
if [ "$status" != "install ok installed" ] || [ ! -x "$scratch/root/usr/bin/wavelark" ]; then
    echo "the package did not install: $status" >&2
    exit 1
fi
# The engine library makes no call whose checked form the compiler could choose (its copies are
# of sizes known only at run time), so only the program shows the checked functions. The
# distribution's flags ask for no control-flow protection.
chroot "$scratch/root" hardening-check --nocfprotection /usr/bin/wavelark
chroot "$scratch/root" hardening-check --nocfprotection --nofortify \
    /usr/lib/wavelark/libwavelark-mpv.so
chroot "$scratch/root" "$@"
