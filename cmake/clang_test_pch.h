// QtTest's header, which every test program and fixture includes: precompiled by
// clang for its reading of the tests' sources (clang_syntax_check in scripts/lib.sh).
#pragma once
#include <QtTest/QTest>
