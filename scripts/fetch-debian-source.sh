#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# fetch-debian-source.sh DEV_PACKAGE FILE WORKDIR
#
# Puts the source of the version that the installed DEV_PACKAGE was built
# from into WORKDIR/source, for builds that compile a library themselves
# (the Windows build compiles pugixml, expat, libxml2 and utf8proc). FILE is
# a path inside the source tree that shows it is the right one
# (src/pugixml.cpp, expat/lib/xmlparse.c, parser.c, utf8proc.c).
#
# The source comes from the distribution's source package through an apt
# configuration private to WORKDIR: deb-src entries derived from the
# machine's own Debian or Ubuntu sources, a lists folder and a cache of their
# own, and `apt-get update` / `apt-get source` run with that configuration
# only. Nothing in the machine's apt setup is read for writing or changed.
# Needs apt-get source's helper dpkg-source (package dpkg-dev) and network
# access to the distribution's mirror. Does nothing when WORKDIR/source
# already holds that version.
set -euo pipefail

if [[ $# -ne 3 ]]; then
    echo "usage: $0 DEV_PACKAGE FILE WORKDIR" >&2
    exit 2
fi
dev_package=$1
marker=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)

read -r src_package src_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' \
    "$dev_package" 2>/dev/null) || {
    echo "$0: $dev_package is not installed (scripts/setup.sh installs it)" >&2
    exit 1
}
if [[ -f "$work/source/$marker" && "$(cat "$work/source/.version" 2>/dev/null)" == "$src_version" ]]; then
    exit 0
fi
command -v dpkg-source >/dev/null || {
    echo "$0: apt-get source needs dpkg-source from dpkg-dev (scripts/setup.sh installs it)" >&2
    exit 1
}

# deb-src twins of the machine's distribution entries, one-line and deb822.
# Other vendors' lists are left out: they do not carry this package.
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
if [[ -f /etc/apt/sources.list ]]; then
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list
fi >"$work/apt/sources.list"
for stanzas in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/ubuntu.sources; do
    [[ -f "$stanzas" ]] || continue
    awk '
        /^[Tt]ypes:/ { print ($0 ~ /[[:space:]]deb([[:space:]]|$)/ ? "Types: deb-src" : $0); next }
        { print }
        END { print "" }
    ' "$stanzas"
done >"$work/apt/sources.list.d/distribution.sources"
if ! grep -qs -E '^(deb-src|Types: deb-src)' "$work/apt/sources.list" \
    "$work/apt/sources.list.d/distribution.sources"; then
    echo "$0: no Debian or Ubuntu entries found in /etc/apt/sources.list or" \
        "/etc/apt/sources.list.d/{debian,ubuntu}.sources" >&2
    exit 1
fi

apt_options=(
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o Acquire::Languages=none
)
# As root apt downloads as the user _apt, who cannot write into a build tree.
if [[ $(id -u) -eq 0 ]]; then
    apt_options+=(-o APT::Sandbox::User=root)
fi

echo "-- fetching $src_package $src_version source through $work/apt"
apt-get "${apt_options[@]}" -qq update
rm -rf "$work/download" "$work/source"
mkdir -p "$work/download"
# A machine that installed a package before a later Debian revision (a
# security update) replaced it in the archive gets another revision of the
# same upstream version, the newest the mirror serves: the same code but for
# Debian's patches.
upstream=${src_version#*:}
upstream=${upstream%-*}
candidates=("$src_version")
while read -r version; do
    other=${version#*:}
    [[ $version != "$src_version" && ${other%-*} == "$upstream" ]] && candidates+=("$version")
done < <(apt-cache "${apt_options[@]}" showsrc "$src_package" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -u -r -V)
fetched=
for version in "${candidates[@]}"; do
    if (cd "$work/download" && apt-get "${apt_options[@]}" -qq source "$src_package=$version" \
        >/dev/null 2>&1); then
        fetched=$version
        break
    fi
done
if [[ -z $fetched ]]; then
    echo "$0: no source of $src_package $upstream could be fetched (tried ${candidates[*]})" >&2
    exit 1
fi
[[ $fetched == "$src_version" ]] || echo "-- $src_package $src_version is not served; took $fetched"
tree=$(find "$work/download" -mindepth 1 -maxdepth 1 -type d -name "$src_package-$upstream" | head -n 1)
if [[ -z "$tree" || ! -f "$tree/$marker" ]]; then
    echo "$0: apt-get source gave no $src_package $upstream tree with $marker" >&2
    exit 1
fi
mv "$tree" "$work/source"
# Named by the installed version it serves, which the next run looks for.
printf '%s\n' "$src_version" >"$work/source/.version"
echo "-- $src_package $fetched source in $work/source"
