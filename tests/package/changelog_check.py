#!/usr/bin/env python3
# CHANGELOG.md, the Debian changelog the build made from it and the AppStream
# data the build installs tell one history: CHANGELOG.md in Keep a Changelog's
# form (an Unreleased section first, then releases newest first, versions and
# days falling, each with items under its kinds of change); the Debian
# changelog with one entry per release, in the same order, of the same day at
# noon UTC, holding the same items in the same words (Markdown's backticks
# aside); the AppStream data with a <release> of each version and day; the
# newest release the project's version.
#     changelog_check.py CHANGELOG.md DEBIAN_CHANGELOG METAINFO_XML VERSION
import email.utils
import re
import sys
import xml.etree.ElementTree as ElementTree

KINDS = ("Added", "Changed", "Deprecated", "Removed", "Fixed", "Security")


def fail(message):
    print(f"changelog check: {message}", file=sys.stderr)
    sys.exit(1)


def markdown_releases(path):
    """[(version, day, [item, ...])] from a Keep a Changelog file."""
    lines = open(path, encoding="utf-8").read().split("\n")
    if lines[0] != "# Changelog":
        fail(f"{path} does not begin with '# Changelog'")
    headings = [line for line in lines if line.startswith("## ")]
    if not headings or headings[0] != "## [Unreleased]":
        fail(f"{path}: the first section is not '## [Unreleased]'")
    releases = []
    kind = None
    for line in lines:
        if line.startswith("## "):
            match = re.fullmatch(r"## \[(\d+\.\d+\.\d+)\] - (\d{4}-\d{2}-\d{2})", line)
            if line != "## [Unreleased]" and not match:
                fail(f"{path}: '{line}' is not a release heading")
            if match:
                releases.append((match[1], match[2], []))
            kind = None
        elif line.startswith("### "):
            kind = line[4:]
            if kind not in KINDS:
                fail(f"{path}: '{kind}' is not one of Keep a Changelog's kinds of change")
        elif line.startswith("- ") and releases:
            if kind is None:
                fail(f"{path}: the item '{line}' stands under no kind of change")
            releases[-1][2].append(line[2:])
        elif line.startswith("  ") and releases and releases[-1][2]:
            releases[-1][2][-1] += " " + line.strip()
    for version, day, items in releases:
        if not items:
            fail(f"{path}: the release {version} lists no change")
    return releases


def debian_entries(path):
    """[(version, day, [item, ...])] from a Debian changelog."""
    entries = []
    for line in open(path, encoding="utf-8").read().split("\n"):
        if match := re.fullmatch(r"julia-catalogue \(([^)]+)\) unstable; urgency=medium", line):
            entries.append([match[1], None, []])
        elif line.startswith("  * "):
            entries[-1][2].append(line[4:])
        elif line.startswith("    "):
            entries[-1][2][-1] += " " + line.strip()
        elif line.startswith(" -- "):
            match = re.fullmatch(r" -- .+ <[^>]+>  (.+)", line)
            if not match:
                fail(f"{path}: the trailer '{line}' is not ' -- NAME <ADDRESS>  DATE'")
            when = email.utils.parsedate_to_datetime(match[1])
            if (when.hour, when.minute, when.second, when.utcoffset().total_seconds()) != (12, 0, 0, 0):
                fail(f"{path}: the trailer '{line}' is not at noon UTC")
            if email.utils.format_datetime(when) != match[1]:
                fail(f"{path}: the trailer's date '{match[1]}' is not as RFC 2822 writes it")
            entries[-1][1] = when.date().isoformat()
        elif line:
            fail(f"{path}: '{line}' is neither a heading, an item nor a trailer")
        if line.startswith("  ") and len(line) > 80:
            fail(f"{path}: the item's line '{line}' is longer than 80 columns")
    return [tuple(entry) for entry in entries]


def appstream_releases(path):
    releases = ElementTree.parse(path).getroot().find("releases")
    if releases is None:
        fail(f"{path} has no <releases>")
    return [(release.get("version"), release.get("date")) for release in releases.findall("release")]


def main():
    markdown, debian, metainfo, version = sys.argv[1:]
    releases = markdown_releases(markdown)
    if not releases:
        fail(f"{markdown} names no release")
    for newer, older in zip(releases, releases[1:]):
        if tuple(map(int, newer[0].split("."))) <= tuple(map(int, older[0].split("."))) or newer[1] < older[1]:
            fail(f"{markdown}: {newer[0]} of {newer[1]} is above {older[0]} of {older[1]}, which is not older")
    if releases[0][0] != version:
        fail(f"{markdown}'s newest release is {releases[0][0]}, the project's version {version}")

    expected = [(v, d, [item.replace("`", "") for item in items]) for v, d, items in releases]
    entries = debian_entries(debian)
    if [(v, d) for v, d, _ in entries] != [(v, d) for v, d, _ in expected]:
        fail(f"{debian} has the releases {[(v, d) for v, d, _ in entries]}, "
             f"{markdown} {[(v, d) for v, d, _ in expected]}")
    for (v, _, got), (_, _, want) in zip(entries, expected):
        if got != want:
            fail(f"{debian}: the items of {v} are {got}, {markdown}'s {want}")

    listed = appstream_releases(metainfo)
    if listed != [(v, d) for v, d, _ in releases]:
        fail(f"{metainfo} has the releases {listed}, {markdown} {[(v, d) for v, d, _ in releases]}")
    print(f"changelog check: {len(releases)} releases agree, the newest {version}")


main()
