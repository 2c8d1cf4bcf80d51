// QtTest's header, which every test program's own source (tst_*) includes:
// precompiled by clang for its reading of those sources (clang_syntax_check in
// scripts/lib.sh).
#pragma once
#include <QtTest/QTest>
