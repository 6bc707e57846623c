#pragma once
// A program file carries its version as a marked text, so that another program can read it from
// the file without running it: the mark below, the version (digits and dots) and a NUL.
// KAVLO_DEFINE_VERSION_MARK goes once into a program's main source.
#define KAVLO_VERSION_MARK_PREFIX "\x7f" "KAVLO-FILE-VERSION="

#define KAVLO_DEFINE_VERSION_MARK(version) \
    extern "C" __attribute__((used)) const char kavloFileVersionMark[] = KAVLO_VERSION_MARK_PREFIX version;
