#pragma once
#include "core/language/LangTable.h"

namespace cx::test {

// The program's built-in English texts, made once for the whole test program.
inline const LangTable& english() {
    static const LangTable lang = [] {
        LangTable t;
        t.Load_Default_Table();
        return t;
    }();
    return lang;
}

}  // namespace cx::test
